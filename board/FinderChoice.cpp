/*
 * Ranks the sightings so that a greedy sweep can keep each one that overlaps none already kept,
 * then orders the survivors by size so that the first two alone decide between one answer and an
 * ambiguous one.
 */
#include "board/FinderChoice.h"

#include <algorithm>

namespace quorvel::finder {

// Sorts the caller's vector in place.
BoardLocation Choose(std::vector<Candidate>& candidates) {
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.Textured != b.Textured)
            return !a.Textured;
        return a.Score != b.Score ? a.Score > b.Score : a.Rect.W > b.Rect.W;
    });
    std::vector<Candidate> kept;
    for (const Candidate& c : candidates) {
        bool overlaps = false;
        for (const Candidate& k : kept) {
            const std::int32_t w =
                std::min(c.Rect.X + c.Rect.W, k.Rect.X + k.Rect.W) - std::max(c.Rect.X, k.Rect.X);
            const std::int32_t h =
                std::min(c.Rect.Y + c.Rect.H, k.Rect.Y + k.Rect.H) - std::max(c.Rect.Y, k.Rect.Y);
            // Boards that merely touch both stay: spans 0 to 80 and 80 to 160 give w = 0.
            if (w > 0 && h > 0) {
                overlaps = true;
                break;
            }
        }
        if (!overlaps)
            kept.push_back(c);
    }
    std::sort(kept.begin(), kept.end(), [](const Candidate& a, const Candidate& b) {
        const std::int32_t sa = std::max(a.Rect.W, a.Rect.H);
        const std::int32_t sb = std::max(b.Rect.W, b.Rect.H);
        if (sa != sb)
            return sa > sb;
        return a.Rect.Y != b.Rect.Y ? a.Rect.Y < b.Rect.Y : a.Rect.X < b.Rect.X;
    });
    BoardLocation result;
    for (const Candidate& k : kept)
        result.Boards.push_back(k.Rect);
    if (kept.empty())
        return result;
    const std::int32_t largest = std::max(kept[0].Rect.W, kept[0].Rect.H);
    // The slack grows with the board: a largest side of 1280 allows at least 20.
    const std::int32_t slack = std::max(kSameBoardSizeSlack, largest / 64);
    if (kept.size() > 1 && largest - std::max(kept[1].Rect.W, kept[1].Rect.H) <= slack) {
        result.Ambiguous = true;
        return result;
    }
    // Assigns only the base part, so the Boards list filled above survives.
    static_cast<FoundBoardRect&>(result) = kept[0].Rect;
    result.Found = true;
    return result;
}

} // namespace quorvel::finder

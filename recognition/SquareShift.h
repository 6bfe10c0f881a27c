// Whether a square of a textured or picture board is lit, told from its learned plain look
// (PlainLook.h): a last-move colour laid over the square, a selected square's, a check glow's
// edge, or a picture over the square, moves every point of the square's band off the colour it
// showed while plain, and moves them alike; a piece standing on the square moves only the few
// band points it reaches, and the same picture drawn again moves none. The grain, the sheen
// and the colours a preset holds play no part: each point is its own reference.
//
// A verdict has a margin: a band moved this little is plain, this much lit, and anything
// between is unsure, which hands nothing over.
//
// Pure logic over a pixel reader (see BoardAnalysis.h); nothing kept between calls; any
// thread with a reader of its own and a look it only reads.
#pragma once

#include "common/BoardGrid.h"
#include "recognition/PlainLook.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace quorvel {

// The band's typical move (sum over the channels of the median move) at most this: plain.
inline constexpr std::int32_t kShiftPlain = 10;
// At least this, with most band points moved alike: lit.
inline constexpr std::int32_t kShiftLit = 24;

enum class ShiftVerdict { Plain, Lit, Unsure, Unknown };

struct SquareShift {
    std::int32_t Strength = 0; // the median move, summed over the channels
    std::int32_t Points = 0;   // band points with a learned plain colour
    std::int32_t Alike = 0;    // of them, those moved like the median
    std::int32_t Moved = 0;    // of them, those moved at all (more than a plain one may)
    ShiftVerdict Verdict = ShiftVerdict::Unknown;
};

namespace detail {

// The move of up to 192 band points off their plain colours, per channel.
struct BandMoves {
    std::array<std::array<std::int32_t, 192>, 3> Channel{};
    std::int32_t Count = 0;
};

// The median move of points [from, to) and how many of them moved like it.
inline void MedianMove(const BandMoves& moves, std::int32_t from, std::int32_t to,
                       std::int32_t& strength, std::int32_t& alike) noexcept {
    strength = 0;
    alike = 0;
    const std::int32_t n = to - from;
    if (n <= 0)
        return;
    std::array<std::int32_t, 3> median{};
    for (std::size_t c = 0; c < 3; ++c) {
        std::array<std::int32_t, 192> values{};
        std::copy(moves.Channel[c].begin() + from, moves.Channel[c].begin() + to, values.begin());
        std::nth_element(values.begin(), values.begin() + n / 2, values.begin() + n);
        median[c] = values[static_cast<std::size_t>(n / 2)];
        strength += std::abs(median[c]);
    }
    const std::int32_t within = std::max(12, strength / 3);
    for (std::int32_t i = from; i < to; ++i) {
        std::int32_t off = 0;
        for (std::size_t c = 0; c < 3; ++c)
            off += std::abs(moves.Channel[c][static_cast<std::size_t>(i)] - median[c]);
        alike += off <= within;
    }
}

} // namespace detail

// The band of square (column, row): 4 depths x 4 sides x 12 along, each point against its
// learned plain colour. A tint or a picture over the square moves the whole band alike; a
// frame drawn inside the square moves one depth of it all round. Unknown where the square is
// not learned or too few of its points are.
template <class Reader>
SquareShift ShiftOf(const Reader& reader, std::int32_t width, std::int32_t height,
                    std::int32_t column, std::int32_t row, const PlainLook& look) {
    SquareShift out;
    const auto left = static_cast<std::int32_t>(SquareEdge(width, column));
    const auto top = static_cast<std::int32_t>(SquareEdge(width, row));
    const std::int32_t size = static_cast<std::int32_t>(SquareEdge(width, column + 1)) - left;
    if (size < 16 || !look.IsLearned(column, row))
        return out;
    detail::BandMoves moves;
    std::array<std::int32_t, 5> depthStart{};
    const std::int32_t depths[4] = {std::max(1, size / 40), std::max(2, size / 20),
                                    std::max(3, size / 12), std::max(4, size / 8)};
    for (std::size_t d = 0; d < 4; ++d) {
        depthStart[d] = moves.Count;
        const std::int32_t depth = depths[d];
        for (std::int32_t side = 0; side < 4; ++side)
            for (std::int32_t i = 0; i < 12; ++i) {
                const auto along =
                    static_cast<std::int32_t>((std::int64_t{size} * (2 * i + 1)) / 24);
                std::int32_t x = 0;
                std::int32_t y = 0;
                switch (side) {
                case 0:
                    x = left + along;
                    y = top + depth;
                    break;
                case 1:
                    x = left + size - 1 - depth;
                    y = top + along;
                    break;
                case 2:
                    x = left + size - 1 - along;
                    y = top + size - 1 - depth;
                    break;
                default:
                    x = left + depth;
                    y = top + size - 1 - along;
                    break;
                }
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                const std::uint32_t plain = look.At(x, y);
                if (plain == PlainLook::kUnknown)
                    continue;
                const std::uint32_t pixel = reader.ReadPixel(x, y);
                for (std::size_t c = 0; c < 3; ++c)
                    moves.Channel[c][static_cast<std::size_t>(moves.Count)] =
                        static_cast<std::int32_t>((pixel >> (8 * c)) & 0xFFu) -
                        static_cast<std::int32_t>((plain >> (8 * c)) & 0xFFu);
                ++moves.Count;
            }
    }
    depthStart[4] = moves.Count;
    out.Points = moves.Count;
    if (out.Points < 36)
        return out;
    detail::MedianMove(moves, 0, moves.Count, out.Strength, out.Alike);
    // A picture laid over the square (hatching) moves most points (the site's hatch 64 to 73 in
    // a hundred), not alike; a piece reaching the band, a fifth to a quarter of them.
    std::int32_t moved = 0;
    for (std::int32_t i = 0; i < moves.Count; ++i) {
        std::int32_t off = 0;
        for (std::size_t c = 0; c < 3; ++c)
            off += std::abs(moves.Channel[c][static_cast<std::size_t>(i)]);
        moved += off > kShiftPlain;
    }
    out.Moved = moved;
    bool lit =
        out.Strength >= kShiftLit && (out.Alike * 2 >= out.Points || moved * 5 >= out.Points * 3);
    const bool plain = out.Strength <= kShiftPlain;
    // A frame: one depth moved all round, alike.
    for (std::size_t d = 0; d < 4; ++d) {
        std::int32_t strength = 0;
        std::int32_t alike = 0;
        const std::int32_t n = depthStart[d + 1] - depthStart[d];
        detail::MedianMove(moves, depthStart[d], depthStart[d + 1], strength, alike);
        if (n >= 16 && strength >= kShiftLit && alike * 10 >= n * 7)
            lit = true;
    }
    out.Verdict = lit ? ShiftVerdict::Lit : plain ? ShiftVerdict::Plain : ShiftVerdict::Unsure;
    return out;
}

} // namespace quorvel

/*
 * Turns boundary scans, edge-count profiles and colour samples into a board's edges and its two
 * square colours, without reading a pixel itself. RefineBoard in the header first has
 * ApplyMiddleBoundaries shift the clicked rectangle onto the scanned middle boundaries, then runs
 * FitGrid on one profile per axis. SettleAxis chooses between the two results for each axis, and
 * StatusOf sums up both choices. ConsensusColour comes last, since its samples are taken inside
 * the settled edges. Apart from the arguments and results passed along, no state is shared.
 */
#include "board/BoardRefine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace quorvel {

// Each axis is swapped on its own, so clicks on either diagonal work: (500, 100) and (100, 500)
// become (100, 100) and (500, 500).
void OrderCorners(std::int32_t& xMin, std::int32_t& yMin, std::int32_t& xMax,
                  std::int32_t& yMax) noexcept {
    if (xMin > xMax)
        std::swap(xMin, xMax);
    if (yMin > yMax)
        std::swap(yMin, yMax);
}

namespace detail {

MiddleBoundaryFit ApplyMiddleBoundaries(std::int32_t xMin, std::int32_t yMin, std::int32_t xMax,
                                        std::int32_t yMax, std::int32_t columnBoundary,
                                        std::int32_t rowBoundary, std::uint32_t colour1,
                                        std::uint32_t colour2) {
    MiddleBoundaryFit fit;
    fit.XMin = xMin;
    fit.XMax = xMax;
    fit.YMin = yMin;
    fit.YMax = yMax;
    const std::int32_t w = xMax - xMin;
    const std::int32_t h = yMax - yMin;
    // The width alone sets the square size, for the vertical axis too.
    const std::int32_t s = w / 8;
    fit.SquareSize = s;
    fit.Centre = 3 * s + s / 2;
    fit.ColumnBoundary = columnBoundary;
    fit.RowBoundary = rowBoundary;
    fit.Colour1 = colour1;
    fit.Colour2 = colour2;
    if (s <= 0)
        return fit;
    // An axis without a boundary keeps its clicked edges: correcting with -1 would move
    // the rectangle by half its size.
    if (columnBoundary >= 0) {
        // Half the excess over eight squares comes off each side, then both edges shift so that
        // XMin + 4·s lands on the boundary. With w = 803, s = 100 and the boundary at 404, rx is 1
        // and gx is -3: XMin moves by 4 and XMax by 2, leaving 801 pixels because the odd one
        // stays.
        const std::int32_t rx = (w - 8 * s) / 2;
        const std::int32_t gx = w / 2 - columnBoundary;
        fit.XMin += rx - gx;
        fit.XMax -= rx + gx;
    }
    if (rowBoundary >= 0) {
        // Negative when the clicked height is under eight squares; the edges then move outwards.
        const std::int32_t ry = (h - 8 * s) / 2;
        const std::int32_t gy = h / 2 - rowBoundary;
        fit.YMin += ry - gy;
        fit.YMax -= ry + gy;
    }
    return fit;
}

// Tries every start and end within the margin and keeps the pair with the highest sum over its
// seven inner boundaries. Start and End may be filled even when Found is false, so test Found
// first.
GridFit FitGrid(const std::vector<std::int32_t>& profile, std::int32_t lines, std::int32_t extent,
                std::int32_t margin) {
    GridFit best;
    const auto length = static_cast<std::int32_t>(profile.size());
    if (lines <= 0 || margin < 0 || extent <= 0 || length < 2)
        return best;
    // Position 0 has no left neighbour to differ from. It and positions outside the profile count
    // as 0, which drags the weakest boundary to 0 and so fails the fit.
    auto at = [&](std::int32_t i) {
        return i >= 1 && i < length ? profile[static_cast<std::size_t>(i)] : 0;
    };
    std::int64_t total = 0;
    for (std::int32_t v : profile)
        total += v;

    std::int64_t bestScore = -1;
    std::int32_t bestWeakest = 0;
    for (std::int32_t start = -margin; start <= margin; ++start) {
        for (std::int32_t end = extent - margin; end <= extent + margin; ++end) {
            const std::int32_t span = end - start;
            if (span < 16)
                continue;
            std::int64_t score = 0;
            std::int32_t weakest = lines;
            for (std::int32_t k = 1; k < 8; ++k) {
                // Adding 4 rounds to the nearest pixel: a span of 803 puts the fourth boundary at
                // 3216 / 8 = 402.
                const std::int32_t v = at(start + (k * span + 4) / 8);
                score += v;
                weakest = std::min(weakest, v);
            }
            // On a tie the smaller start stays, then the smaller end.
            if (score > bestScore) {
                bestScore = score;
                bestWeakest = weakest;
                best.Start = start;
                best.End = end;
            }
        }
    }
    // Every inner boundary must cross most lines (pieces never straddle one) and stand well
    // above the average position, which rules out noise and textures that change everywhere.
    const std::int64_t average = total / length;
    // With 64 lines, a weakest boundary of 32 just passes, provided the truncated average is at
    // most 8.
    best.Found = bestScore >= 0 && std::int64_t{bestWeakest} * 2 >= lines &&
                 std::int64_t{bestWeakest} >= 4 * average && bestWeakest > 0;
    return best;
}

// Returns one of the sampled colours, not a blend, and leaves the output untouched when there are
// no samples.
bool ConsensusColour(const std::vector<std::uint32_t>& samples, std::uint32_t& colour) {
    if (samples.empty())
        return false;
    std::vector<std::uint32_t> sorted(samples);
    std::sort(sorted.begin(), sorted.end());
    // Distinct colours with their exact counts.
    std::vector<std::pair<std::uint32_t, std::int32_t>> distinct;
    for (std::uint32_t c : sorted) {
        if (!distinct.empty() && distinct.back().first == c)
            ++distinct.back().second;
        else
            distinct.emplace_back(c, 1);
    }
    std::int32_t bestNear = -1;
    std::int32_t bestExact = -1;
    // Ten samples of A, six of a B near it and twelve of a lone C give A and B 16 each and C 12; A
    // wins over B by its exact count.
    for (const auto& candidate : distinct) {
        std::int32_t near = 0;
        for (const auto& other : distinct)
            if (Near(candidate.first, other.first, kColourMatchTolerance))
                near += other.second;
        // Ascending order: on a full tie the smaller value, seen first, stays.
        if (near > bestNear || (near == bestNear && candidate.second > bestExact)) {
            bestNear = near;
            bestExact = candidate.second;
            colour = candidate.first;
        }
    }
    return true;
}

AxisFix SettleAxis(std::int32_t clickedMin, std::int32_t clickedMax, std::int32_t centredMin,
                   std::int32_t centredMax, bool boundaryFound, const GridFit& grid,
                   std::int32_t& outMin, std::int32_t& outMax) noexcept {
    if (grid.Found) {
        const std::int32_t measuredMin = clickedMin + grid.Start;
        const std::int32_t measuredMax = clickedMin + grid.End;
        // Both edges must agree, so the pair comes from one source and is never mixed.
        const bool agree = boundaryFound && std::abs(centredMin - measuredMin) <= 1 &&
                           std::abs(centredMax - measuredMax) <= 1;
        outMin = agree ? centredMin : measuredMin;
        outMax = agree ? centredMax : measuredMax;
        return AxisFix::Measured;
    }
    if (boundaryFound) {
        outMin = centredMin;
        outMax = centredMax;
        return AxisFix::Centred;
    }
    outMin = clickedMin;
    outMax = clickedMax;
    return AxisFix::Kept;
}

RefineStatus StatusOf(AxisFix horizontal, AxisFix vertical) noexcept {
    const int kept = (horizontal == AxisFix::Kept ? 1 : 0) + (vertical == AxisFix::Kept ? 1 : 0);
    return kept == 0 ? RefineStatus::BoardFound
                     : (kept == 1 ? RefineStatus::PartlyFound : RefineStatus::NotFound);
}

} // namespace detail
} // namespace quorvel

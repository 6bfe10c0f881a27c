#include "board/FinderEdges.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quorvel::finder {

namespace {

// Where a textured board's boundaries are measured: this many pixels either side of the
// place the block image gives.
constexpr std::int32_t kEdgeReach = kBlock + 2;
// The outer edges further: where a picture's drawn boundaries stray, the block image's
// lattice strays most at the ends. A page's bar or frame beside the board is one colour
// along it, which the signed sum cancels.
constexpr std::int32_t kOuterEdgeReach = 2 * kBlock + 2;
// A textured board's outer edges as measured replace the fitted ones when they lie this
// close to them.
constexpr std::int32_t kOuterEdgeSlack = 3;

// The line through the nine boundaries of an axis (boundary k at position[k]), least squares
// weighted by each boundary's weight (0: not seen): position origin + k * slope. False when
// fewer than three boundaries weigh or they fit no line.
bool LineThrough(const double (&position)[9], const double (&weight)[9], double& origin,
                 double& slope) {
    double sw = 0, sk = 0, sx = 0, skk = 0, skx = 0;
    std::int32_t lines = 0;
    for (std::int32_t k = 0; k <= 8; ++k) {
        if (weight[k] <= 0)
            continue;
        const double w = weight[k];
        sw += w;
        sk += w * k;
        sx += w * position[k];
        skk += w * k * k;
        skx += w * k * position[k];
        ++lines;
    }
    const double det = sw * skk - sk * sk;
    if (lines < 3 || det <= 0)
        return false;
    slope = (sw * skx - sk * sx) / det;
    origin = (sx - slope * sk) / sw;
    return true;
}

// The same line as the outer edges it puts at boundaries 0 and 8.
bool FitLine(const double (&position)[9], const double (&weight)[9], std::int32_t& low,
             std::int32_t& high) {
    double origin = 0;
    double slope = 0;
    if (!LineThrough(position, weight, origin, slope))
        return false;
    low = static_cast<std::int32_t>(std::lround(origin));
    high = static_cast<std::int32_t>(std::lround(origin + 8 * slope));
    return true;
}

// Drops from `weight` the boundaries that lie far off the line through the others (a step
// of the page beside the board, a bar with a name in it, taken for its edge), the worst
// first, while at least five remain. Far: more than a sixteenth of a square, and 3 px.
void DropStrays(const double (&position)[9], double (&weight)[9], double pitch) {
    const double far = std::max(3.0, pitch / 16);
    for (int round = 0; round < 2; ++round) {
        double origin = 0;
        double slope = 0;
        std::int32_t seen = 0;
        for (const double w : weight)
            seen += w > 0 ? 1 : 0;
        if (seen <= 5 || !LineThrough(position, weight, origin, slope))
            return;
        std::int32_t worst = -1;
        double worstOff = far;
        for (std::int32_t k = 0; k <= 8; ++k) {
            const double off = std::fabs(position[k] - (origin + k * slope));
            if (weight[k] > 0 && off > worstOff) {
                worst = k;
                worstOff = off;
            }
        }
        if (worst < 0)
            return;
        weight[worst] = 0;
    }
}

// Where boundary k lies within `reach` of `centre`: the centroid of the strongest step and its
// neighbours, and that step's strength (0: none seen). `step(p, k)`: how strongly the colour
// changes from p - 1 to p as boundary k would.
template <class StepAt>
void MeasureStep(const StepAt& step, std::int32_t k, std::int32_t centre, std::int32_t reach,
                 std::int32_t size, double& position, double& strength) {
    const std::int32_t first = std::max(1, centre - reach);
    const std::int32_t last = std::min(size - 1, centre + reach);
    position = 0;
    strength = 0;
    if (first > last)
        return;
    std::int64_t values[2 * kOuterEdgeReach + 1];
    std::int32_t peak = first;
    for (std::int32_t p = first; p <= last; ++p) {
        values[p - first] = std::max<std::int64_t>(0, step(p, k));
        if (values[p - first] > values[peak - first])
            peak = p;
    }
    double sum = 0;
    double moment = 0;
    for (std::int32_t p = std::max(first, peak - 1); p <= std::min(last, peak + 1); ++p) {
        const auto v = static_cast<double>(values[p - first]);
        sum += v;
        moment += v * p;
    }
    if (sum <= 0)
        return;
    position = moment / sum;
    strength = static_cast<double>(values[peak - first]);
}

template <class StepAt>
bool FitSteps(const StepAt& step, std::int32_t from, std::int32_t to, std::int32_t size,
              std::int32_t& low, std::int32_t& high) {
    const double pitch = (to - from) / 8.0;
    double position[9] = {};
    double strength[9] = {};
    const auto centre = [&](std::int32_t k) {
        return static_cast<std::int32_t>(std::lround(from + k * pitch));
    };
    for (std::int32_t k = 0; k <= 8; ++k)
        MeasureStep(step, k, centre(k), kEdgeReach, size, position[k], strength[k]);
    // Where a picture's drawn boundaries stray (freehand lines), the block image's lattice
    // strays most at its ends: an outer edge seen much weaker than the other one is looked
    // for further out. A page's bar beside the board is one colour along it, which the
    // signed sum cancels.
    bool widened[9] = {};
    for (const std::int32_t k : {0, 8}) {
        if (strength[k] * 2 >= strength[8 - k])
            continue;
        double wider = 0;
        double wideStrength = 0;
        MeasureStep(step, k, centre(k), kOuterEdgeReach, size, wider, wideStrength);
        if (wideStrength * 2 >= strength[8 - k]) {
            position[k] = wider;
            strength[k] = wideStrength;
            widened[k] = true;
        }
    }
    double strongest = 0;
    for (const double v : strength)
        strongest = std::max(strongest, v);
    double weight[9];
    for (std::int32_t k = 0; k <= 8; ++k)
        weight[k] = strength[k] <= 0 || strength[k] * 4 < strongest ? 0 : strength[k];
    DropStrays(position, weight, pitch);
    if (!FitLine(position, weight, low, high))
        return false;
    // A board picture's drawn boundaries may stray from eighths of it, which tilts the line;
    // its outer edges, where the picture meets the page, are exact. Taken where both are
    // seen nearly as strongly as most inner boundaries and lie where the line puts them,
    // give or take a few pixels (an edge looked for further out, as far as it was looked for).
    double inner[7];
    std::copy(strength + 1, strength + 8, inner);
    std::nth_element(inner, inner + 3, inner + 7);
    if (weight[0] > 0 && weight[8] > 0 && 4 * strength[0] >= 3 * inner[3] &&
        4 * strength[8] >= 3 * inner[3]) {
        const auto first = static_cast<std::int32_t>(std::lround(position[0]));
        const auto last = static_cast<std::int32_t>(std::lround(position[8]));
        const std::int32_t slackLow = widened[0] ? kOuterEdgeReach : kOuterEdgeSlack;
        const std::int32_t slackHigh = widened[8] ? kOuterEdgeReach : kOuterEdgeSlack;
        if (std::abs(first - low) <= slackLow && std::abs(last - high) <= slackHigh) {
            low = first;
            high = last;
        }
    }
    return true;
}

} // namespace

bool FitEdges(const std::vector<std::int32_t>& votes, double start, double pitch, std::int32_t& low,
              std::int32_t& high) {
    const auto size = static_cast<std::int32_t>(votes.size());
    const auto reach = static_cast<std::int32_t>(std::max(2.0, pitch / 4));
    std::int32_t position[9];
    std::int32_t count[9];
    std::int32_t strongest = 0;
    for (std::int32_t k = 0; k <= 8; ++k) {
        const auto centre = static_cast<std::int32_t>(std::lround(start + k * pitch));
        position[k] = centre;
        count[k] = 0;
        for (std::int32_t x = std::max(0, centre - reach); x <= std::min(size - 1, centre + reach);
             ++x) {
            const std::int32_t v = votes[static_cast<std::size_t>(x)];
            // Nearest to the expected place on a tie.
            if (v > count[k] ||
                (v == count[k] && v > 0 && std::abs(x - centre) < std::abs(position[k] - centre))) {
                count[k] = v;
                position[k] = x;
            }
        }
        strongest = std::max(strongest, count[k]);
    }
    double at[9];
    double weight[9];
    for (std::int32_t k = 0; k <= 8; ++k) {
        at[k] = position[k];
        weight[k] = count[k] < 2 || count[k] * 8 < strongest ? 0 : count[k];
    }
    return FitLine(at, weight, low, high);
}

bool MeasureTexturedEdges(const Pixels& full, std::uint32_t bright, std::uint32_t dim,
                          bool topLeftBright, std::int32_t& x0, std::int32_t& x1, std::int32_t& y0,
                          std::int32_t& y1) {
    x0 *= kBlock;
    x1 *= kBlock;
    y0 *= kBlock;
    y1 *= kBlock;
    return MeasureSteppedEdges(full, bright, dim, topLeftBright, x0, x1, y0, y1);
}

bool MeasureSteppedEdges(const Pixels& full, std::uint32_t bright, std::uint32_t dim,
                         bool topLeftBright, std::int32_t& x0, std::int32_t& x1, std::int32_t& y0,
                         std::int32_t& y1) {
    const std::int32_t left = x0, right = x1;
    const std::int32_t top = y0, bottom = y1;
    const double xPitch = (right - left) / 8.0;
    const double yPitch = (bottom - top) / 8.0;
    // The step from the dim colour to the bright one; a step is measured along it,
    // with the sign the square beyond the boundary should give it, so that the squares
    // of a rank (or file) add up while the edges of pieces (a dark or light shape on
    // squares of both colours) cancel out.
    std::int32_t d[3];
    for (int k = 0; k < 3; ++k)
        d[k] = static_cast<std::int32_t>((bright >> (8 * k)) & 0xFFu) -
               static_cast<std::int32_t>((dim >> (8 * k)) & 0xFFu);
    const auto along = [&d](std::uint32_t before, std::uint32_t after) {
        std::int32_t sum = 0;
        for (int k = 0; k < 3; ++k)
            sum += (static_cast<std::int32_t>((after >> (8 * k)) & 0xFFu) -
                    static_cast<std::int32_t>((before >> (8 * k)) & 0xFFu)) *
                   d[k];
        return sum;
    };
    // +1 where square (column, row) is bright; rows and columns beyond the board go on
    // alternating.
    const auto sign = [topLeftBright](std::int32_t column, std::int32_t row) {
        return ((column + row) % 2 == 0) == topLeftBright ? 1 : -1;
    };
    // Lines along the board, every other one, in the middle of each square's span (clear
    // of the boundaries the other way, which the block image places only roughly): the step
    // at position p of boundary k, between columns (p an x) or between rows (p a y).
    const auto stepAt = [&](bool columns, std::int32_t p, std::int32_t k) {
        const std::int32_t start = columns ? top : left;
        const double pitch = columns ? yPitch : xPitch;
        const std::int32_t extent = columns ? full.Height : full.Width;
        std::int64_t sum = 0;
        for (std::int32_t j = 0; j < 8; ++j) {
            const auto from = static_cast<std::int32_t>(start + j * pitch) + kEdgeReach;
            const auto to = static_cast<std::int32_t>(start + (j + 1) * pitch) - kEdgeReach;
            std::int64_t part = 0;
            for (std::int32_t q = std::max(0, from); q < std::min(extent, to); q += 2)
                part += columns ? along(full.At(p - 1, q), full.At(p, q))
                                : along(full.At(q, p - 1), full.At(q, p));
            sum += (columns ? sign(k, j) : sign(j, k)) * part;
        }
        return sum;
    };
    const auto across = [&](std::int32_t x, std::int32_t column) {
        return stepAt(true, x, column);
    };
    const auto down = [&](std::int32_t y, std::int32_t row) { return stepAt(false, y, row); };
    return FitSteps(across, left, right, full.Width, x0, x1) &&
           FitSteps(down, top, bottom, full.Height, y0, y1);
}

} // namespace quorvel::finder

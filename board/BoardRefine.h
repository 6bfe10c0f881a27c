// Board calibration refinement: from the two clicked corners and an image of the clicked
// rectangle, finds where the screen board really lies and which two colours its plain
// light and dark squares have.
//
// Three steps:
//  1. CentreOnMiddleBoundaries: the square size S = W / 8 of the clicked width, the
//     boundary between the fourth and fifth column and row found by a brightness scan from
//     the middle of the fourth square, and the rectangle re-centred on them (8·S wide).
//     Colour1 / Colour2 are read at the middle of the fourth and fifth squares.
//  2. The board's grid is measured: W / 8 may be a pixel off the true square size, which
//     moves the far edge by up to 8 px, and a piece on the middle square fools the scan.
//     Colour changes between neighbouring pixels are counted over many lines; the seven
//     inner square boundaries stand out and give both outer edges. Where this succeeds it
//     replaces step 1's edges on that axis, unless both agree within a pixel.
//  3. The reference colours: the colour most light (dark) squares show near their corners,
//     where pieces seldom reach, so that a highlight or a piece on the middle squares does
//     not change it. Step 1's sample is kept whenever it agrees with that consensus (in
//     the starting position the middle rows are empty, so it is kept).
//
// Pure logic over a pixel reader: any type with
//     std::uint32_t ReadPixel(std::int32_t x, std::int32_t y) const
// returning 0x00BBGGRR, with pixel (0, 0) at the screen pixel (XMin, YMin) of the ordered
// corners, and 0xFFFFFFFF for any pixel it cannot deliver (the reader must accept any x, y:
// step 1 may read outside the W x H rectangle when it is much flatter than wide). Nothing
// is shared or kept between calls: any thread may call these with a reader that thread
// alone uses. All arithmetic is signed 32-bit with truncating division.
#pragma once

#include "common/Colour.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel {

// Two colours this close on every channel are one square colour: the recogniser's matching
// tolerance (Near).
inline constexpr std::int32_t kColourMatchTolerance = 4;

// 255 when at least four of the nine pixels around (x, y) are bright (r + g + b >= 618),
// 0 when six or more are dark. An unreadable pixel (0xFFFFFFFF) counts as bright.
template <class Reader>
std::int32_t SampleBrightness(const Reader& image, std::int32_t x, std::int32_t y) {
    std::int32_t dark = 0;
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            const std::uint32_t c = image.ReadPixel(x + dx, y + dy);
            const auto sum =
                static_cast<std::int32_t>((c & 0xFFu) + ((c >> 8) & 0xFFu) + ((c >> 16) & 0xFFu));
            if (sum < 618)
                ++dark;
        }
    }
    // The sixth of the nine values sorted ascending: 0 only when six or more are 0.
    return dark >= 6 ? 0 : 255;
}

// Orders the two clicked corners so that (xMin, yMin) is the top-left one.
void OrderCorners(std::int32_t& xMin, std::int32_t& yMin, std::int32_t& xMax,
                  std::int32_t& yMax) noexcept;

// Step 1's result, in screen pixels. On an axis whose boundary was not found (or when
// SquareSize <= 0) the clicked values are kept.
struct MiddleBoundaryFit {
    std::int32_t XMin = 0, XMax = 0, YMin = 0, YMax = 0;
    std::int32_t SquareSize = 0;      // W / 8 of the clicked width
    std::int32_t Centre = 0;          // 3·S + S / 2: middle of the fourth square
    std::int32_t ColumnBoundary = -1; // first dark sample right of the centre, or -1
    std::int32_t RowBoundary = -1;    // first dark sample below the centre, or -1
    std::uint32_t Colour1 = 0;        // read at (Centre, Centre)
    std::uint32_t Colour2 = 0;        // read at (Centre + S, Centre)
};

namespace detail {

// The corrections of step 1 once the samples are taken.
MiddleBoundaryFit ApplyMiddleBoundaries(std::int32_t xMin, std::int32_t yMin, std::int32_t xMax,
                                        std::int32_t yMax, std::int32_t columnBoundary,
                                        std::int32_t rowBoundary, std::uint32_t colour1,
                                        std::uint32_t colour2);

} // namespace detail

template <class Reader>
MiddleBoundaryFit CentreOnMiddleBoundaries(const Reader& image, std::int32_t xMin,
                                           std::int32_t yMin, std::int32_t xMax,
                                           std::int32_t yMax) {
    OrderCorners(xMin, yMin, xMax, yMax);
    const std::int32_t s = (xMax - xMin) / 8;
    const std::int32_t p = 3 * s + s / 2;
    const std::uint32_t colour1 = image.ReadPixel(p, p);
    const std::uint32_t colour2 = image.ReadPixel(p + s, p);
    std::int32_t d = -1;
    std::int32_t e = -1;
    for (std::int32_t x = p; s > 0 && x < p + s; ++x) {
        if (SampleBrightness(image, x, p) == 0) {
            d = x;
            break;
        }
    }
    for (std::int32_t y = p; s > 0 && y < p + s; ++y) {
        if (SampleBrightness(image, p, y) == 0) {
            e = y;
            break;
        }
    }
    return detail::ApplyMiddleBoundaries(xMin, yMin, xMax, yMax, d, e, colour1, colour2);
}

// How an axis of the final rectangle was settled.
enum class AxisFix : std::int32_t {
    Kept = 0,     // no boundary found: the clicked values
    Centred = 1,  // step 1 only (the grid could not be measured)
    Measured = 2, // the measured grid (or step 1 where both agree within a pixel)
};

enum class RefineStatus : std::int32_t {
    BoardFound = 0,  // both axes found (Centred or Measured)
    PartlyFound = 1, // one axis kept as clicked
    NotFound = 2,    // both axes kept as clicked
    TooSmall = 3,    // clicked width below 8 px: nothing moved
    TooLarge = 4,    // clicked rectangle larger than any screen: nothing moved or measured
};

struct BoardRefinement {
    std::int32_t XMin = 0, XMax = 0, YMin = 0, YMax = 0; // final corners, screen pixels
    std::uint32_t Color1 = 0;                            // light squares
    std::uint32_t Color2 = 0;                            // dark squares
    AxisFix Horizontal = AxisFix::Kept;                  // XMin, XMax
    AxisFix Vertical = AxisFix::Kept;                    // YMin, YMax
    // True where the middle-square sample disagreed with what most squares of its colour
    // show (a piece or a highlight on it) and the consensus colour was taken instead.
    bool Color1FromConsensus = false;
    bool Color2FromConsensus = false;
    RefineStatus Status = RefineStatus::NotFound;
    MiddleBoundaryFit Centred; // step 1, kept for diagnostics
};

// Larger clicked extents are refused (no screen is this large; bounds the work).
inline constexpr std::int32_t kMaxRefineExtent = 1 << 15;
// Below this square size the grid is not measured and the colours not voted on.
inline constexpr std::int32_t kMinMeasuredSquare = 6;
// Lines sampled per axis when measuring the grid.
inline constexpr std::int32_t kGridLines = 64;

namespace detail {

// Two neighbouring pixels differ enough to be a square boundary (the channel differences
// summed above 40, well above the noise of textured boards).
inline bool IsEdge(std::uint32_t a, std::uint32_t b) noexcept {
    auto diff = [](std::uint32_t u, std::uint32_t v) {
        const auto du = static_cast<std::int32_t>(u & 0xFFu) - static_cast<std::int32_t>(v & 0xFFu);
        return du < 0 ? -du : du;
    };
    return diff(a, b) + diff(a >> 8, b >> 8) + diff(a >> 16, b >> 16) > 40;
}

// profile[i] counts the sampled lines on which pixel i - 1 and pixel i (along the axis)
// differ: vertical boundaries when alongX, horizontal ones otherwise.
template <class Reader>
std::int32_t EdgeProfile(const Reader& image, std::int32_t width, std::int32_t height, bool alongX,
                         std::vector<std::int32_t>& profile) {
    const std::int32_t length = alongX ? width : height;
    const std::int32_t across = alongX ? height : width;
    profile.assign(static_cast<std::size_t>(length > 0 ? length : 0), 0);
    const std::int32_t lines = across < kGridLines ? across : kGridLines;
    for (std::int32_t j = 0; j < lines; ++j) {
        const std::int32_t line = ((2 * j + 1) * across) / (2 * lines);
        std::uint32_t previous = 0xFFFFFFFFu;
        for (std::int32_t i = 0; i < length; ++i) {
            const std::uint32_t c = alongX ? image.ReadPixel(i, line) : image.ReadPixel(line, i);
            if (i > 0 && c != 0xFFFFFFFFu && previous != 0xFFFFFFFFu && IsEdge(previous, c))
                ++profile[static_cast<std::size_t>(i)];
            previous = c;
        }
    }
    return lines;
}

struct GridFit {
    bool Found = false;
    std::int32_t Start = 0; // first board pixel, image coordinates
    std::int32_t End = 0;   // one past the last
};

// The eight-square grid whose seven inner boundaries best match the profile, its start
// within `margin` of 0 and its end within `margin` of `extent`. Found only when every inner
// boundary shows on at least half of the lines and clearly above the average line.
GridFit FitGrid(const std::vector<std::int32_t>& profile, std::int32_t lines, std::int32_t extent,
                std::int32_t margin);

// The colour most samples agree with (within 4 per channel); ties go to the more frequent
// exact colour, then the smaller value. False when there are no samples.
bool ConsensusColour(const std::vector<std::uint32_t>& samples, std::uint32_t& colour);

// Final edges of one axis from step 1 and the measured grid (image coordinates of the
// measured one, relative to clickedMin).
AxisFix SettleAxis(std::int32_t clickedMin, std::int32_t clickedMax, std::int32_t centredMin,
                   std::int32_t centredMax, bool boundaryFound, const GridFit& grid,
                   std::int32_t& outMin, std::int32_t& outMax) noexcept;

RefineStatus StatusOf(AxisFix horizontal, AxisFix vertical) noexcept;

// Samples near the four corners of each square of the grid [left, right) x [top, bottom)
// (image coordinates), light squares (top-left and every other) into `light`, the others
// into `dark`. Points outside width x height and unreadable pixels are skipped.
template <class Reader>
void SampleSquareCorners(const Reader& image, std::int32_t width, std::int32_t height,
                         std::int32_t left, std::int32_t right, std::int32_t top,
                         std::int32_t bottom, std::vector<std::uint32_t>& light,
                         std::vector<std::uint32_t>& dark) {
    light.clear();
    dark.clear();
    for (std::int32_t row = 0; row < 8; ++row) {
        const std::int32_t y0 = top + (row * (bottom - top)) / 8;
        const std::int32_t y1 = top + ((row + 1) * (bottom - top)) / 8;
        for (std::int32_t column = 0; column < 8; ++column) {
            const std::int32_t x0 = left + (column * (right - left)) / 8;
            const std::int32_t x1 = left + ((column + 1) * (right - left)) / 8;
            const std::int32_t size = (x1 - x0) < (y1 - y0) ? (x1 - x0) : (y1 - y0);
            // A few pixels in from the edges (clear of blended boundary pixels), and close
            // enough to the corner to miss most pieces.
            const std::int32_t inset = size / 8 < 2 ? 2 : size / 8;
            if (size < 2 * inset + 2)
                continue;
            const std::int32_t xs[2] = {x0 + inset, x1 - 1 - inset};
            const std::int32_t ys[2] = {y0 + inset, y1 - 1 - inset};
            std::vector<std::uint32_t>& out = (row + column) % 2 == 0 ? light : dark;
            for (std::int32_t y : ys) {
                for (std::int32_t x : xs) {
                    if (x < 0 || y < 0 || x >= width || y >= height)
                        continue;
                    const std::uint32_t c = image.ReadPixel(x, y);
                    if (c != 0xFFFFFFFFu)
                        out.push_back(c);
                }
            }
        }
    }
}

} // namespace detail

// The whole refinement. The corners may come in any order (they are ordered first); the
// reader shows the screen from the ordered top-left corner. Reads at most about
// 2 + 18·S + 64·(W + H) + 256 pixels.
template <class Reader>
BoardRefinement RefineBoard(const Reader& image, std::int32_t xMin, std::int32_t yMin,
                            std::int32_t xMax, std::int32_t yMax) {
    OrderCorners(xMin, yMin, xMax, yMax);
    BoardRefinement result;
    result.XMin = xMin;
    result.XMax = xMax;
    result.YMin = yMin;
    result.YMax = yMax;
    const std::int64_t wideWidth = std::int64_t{xMax} - xMin;
    const std::int64_t wideHeight = std::int64_t{yMax} - yMin;
    if (wideWidth > kMaxRefineExtent || wideHeight > kMaxRefineExtent) {
        result.Status = RefineStatus::TooLarge;
        return result;
    }
    const auto width = static_cast<std::int32_t>(wideWidth);
    const auto height = static_cast<std::int32_t>(wideHeight);

    result.Centred = CentreOnMiddleBoundaries(image, xMin, yMin, xMax, yMax);
    const MiddleBoundaryFit& centred = result.Centred;
    result.Color1 = centred.Colour1;
    result.Color2 = centred.Colour2;
    const std::int32_t s = centred.SquareSize;
    if (s <= 0) {
        result.Status = RefineStatus::TooSmall;
        return result;
    }

    detail::GridFit columns;
    detail::GridFit rows;
    if (s >= kMinMeasuredSquare) {
        std::vector<std::int32_t> profile;
        const std::int32_t margin = s / 2 - 1;
        std::int32_t lines = detail::EdgeProfile(image, width, height, true, profile);
        columns = detail::FitGrid(profile, lines, width, margin);
        lines = detail::EdgeProfile(image, width, height, false, profile);
        rows = detail::FitGrid(profile, lines, height, margin);
    }
    // A scan whose very first sample is dark did not start on a light square: on a plain
    // dark area (no board there at all) it "finds" the boundary where it begins.
    const bool columnFound = centred.ColumnBoundary > centred.Centre;
    const bool rowFound = centred.RowBoundary > centred.Centre;
    result.Horizontal = detail::SettleAxis(xMin, xMax, centred.XMin, centred.XMax, columnFound,
                                           columns, result.XMin, result.XMax);
    result.Vertical = detail::SettleAxis(yMin, yMax, centred.YMin, centred.YMax, rowFound, rows,
                                         result.YMin, result.YMax);
    result.Status = detail::StatusOf(result.Horizontal, result.Vertical);

    if (s >= kMinMeasuredSquare) {
        std::vector<std::uint32_t> light;
        std::vector<std::uint32_t> dark;
        detail::SampleSquareCorners(image, width, height, result.XMin - xMin, result.XMax - xMin,
                                    result.YMin - yMin, result.YMax - yMin, light, dark);
        std::uint32_t consensus = 0;
        if (detail::ConsensusColour(light, consensus) &&
            !Near(consensus, result.Color1, kColourMatchTolerance)) {
            result.Color1 = consensus;
            result.Color1FromConsensus = true;
        }
        if (detail::ConsensusColour(dark, consensus) &&
            !Near(consensus, result.Color2, kColourMatchTolerance)) {
            result.Color2 = consensus;
            result.Color2FromConsensus = true;
        }
    }
    return result;
}

} // namespace quorvel

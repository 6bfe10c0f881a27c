// Whether a lit square shows a piece. After a move the destination holds a piece and the
// source is empty; the dispatch uses that when the screen runs ahead of the e-board.
//
// The square's own background is taken from its border band, which pieces rarely reach
// (the median of each channel, so a coordinate drawn in a corner does not move it); the
// square shows a piece when enough points of its middle differ from that background and
// from both plain square colours (a highlight drawn as a frame leaves the middle plain).
//
// Pure logic over a pixel reader (see BoardAnalysis.h); nothing kept between calls; any
// thread with a reader of its own.
#pragma once

#include "common/BoardGrid.h"
#include "common/Colour.h"
#include "recognition/PlainLook.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace quorvel {

// A point of the middle differs from the background by more than this (sum over the three
// channels): a piece's fill or outline, not the grain of a textured square.
inline constexpr std::int32_t kPieceContrast = 60;
// Points of the 7 x 7 middle that must differ for the square to show a piece.
inline constexpr std::int32_t kPiecePoints = 5;
// A differing point counts only when its channels lie this close together (largest minus
// smallest): pieces are drawn in white, black and greys, while the arrows and circles a
// user draws over the board are strong colours.
inline constexpr std::int32_t kPieceGreyness = 60;

namespace detail {

inline std::int32_t ChannelSpread(std::uint32_t pixel) noexcept {
    const auto r = static_cast<std::int32_t>(pixel & 0xFFu);
    const auto g = static_cast<std::int32_t>((pixel >> 8) & 0xFFu);
    const auto b = static_cast<std::int32_t>((pixel >> 16) & 0xFFu);
    return std::max(r, std::max(g, b)) - std::min(r, std::min(g, b));
}

// The band of square (column, row): up to 24 points a twelfth of the square in; returns
// how many.
template <class Reader>
std::int32_t ReadBand(const Reader& reader, std::int32_t width, std::int32_t height,
                      std::int32_t column, std::int32_t row, std::array<std::uint32_t, 24>& band) {
    const SquareSpan span = SquareSpanAt(width, column, row);
    const std::int32_t left = span.Left, top = span.Top, size = span.Size;
    const std::int32_t inset = std::max(1, size / 12);
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= 6; ++i) {
        const std::int32_t along = (size * i) / 7;
        const std::int32_t points[4][2] = {{left + along, top + inset},
                                           {left + along, top + size - 1 - inset},
                                           {left + inset, top + along},
                                           {left + size - 1 - inset, top + along}};
        for (const auto& p : points)
            if (p[0] >= 0 && p[1] >= 0 && p[0] < width && p[1] < height)
                band[static_cast<std::size_t>(n++)] = reader.ReadPixel(p[0], p[1]) & 0xFFFFFFu;
    }
    return n;
}

} // namespace detail

// How many points of the 7 x 7 middle of the square in on-screen column and row (a board laid
// out from the width, as the recogniser lays it out) differ from its background as a piece's
// fill or outline does; -1 where the square is too small or its band off the picture. Points
// outside width x height are not read. With a plain look, a point that shows its learned plain
// colour is no piece (a vein of marble is not), nor is one not learned (a piece stood there)
// whose colour lies within its square family's grain. With a pattern (a flat-banded board's
// hatch), a point that shows it is no piece. `farthest`, where given, gets the offset from the
// background (per channel) of the differing point farthest from it.
template <class Reader>
std::int32_t PiecePointsOf(const Reader& reader, std::int32_t width, std::int32_t height,
                           std::int32_t column, std::int32_t row, std::uint32_t colour1,
                           std::uint32_t colour2, const PlainLook* look = nullptr,
                           const SquarePattern* pattern = nullptr,
                           std::array<std::int32_t, 3>* farthest = nullptr) {
    const SquareSpan span = SquareSpanAt(width, column, row);
    const std::int32_t left = span.Left, top = span.Top, size = span.Size;
    if (size < 8)
        return -1;
    const auto read = [&](std::int32_t x, std::int32_t y, std::uint32_t& pixel) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return false;
        pixel = reader.ReadPixel(x, y) & 0xFFFFFFu;
        return true;
    };

    // The border band's median: the square's own background, what a piece is told from.
    std::array<std::uint32_t, 24> band{};
    const std::int32_t n = detail::ReadBand(reader, width, height, column, row, band);
    if (n < 8)
        return -1;
    const std::uint32_t background = MedianColour(band.data(), n);

    // The middle: 7 x 7 points over the central six tenths.
    std::int32_t differing = 0;
    std::int32_t farthestDistance = -1;
    for (std::int32_t j = -3; j <= 3; ++j)
        for (std::int32_t i = -3; i <= 3; ++i) {
            const std::int32_t x = left + size / 2 + (size * i) / 10;
            const std::int32_t y = top + size / 2 + (size * j) / 10;
            std::uint32_t pixel = 0;
            if (!read(x, y, pixel))
                continue;
            if (look != nullptr &&
                (look->ShowsPlain(x, y, pixel, kPieceContrast / 2) ||
                 (look->At(x, y) == PlainLook::kUnknown && look->CouldBePlain(column, row, pixel))))
                continue;
            // Where the look knows the point's plain colour, it alone tells the plain from a
            // piece: a preset's colours may be anything on a picture board.
            const bool judgedByLook = look != nullptr && look->At(x, y) != PlainLook::kUnknown;
            const std::int32_t distance = DistanceL1(pixel, background);
            if (detail::ChannelSpread(pixel) > kPieceGreyness || distance <= kPieceContrast ||
                (!judgedByLook && (DistanceL1(pixel, colour1) <= kPieceContrast / 2 ||
                                   DistanceL1(pixel, colour2) <= kPieceContrast / 2)) ||
                (pattern != nullptr && pattern->Holds(pixel, background)))
                continue;
            ++differing;
            if (farthest != nullptr && distance > farthestDistance) {
                farthestDistance = distance;
                for (std::size_t c = 0; c < 3; ++c)
                    (*farthest)[c] = static_cast<std::int32_t>((pixel >> (8 * c)) & 0xFFu) -
                                     static_cast<std::int32_t>((background >> (8 * c)) & 0xFFu);
            }
        }
    return differing;
}

// Whether the square shows a piece: enough points of its middle differ (PiecePointsOf).
template <class Reader>
bool ShowsPiece(const Reader& reader, std::int32_t width, std::int32_t height, std::int32_t column,
                std::int32_t row, std::uint32_t colour1, std::uint32_t colour2,
                const PlainLook* look = nullptr, const SquarePattern* pattern = nullptr) {
    return PiecePointsOf(reader, width, height, column, row, colour1, colour2, look, pattern) >=
           kPiecePoints;
}

} // namespace quorvel

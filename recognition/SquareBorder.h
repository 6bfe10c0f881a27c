// Whether a square is lit by its border: the highlight styles the rules' centre samples miss,
// a frame drawn inside the square with the middle left plain, or only the frame's corners.
// The verdict is made on the parts of a square that pieces rarely cover: a band along its
// edges, two depths in, and the band's four corners. A band point is off when it is far
// from both plain square colours; the square is lit when most of the band is off in one
// colour (a frame, a tint), or when all four corners are (corner marks). A coordinate in a
// corner, or a piece's edge reaching the band, leaves most of it plain; the grain of a
// textured square is no one colour.
//
// Pure logic over a pixel reader (see BoardAnalysis.h); nothing kept between calls; any
// thread with a reader of its own.
#pragma once

#include "common/BoardGrid.h"
#include "common/Colour.h"
#include "recognition/SquareOccupancy.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quorvel {

// A band point this far from both plain colours (sum over the channels) is off.
inline constexpr std::int32_t kBorderOff = 45;

namespace detail {

// Whether most of the colours lie near their median (per channel): one colour, not grain.
inline bool MostlyOneColour(const std::uint32_t* colours, std::int32_t n) noexcept {
    if (n <= 0)
        return false;
    const Colour median = MedianColour(colours, n);
    std::int32_t alike = 0;
    for (std::int32_t i = 0; i < n; ++i)
        alike += DistanceL1(colours[i], median) <= 60;
    return alike * 10 >= n * 7;
}

} // namespace detail

// With a plain look, a point that shows its learned plain colour is not off.
template <class Reader>
bool BorderLit(const Reader& reader, std::int32_t width, std::int32_t height, std::int32_t column,
               std::int32_t row, std::uint32_t colour1, std::uint32_t colour2,
               const PlainLook* look = nullptr) {
    const SquareSpan span = SquareSpanAt(width, column, row);
    const std::int32_t left = span.Left, top = span.Top, size = span.Size;
    if (size < 16)
        return false;
    // Points: 3 depths x 4 sides x 8 along. The off ones are kept per depth, and those of
    // the corners (the two nearest each corner along each of its sides) apart.
    std::array<std::array<std::uint32_t, 32>, 3> off{};
    std::array<std::int32_t, 3> depthOff{};
    std::array<std::int32_t, 3> depthAll{};
    std::array<std::uint32_t, 96> cornerColours{};
    std::int32_t cornerColourCount = 0;
    std::array<std::int32_t, 4> cornerOff{};
    std::array<std::int32_t, 4> cornerAll{};
    const std::int32_t depths[3] = {std::max(1, size / 40), std::max(2, size / 20),
                                    std::max(3, size / 10)};
    for (std::size_t d = 0; d < 3; ++d)
        for (std::int32_t side = 0; side < 4; ++side)
            for (std::int32_t i = 0; i < 8; ++i) {
                // In 64 bits: a rectangle from a damaged preset may be billions wide.
                const auto along =
                    static_cast<std::int32_t>((std::int64_t{size} * (2 * i + 1)) / 16);
                const std::int32_t depth = depths[d];
                std::int32_t x = 0;
                std::int32_t y = 0;
                switch (side) {
                case 0: // top, left to right
                    x = left + along;
                    y = top + depth;
                    break;
                case 1: // right, top to bottom
                    x = left + size - 1 - depth;
                    y = top + along;
                    break;
                case 2: // bottom, right to left
                    x = left + size - 1 - along;
                    y = top + size - 1 - depth;
                    break;
                default: // left, bottom to top
                    x = left + depth;
                    y = top + size - 1 - along;
                    break;
                }
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                const std::uint32_t pixel = reader.ReadPixel(x, y) & 0xFFFFFFu;
                const bool isOff =
                    DistanceL1(pixel, colour1) > kBorderOff &&
                    DistanceL1(pixel, colour2) > kBorderOff &&
                    (look == nullptr || !look->ShowsPlain(x, y, pixel, kBorderOff / 3));
                ++depthAll[d];
                if (isOff)
                    off[d][static_cast<std::size_t>(depthOff[d]++)] = pixel;
                // Corner `side` starts this side; corner `side + 1` ends it.
                const std::int32_t corner = i < 2 ? side : (i > 5 ? (side + 1) % 4 : -1);
                if (corner >= 0) {
                    ++cornerAll[static_cast<std::size_t>(corner)];
                    cornerOff[static_cast<std::size_t>(corner)] += isOff;
                    if (isOff)
                        cornerColours[static_cast<std::size_t>(cornerColourCount++)] = pixel;
                }
            }

    // A frame or a tint: at one depth the band is off nearly all round, in one colour.
    for (std::size_t d = 0; d < 3; ++d)
        if (depthAll[d] >= 16 && depthOff[d] * 10 >= depthAll[d] * 7 &&
            detail::MostlyOneColour(off[d].data(), depthOff[d]))
            return true;
    // Corner marks: all four corners off, in one colour.
    for (std::size_t c = 0; c < 4; ++c)
        if (cornerAll[c] == 0 || cornerOff[c] * 8 < cornerAll[c] * 5)
            return false;
    return detail::MostlyOneColour(cornerColours.data(), cornerColourCount);
}

} // namespace quorvel

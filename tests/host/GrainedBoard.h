// A board with a grain, for the tests of the plain look: every pixel off its square's
// colour by up to 40 per channel, the same pixel the same in every picture (as a marble
// texture is), in the starting position's shape (pieces on the two outer rows each side),
// e2 and e4 tinted on request and the e-pawn moved to e4.
#pragma once

#include "platform/Image.h"

#include <cstdint>

namespace quorvel::test {

inline constexpr std::uint32_t kGrainLight = 0x00B5D9F0; // 0x00BBGGRR
inline constexpr std::uint32_t kGrainDark = 0x00638AB5;
inline constexpr std::uint32_t kGrainTint = 0x0044C8CD;

inline std::uint32_t GrainHash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// The square's colour with the grain at (x, y) of the board; `tint` (0 to 100) blends in
// the highlight.
inline std::uint32_t Grained(std::uint32_t base, int x, int y, int tint) {
    std::uint32_t out = 0;
    for (int s = 0; s < 24; s += 8) {
        const std::uint32_t h = GrainHash(static_cast<std::uint32_t>((y * 4099 + x) * 3 + s));
        int c = static_cast<int>((base >> s) & 0xFFu) + static_cast<int>(h % 81) - 40;
        c = c < 0 ? 0 : (c > 255 ? 255 : c);
        const int t = static_cast<int>((kGrainTint >> s) & 0xFFu);
        c = (c * (100 - tint) + t * tint) / 100;
        out |= static_cast<std::uint32_t>(c) << s;
    }
    return out;
}

// A piece: a dark outline around a near-white body in the square's middle.
inline void GrainPiece(ImageBuffer& image, int x0, int y0, int step, int column, int row) {
    const int l = x0 + column * step, t = y0 + row * step;
    image.FillRect(l + step * 30 / 100, t + step * 20 / 100, step * 40 / 100, step * 64 / 100,
                   0x202020);
    image.FillRect(l + step * 34 / 100, t + step * 24 / 100, step * 32 / 100, step * 56 / 100,
                   0xF8F8F8);
}

// Paints the board of `size` pixels with its top left at (x0, y0), White at the bottom.
inline void PaintGrainedBoard(ImageBuffer& image, int x0, int y0, int size, int tint, bool moved) {
    const int step = size / 8;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int column = x / step, row = y / step;
            const bool lit = column == 4 && (row == 6 || row == 4);
            image.FillRect(
                x0 + x, y0 + y, 1, 1,
                Grained((column + row) % 2 == 0 ? kGrainLight : kGrainDark, x, y, lit ? tint : 0));
        }
    for (int row : {0, 1, 6, 7})
        for (int column = 0; column < 8; ++column)
            if (!(moved && column == 4 && row == 6))
                GrainPiece(image, x0, y0, step, column, row);
    if (moved)
        GrainPiece(image, x0, y0, step, 4, 4);
}

} // namespace quorvel::test

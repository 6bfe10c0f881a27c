#include "board/BoardPresence.h"

#include "common/BoardGrid.h"
#include "common/Colour.h"

#include <algorithm>
#include <cstdlib>

namespace quorvel {

namespace {

// At 32 pixels a square spans 4, and the one-pixel inset still leaves two separate samples per
// axis.
constexpr std::int32_t kSmallest = 32;

// The inset of the corner samples from a square's edges: pieces seldom reach that far.
std::int32_t Inset(std::int32_t first, std::int32_t last) {
    // A square spanning 0 to 63 gets 63 / 8 = 7, so its samples fall at 7 and 56.
    return std::max<std::int32_t>(1, (last - first) / 8);
}

} // namespace

std::vector<std::int32_t> PresenceRows(std::int32_t height) {
    std::vector<std::int32_t> rows;
    if (height < kSmallest)
        return rows;
    for (std::int32_t rank = 0; rank < 8; ++rank) {
        const auto y0 = static_cast<std::int32_t>(SquareEdge(height, rank));
        const auto y1 = static_cast<std::int32_t>(SquareEdge(height, rank + 1)) - 1;
        const std::int32_t inset = Inset(y0, y1);
        rows.push_back(y0 + inset);
        rows.push_back(y1 - inset);
    }
    return rows;
}

BoardPresence ReadBoardPresence(const ImageView& image, std::int32_t width, std::int32_t height,
                                std::uint32_t color1, std::uint32_t color2) {
    BoardPresence presence;
    color1 &= 0xFFFFFFu;
    color2 &= 0xFFFFFFu;
    const int contrast = DistanceMax(color1, color2);
    // Two colours that cannot be told apart, or squares of a pixel or two: nothing to judge.
    if (contrast < 16 || width < kSmallest || height < kSmallest || image.Bits == nullptr)
        return presence;
    presence.Known = true;
    // Textured and slightly shaded squares still pass; the other theme's colours do not.
    const int tolerance = std::max(24, std::min(48, contrast * 2 / 5));
    const ImagePixelReader pixels(image);
    for (std::int32_t row = 0; row < 8; ++row) {
        const std::int32_t y0 = static_cast<std::int32_t>(SquareEdge(height, row));
        const std::int32_t y1 = static_cast<std::int32_t>(SquareEdge(height, row + 1)) - 1;
        for (std::int32_t column = 0; column < 8; ++column) {
            const std::int32_t x0 = static_cast<std::int32_t>(SquareEdge(width, column));
            const std::int32_t x1 = static_cast<std::int32_t>(SquareEdge(width, column + 1)) - 1;
            const std::int32_t insetX = Inset(x0, x1);
            const std::int32_t insetY = Inset(y0, y1);
            const std::uint32_t expected = (row + column) % 2 == 0 ? color1 : color2;
            const std::uint32_t other = (row + column) % 2 == 0 ? color2 : color1;
            const std::int32_t xs[2] = {x0 + insetX, x1 - insetX};
            const std::int32_t ys[2] = {y0 + insetY, y1 - insetY};
            int plain = 0;
            for (std::int32_t y : ys) {
                for (std::int32_t x : xs) {
                    const std::uint32_t seen = pixels.ReadPixel(x, y);
                    const int d = DistanceMax(seen, expected);
                    if (d <= tolerance && d < DistanceMax(seen, other))
                        ++plain;
                }
            }
            // One corner may hold a coordinate, a piece's edge or an arrow.
            if (plain >= 3) {
                ++presence.SquaresRead;
                ++((row + column) % 2 == 0 ? presence.LightRead : presence.DarkRead);
            }
        }
    }
    presence.Shown = presence.LightRead >= kPresentSquaresOfAColour &&
                     presence.DarkRead >= kPresentSquaresOfAColour;
    return presence;
}

} // namespace quorvel

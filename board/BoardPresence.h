// Whether an image of the board rectangle still shows the board that was calibrated there:
// the corners of its 64 squares, where pieces, move dots and most highlights seldom reach,
// are read against the two reference colours in their alternation (the top-left square is
// light in either orientation). A board that was scrolled, resized, covered, or replaced by
// a board of another theme fails; the last move's tint, a king's check glow, a piece or a
// coordinate in a corner, an arrow across a few squares do not.
//
// Square edges are exact (common/BoardGrid.h), so boards whose size is no
// multiple of 8 are read at their real corners. Pure logic on a view the caller alone reads.
#pragma once

#include "platform/Image.h"

#include <cstdint>
#include <vector>

namespace quorvel {

struct BoardPresence {
    bool Known = false;           // false: nothing to compare with (no colours, no board size)
    bool Shown = false;           // the board is there (always false when not Known)
    std::int32_t SquaresRead = 0; // squares whose corners show their plain colour
    std::int32_t LightRead = 0;   // of them, light squares (of 32)
    std::int32_t DarkRead = 0;    // dark squares (of 32)
};

// How many of the 32 squares of each colour must read as their plain colour: a few may be
// lit, glowing, hold a coordinate in two corners or lie under an arrow. Each colour on its own,
// so that a cover or a page as light as the light squares does not pass for them.
inline constexpr std::int32_t kPresentSquaresOfAColour = 26;

// The rows of the rectangle (0 = its top) that ReadBoardPresence reads: two per rank, near
// its top and bottom edge; none when the board is too small to judge. A caller may copy just
// these rows into an image of the board's size and leave the rest unwritten.
std::vector<std::int32_t> PresenceRows(std::int32_t height);

// `image` holds the rectangle from its (0, 0); `width` x `height` is the board's size.
BoardPresence ReadBoardPresence(const ImageView& image, std::int32_t width, std::int32_t height,
                                std::uint32_t color1, std::uint32_t color2);

} // namespace quorvel

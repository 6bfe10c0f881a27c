// A chess site's page drawn round a board image, for "Find" on the fixtures: the board set
// in a page as a site shows it, and whether a found rectangle is the board's within a pixel.
// Test helpers; single-threaded.
#pragma once

#include "board/BoardFinder.h"
#include "platform/Image.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace quorvel::test {

// A page around a board image, as a site shows it: a background (dark or light), a bar
// at the top, the players' bars above and below the board, a move list of striped rows
// and a few lines of text beside it. The board lands at a margin that differs per index;
// `boardX`, `boardY` say where.
inline ImageBuffer PageAround(const ImageBuffer& board, int index, std::int32_t& boardX,
                              std::int32_t& boardY) {
    static constexpr std::uint32_t kBackgrounds[3] = {0x002B2E31, 0x00F4F4F4, 0x002B2B2B};
    const std::uint32_t background = kBackgrounds[index % 3];
    const bool dark = index % 3 != 1;
    const std::uint32_t bar = dark ? 0x00212326 : 0x00E0E0E0;
    const std::uint32_t text = dark ? 0x00BABABA : 0x00303030;
    boardX = 24 + (index * 37) % 160;
    boardY = 60 + (index * 23) % 50;
    const std::int32_t w = board.Width();
    const std::int32_t h = board.Height();
    ImageBuffer page(boardX + w + 380, boardY + h + 70);
    page.FillRect(0, 0, page.Width(), page.Height(), background);
    page.FillRect(0, 0, page.Width(), 36, bar);
    for (std::int32_t i = 0; i < 6; ++i)
        page.FillRect(16 + i * 72, 10, 56, 16, i == 2 ? 0x00629924 : text);
    // The players' bars, with a clock and a name.
    for (const std::int32_t y : {boardY - 22, boardY + h + 6}) {
        page.FillRect(boardX, y, w, 16, bar);
        page.FillRect(boardX + 4, y + 4, 90, 8, text);
        page.FillRect(boardX + w - 64, y + 2, 60, 12, dark ? 0x00E0E0E0 : 0x00404040);
    }
    // The move list: rows of one height in two shades, words in them.
    const std::int32_t listX = boardX + w + 24;
    for (std::int32_t i = 0; i * 26 < h - 100; ++i) {
        page.FillRect(listX, boardY + i * 26, 330, 26, i % 2 == 0 ? bar : background);
        page.FillRect(listX + 8, boardY + i * 26 + 9, 24, 8, text);
        page.FillRect(listX + 60 + (i * 13) % 30, boardY + i * 26 + 9, 40, 8, text);
        page.FillRect(listX + 180, boardY + i * 26 + 9, 36 + (i * 7) % 20, 8, text);
    }
    // Buttons under the list.
    for (std::int32_t i = 0; i < 4; ++i)
        page.FillRect(listX + i * 84, boardY + h - 60, 76, 40, i % 2 == 0 ? 0x00629924 : bar);
    const auto rowBytes = static_cast<std::size_t>(board.Stride());
    for (std::int32_t y = 0; y < h; ++y)
        std::memcpy(page.Bits() + static_cast<std::ptrdiff_t>(boardY + y) * page.Stride() +
                        static_cast<std::ptrdiff_t>(boardX) * 4,
                    board.Bits() + static_cast<std::ptrdiff_t>(y) * board.Stride(), rowBytes);
    return page;
}

inline bool WithinOnePixel(const BoardLocation& found, std::int32_t x, std::int32_t y,
                           std::int32_t w, std::int32_t h) {
    return found.Found && std::abs(found.X - x) <= 1 && std::abs(found.Y - y) <= 1 &&
           std::abs(found.X + found.W - (x + w)) <= 1 && std::abs(found.Y + found.H - (y + h)) <= 1;
}

} // namespace quorvel::test

#include "board/FinderWindow.h"

#include <algorithm>

namespace quorvel::finder {

Window BestWindow(const std::vector<std::int32_t>& cells, std::int32_t columns, std::int32_t rows) {
    auto cell = [&](std::int32_t c, std::int32_t r) {
        return c < 0 || r < 0 || c >= columns || r >= rows
                   ? 0
                   : cells[static_cast<std::size_t>(r) * columns + c];
    };
    Window best;
    std::int32_t bestScore = -1000;
    for (std::int32_t r0 = 0; r0 + 8 <= rows; ++r0) {
        for (std::int32_t c0 = 0; c0 + 8 <= columns; ++c0) {
            for (std::int32_t topLeft = 1; topLeft <= 2; ++topLeft) {
                std::int32_t match = 0;
                std::int32_t wrong = 0;
                for (std::int32_t r = 0; r < 8; ++r) {
                    for (std::int32_t c = 0; c < 8; ++c) {
                        const std::int32_t want = (r + c) % 2 == 0 ? topLeft : 3 - topLeft;
                        const std::int32_t seen = cell(c0 + c, r0 + r);
                        match += seen == want ? 1 : 0;
                        wrong += seen != 0 && seen != want ? 1 : 0;
                    }
                }
                const std::int32_t score = match - 4 * wrong;
                if (score > bestScore) {
                    bestScore = score;
                    best.Column = c0;
                    best.Row = r0;
                    best.TopLeft = topLeft;
                    best.Match = match;
                    best.Wrong = wrong;
                }
            }
        }
    }
    // The colour a cell of the window's pattern, continued beyond it, should have.
    auto want = [&](std::int32_t c, std::int32_t r) {
        return ((c - best.Column) + (r - best.Row) + 64) % 2 == 0 ? best.TopLeft : 3 - best.TopLeft;
    };
    // Every rank and file shows its colours too (seven columns of a pattern beside
    // something else are no board).
    std::int32_t weakestLine = 8;
    for (std::int32_t k = 0; k < 8; ++k) {
        std::int32_t inRow = 0;
        std::int32_t inColumn = 0;
        for (std::int32_t j = 0; j < 8; ++j) {
            const std::int32_t c = best.Column + j;
            const std::int32_t r = best.Row + k;
            inRow += cell(c, r) == want(c, r) ? 1 : 0;
            inColumn +=
                cell(best.Column + k, best.Row + j) == want(best.Column + k, best.Row + j) ? 1 : 0;
        }
        weakestLine = std::min({weakestLine, inRow, inColumn});
    }
    // The pattern stops at the window: a ninth rank or file that goes on alternating
    // means a larger checkered area (a draughts board, a texture), not a chess board.
    auto continues = [&](std::int32_t c0, std::int32_t r0, std::int32_t dc, std::int32_t dr) {
        std::int32_t same = 0;
        for (std::int32_t k = 0; k < 8; ++k)
            same += cell(c0 + dc * k, r0 + dr * k) == want(c0 + dc * k, r0 + dr * k) ? 1 : 0;
        return same >= 6;
    };
    const bool bounded = !continues(best.Column - 1, best.Row, 0, 1) &&
                         !continues(best.Column + 8, best.Row, 0, 1) &&
                         !continues(best.Column, best.Row - 1, 1, 0) &&
                         !continues(best.Column, best.Row + 8, 1, 0);
    // Most squares show their colour at the corners, hardly any shows the other one.
    best.IsBoard = best.Match >= 40 && best.Wrong <= 3 && weakestLine >= 3 && bounded;
    return best;
}

} // namespace quorvel::finder

// The board finder's window: of a lattice's read cells, the 8 x 8 window of alternating
// colours that matches best, and whether it is a board (most cells right, hardly any wrong,
// every rank and file showing its colours, the pattern stopping at the window's sides).
//
// Pure logic; any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace quorvel::finder {

// The best 8 x 8 window of a lattice's cells (1: the group's bright colour, 2: its dim
// one, 0: neither).
struct Window {
    std::int32_t Column = 0, Row = 0;
    std::int32_t TopLeft = 1; // the colour of its top-left cell
    std::int32_t Match = 0;   // cells of the colour they should have
    std::int32_t Wrong = 0;   // cells of the other colour
    bool IsBoard = false;
};

// The best window of `cells` (`columns` x `rows`, row by row).
Window BestWindow(const std::vector<std::int32_t>& cells, std::int32_t columns, std::int32_t rows);

} // namespace quorvel::finder

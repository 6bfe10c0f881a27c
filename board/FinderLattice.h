// The board finder's lattice search, one pass over an image: the row chains gathered into vote
// groups (one square size and two colours), each group's lattice of squares anchored at the
// boundaries most lines show, its cells read (FinderCells.h) and the best 8 x 8 window of them
// (FinderWindow.h) taken as a board, with its edges fitted (FinderEdges.h) and its two plain
// colours read from the squares' corners.
//
// Pure logic: nothing shared or kept between calls; any thread, on images it alone reads.
#pragma once

#include "board/FinderChoice.h"
#include "board/FinderRuns.h"
#include "platform/Image.h"

#include <vector>

namespace quorvel::finder {

// Searches `view` with `tuning` and adds the boards seen to `candidates`; chains inside a
// board already there (found by an earlier pass) are not looked at again. A textured pass
// searches the block image of `full` and measures the boards it sees on `full` itself.
void SearchPass(const ImageView& view, const Tuning& tuning, const ImageView& full,
                std::vector<Candidate>& candidates);

} // namespace quorvel::finder

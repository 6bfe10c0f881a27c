// Board finder: locates a chess board drawn anywhere in an image of the whole screen, with
// no corner clicks, and reports its exact rectangle and its two plain square colours, the
// way a calibration would.
//
// A board is an 8 x 8 grid of squares of one size in two alternating colours. Pieces, a
// highlighted last move or checked king, coordinates drawn in the edge squares and either
// orientation are allowed; a checkered pattern that goes on beyond eight squares (a
// draughts board, a texture) is not a board. Of all boards seen the largest is taken; when
// two boards share the largest size there is no answer (Ambiguous).
//
// How: every row is cut into runs of one colour; three or more neighbouring runs of equal
// length in two alternating colours vote for a board of that square size and those
// colours. For each such vote group the column boundaries give the horizontal grid, a few
// column scans give the vertical one, the grid's cells are read at their corners (pieces
// seldom reach them) and the best 8 x 8 window of alternating cells is the board. Its
// edges are the line fitted through the measured square boundaries, so they are exact
// where the board's squares are whole pixels; the colours are the consensus of the
// squares' corners.
//
// Textured squares (wood, marble) are not flat runs: a second pass looks for the same
// pattern in an image of 4 x 4 block means, where the grain is averaged away, with runs
// that follow a drifting colour (within a tolerance of the run's mean), and each cell
// judged against its neighbours where four squares meet (the two of one diagonal alike and
// unlike the other two), since a picture's sheen moves both colours across the board; a cell
// no such meeting judges (an edge rank under its pieces) against a judged neighbour across
// their common side, and only then by the nearer of the two median colours. Each board
// it sees has its edges measured on the image itself: every square boundary where the
// colour steps most between neighbouring pixels, summed along the board (a blended boundary
// to a fraction of a pixel), and the line through them, or the two outer edges as seen
// where the picture's drawn boundaries stray from the line. Where both passes see one
// board, the flat pass's stays. The
// colours are the consensus of the squares' corners either way, which for a textured
// board is the grain's most common shade.
//
// The stages, each in its own file with its own parameters: the runs and chains of one line
// and the block image (FinderRuns), one pass's groups, lattice and window (FinderLattice),
// the edges fitted through a board's boundaries (FinderEdges), the choice among the boards
// seen (FinderChoice).
//
// Pure logic: nothing is shared or kept between calls; any thread may call LocateBoard
// with a view that thread alone reads. Reads the image twice (row by row, and once for the
// block means) plus a few thousand pixels more per candidate board (some ten thousand for
// a textured one).
#pragma once

#include "platform/Image.h"

#include <cstdint>
#include <vector>

namespace quorvel {

// One board seen in the image, in image pixels: [X, X + W) x [Y, Y + H).
struct FoundBoardRect {
    std::int32_t X = 0, Y = 0, W = 0, H = 0;
    std::uint32_t Color1 = 0; // the top-left square's colour (light), 0x00BBGGRR
    std::uint32_t Color2 = 0; // the other square colour (dark)
};

// The answer: the board (its rectangle and colours) when Found, zero otherwise.
struct BoardLocation : FoundBoardRect {
    bool Found = false;     // exactly one board of the largest size
    bool Ambiguous = false; // two or more boards of the largest size: no answer
    // Every board seen, largest first (the other ones for a diagnostic or a message).
    std::vector<FoundBoardRect> Boards;
};

// Squares smaller than this are not looked for (a board under 48 px; textured squares
// under 12 px, a board under 96 px).
inline constexpr std::int32_t kMinFinderSquare = 6;
// Two boards whose sizes differ by at most this many pixels (or 1/64 of the size, when
// larger) count as the same size.
inline constexpr std::int32_t kSameBoardSizeSlack = 2;

// The board in the image. An empty view finds nothing.
BoardLocation LocateBoard(const ImageView& image);

} // namespace quorvel

// Choosing the opponent's move among every lit square of a capture: a site lights the checked
// king, a selected piece, its move dots, a premove, besides the last move; the move is the pair
// whose reading leaves every other lit square explained by the position after it.
//
// Pure logic: no shared state, nothing kept between calls, never throws. Any thread may call it
// on its own values; the caller passes the position as one snapshot of the e-board's report.
#pragma once

#include "eboard/OpponentMove.h"
#include "state/ScreenSquares.h"

#include <cstdint>

namespace quorvel {

// The reading of every lit square of a capture.
struct LitReading {
    MoveReading Reading; // the chosen pair's reading; Ambiguous: the first move that fits
    SquarePair Shown;    // the two lit squares it rests on (for a castling, as drawn)
    MoveReading Other;   // Ambiguous: a second, different move that fits
};

// Chooses the move among the lit squares. Two lit squares: that pair, as ReadShownPair
// reads it. More (a site lights the checked king, a selected piece, a premove, besides the
// last move): a lit pair that is known.UsersLast or known.HandedOver gives that verdict;
// otherwise every pair the position reads as an opponent's move, with every other lit
// square explained by the position after it (the user's pieces: the king in check, a
// selected piece, a premove's source; a square such a piece could go to: a move dot, a
// premove's destination; the castling rook's squares), and whose source the screen does not
// show a piece on. One such move:
// OpponentMove; two different ones: Ambiguous; none, more than eight lit squares, or a square the
// screen cannot tell lit or plain: NotTwoSquares (a piece being dragged, a theme misread), and
// nothing is said.
LitReading ReadLitSquares(const ScreenSquares& lit, std::int32_t userSide,
                          const EboardPosition& position, const KnownMoves& known = {}) noexcept;

} // namespace quorvel

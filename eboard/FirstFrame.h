// The first-frame hand-over: the capture that first shows a new pair of lit squares is
// handed over at once, without waiting for the piece to land, when the e-board's position
// and the side to move admit one reading of it only: the opponent's move. A site lights
// both squares in the first frame of a move and then slides the piece for its animation
// time; the screen's occupancy (source empty, destination showing a piece) tells the
// opponent's move apart only where something else could fit the same squares, and there
// it still decides:
// - the user's move shown ahead of the e-board: with the user to move (or nobody knowing),
//   a user's piece on one of the squares that could have gone to the other is a second
//   reading;
// - a pair already handed over in this game (a piece going back, or the old move shown
//   again): the screen may be showing a move the e-board has made already;
// - more lit squares (a check glow, a selected piece, a premove) where two moves fit them,
//   the user's own move, a pair the position cannot place.
// Those wait for the confirmed capture, which the ordinary dispatch reads with the
// occupancy (eboard/OpponentDispatch.h). A move is handed over once either way: the
// dispatch's memory of the hand-over holds for both roads.
//
// Runs on the UI thread with StateLock held, as the dispatch does. Never throws.
#pragma once

#include "eboard/OpponentDispatch.h"
#include "eboard/OpponentMove.h"
#include "state/ScreenReading.h"

#include <string>

namespace quorvel {

// Whether the first capture showing `lit` may be handed over before the piece lands, and
// the move it then is. `known` as for ReadOpponentMove; `memory` gives the pairs already
// handed over in this game; `opponentToMove`: the moves that crossed leave the opponent to
// move on the e-board, so no user's move can be on the screen ahead of it (a user's piece
// that could have gone the other way is then no second reading).
struct FirstFrameJudgement {
    bool AtOnce = false;
    MoveReading Reading; // AtOnce: the opponent's move
};
FirstFrameJudgement JudgeFirstFrame(const ScreenSquares& lit, std::int32_t userSide,
                                    const EboardPosition& position, const KnownMoves& known,
                                    const DispatchMemory& memory, bool opponentToMove) noexcept;

// The dispatch of a capture whose lit squares differ from the capture before it (the
// worker's first-frame result): hands the move over when JudgeFirstFrame allows it, as the
// ordinary dispatch would once the piece has landed; otherwise does nothing and leaves the
// move to the confirmed capture.
DispatchResult DispatchFirstFrame(const ScreenReading& reading, std::u16string& analysisText,
                                  DispatchMemory& memory) noexcept;

} // namespace quorvel

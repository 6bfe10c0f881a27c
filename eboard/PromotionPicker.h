// Promotion on the screen. A pawn move replayed onto the last rank makes a chess site open
// its piece picker: the queen on the destination square, then knight, rook and bishop in
// the destination's file towards the middle of the board. The game on the screen waits
// until one of them is clicked. The piece is the one the library's move text names after
// the destination, else the one the e-board's position shows on the destination once it
// shows a promoted piece there, else the queen.
//
// Threads: the e-board library's thread replays moves and hands promotions over; a worker
// thread of this module (started on the first promotion, never stopped) waits for the
// piece and clicks it, so the library's thread never waits for a position report that it
// may deliver itself. One lock orders all screen input of the replay: a move's actions and
// a picker click never interleave, and a move replayed while a picker is still open
// clicks that picker first (with the best piece known by then), since any other click
// would close it. The lock is never held while waiting for anything but that input.
#pragma once

#include "common/BoardPlacement.h"
#include "common/Square.h"
#include "state/SharedState.h"

#include <chrono>
#include <cstdint>
#include <mutex>

namespace quorvel {

// Whether a move of white's (or black's) piece from `source` to `destination` promotes: it goes
// from the seventh rank to the eighth (from the second to the first for black) and the position
// before the move has the mover's pawn on the source, or (where the position shows no such pawn, as
// when it has already taken the move in or is not known yet) the text names a piece or the position
// has the mover's pawn on the destination.
bool IsPromotion(const SharedPosition::Squares& position, Square source, Square destination,
                 bool white, char textPiece);

// The mover's promoted piece on `destination` as the position shows it: 'Q', 'R', 'B' or
// 'N', else 0 (a pawn, an empty square, the other side's piece).
char PromotedPieceShown(const SharedPosition::Squares& position, Square destination, bool white);

// The screen square (rank 1 the bottom row, file 1 the left column) of the picker's entry
// for `piece` when the promotion's destination is on screen rank `rank`, file `file`:
// queen on the destination, then knight, rook, bishop towards the middle.
struct PickerPlace {
    std::int32_t Rank;
    std::int32_t File;
};
PickerPlace PickerSquare(std::int32_t rank, std::int32_t file, char piece);

struct PromotionRequest {
    bool White = true;
    Square Destination;          // for reading the position
    std::int32_t ScreenRank = 0; // the destination on the screen, turned for black
    std::int32_t ScreenFile = 0;
    char TextPiece = 0; // the piece the text named, or 0
    // The placement the move was clicked on: the picker is clicked on the same board.
    BoardPlacement Board;
};

// When the picker is clicked, `elapsed` after the move's destination action: not before
// the site has had `settle` to open it; with the text's piece or the promoted piece the
// position shows (text first); with the queen once `wait` has passed. Piece 0: not yet.
char PromotionPieceDue(const PromotionRequest& request, char shownPiece,
                       std::chrono::milliseconds elapsed, std::chrono::milliseconds settle,
                       std::chrono::milliseconds wait);

inline constexpr std::chrono::milliseconds kPickerSettle{100};
inline constexpr std::chrono::milliseconds kPromotionPieceWait{1000};

// Takes the screen-input lock for one replayed move; a picker still waiting for its click
// is clicked first (text's piece, else the position's, else the queen).
std::unique_lock<std::mutex> BeginReplayInput();

// Hands a promotion whose destination action has just been made to the worker. `held`
// is the lock from BeginReplayInput.
void RequestPromotionClick(std::unique_lock<std::mutex>& held, const PromotionRequest& request);

// For tests: waits until no promotion is pending (true) or `limit` has passed (false);
// drops a pending promotion; changes the two durations (until the next call).
bool WaitForPromotionIdle(std::chrono::milliseconds limit);
void CancelPendingPromotion();
void SetPromotionTiming(std::chrono::milliseconds settle, std::chrono::milliseconds wait);

} // namespace quorvel

// The dispatch's use of the screen's whole placement (ScreenSquares::Placement), beside the
// lit squares: the opponent's move read from the pieces is handed over whether or not the
// site lights it (a premove played at once after it, a theme without a last-move light);
// a takeback or a new game on the screen is said, never handed over; a board that still
// differs from the e-board two seconds on is said with its squares, and nothing crosses
// until the two agree again.
//
// UI thread only, inside the dispatch or the tick, with StateLock held (as the dispatch);
// pure logic over its arguments and the memory the dialog owns. Never throws.
#pragma once

#include "eboard/PlacementMove.h"
#include "state/ScreenSquares.h"

#include <cstdint>
#include <string>

namespace quorvel {

// How long the boards may differ, unexplained, before the status line says so.
inline constexpr std::int64_t kBoardsDifferMs = 2000;
// How long a placement showing the opponent's move must stand before it crosses: two reads
// of one frame agree while a piece is still sliding (a queen from d8 to b6 is a queen on
// c7 halfway).
inline constexpr std::int64_t kPlacementStandsMs = 150;

// The steady clock in ms, for the callers' nowMs.
std::int64_t SteadyNowMs() noexcept;

struct PlacementMemory {
    EboardPosition Current;   // the e-board's position last seen
    EarlierPositions Earlier; // the ones before it, newest first
    // Whether the screen has shown Current. Until it has, an earlier position on the screen
    // is the screen not there yet (the user's move on its way, a premove waiting), not a
    // takeback.
    bool ScreenReachedCurrent = false;
    // The last move handed over from the pieces, and the position it was read on.
    bool HandedOver = false;
    EboardPosition HandedOverOn;
    Square From, To;
    // Since when (ms) the screen shows something other than the e-board, unexplained by a
    // move (differing squares, a takeback, a new game); -1 while it does not.
    std::int64_t DifferSince = -1;
    bool DiffersSaid = false; // said on the status line: nothing crosses until they agree
    // The placement that showed a new move of the opponent's, and since when (ms).
    ScreenPlacement Showing;
    std::int64_t ShowingSince = 0;
};

enum class PlacementStepKind {
    None,      // the pieces decide nothing: the lit squares do
    Wait,      // a move not standing long enough yet (perhaps a piece still sliding)
    HandOver,  // hand Move over
    Seen,      // the move the pieces show was handed over already
    Disagrees, // the lit squares show another opponent's move than the pieces
    TakeBack,  // the screen took a move back: nothing crosses
    NewGame,   // the screen shows a new game: nothing crosses
    Hold,      // the boards differ and it was said: nothing crosses
};

struct PlacementStep {
    PlacementStepKind Kind = PlacementStepKind::None;
    MoveReading Move; // HandOver, Seen, Disagrees: the pieces' move
    MoveReading Lit;  // Disagrees: the move the lit squares show
    std::int32_t PliesBack = 0;
};

// Takes note of the e-board's position (keeping the two before it for a takeback).
void NotePosition(PlacementMemory& memory, const EboardPosition& position) noexcept;

// What the pieces decide for a settled reading at `nowMs`, for a user playing `side` with
// the e-board at `position` (whole): a move once its placement has stood kPlacementStandsMs.
PlacementStep StepByPlacement(const ScreenSquares& squares, std::int32_t side,
                              const EboardPosition& position, PlacementMemory& memory,
                              std::int64_t nowMs) noexcept;

// Remembers a move handed over from the pieces (so it is not handed over twice).
void NoteHandedOver(PlacementMemory& memory, const EboardPosition& position,
                    const MoveReading& move) noexcept;

// The status line's text for the newest reading at time `nowMs` (any steady clock in ms),
// once the screen has shown it for kBoardsDifferMs: the squares where the boards differ, a
// takeback or a new game on the screen; empty when there is nothing to say.
std::u16string PlacementStatus(const ScreenSquares& squares, std::int32_t side,
                               const EboardPosition& position, PlacementMemory& memory,
                               std::int64_t nowMs) noexcept;

} // namespace quorvel

// BoardWatch: keeps track of whether the board is still where it was calibrated, so that no
// replayed move is clicked where no board is and road 2 reads nothing while the board is
// away (the page scrolled, the browser moved or resized, a tab switched, a window over it).
//
// The watch trusts a rectangle once the board has been seen there: by "Find", a "Set" whose
// corners found the board, the follow search, the capture worker or a replay's own look.
// Before each replayed move's first input the rectangle is looked at (the sixteen rows
// ReadBoardPresence reads); when a trusted board is gone, no input is made, the move is kept
// and the board marked lost. A rectangle with no verdict yet (a preset, corners set while the
// page was elsewhere) whose rows do not show its colours is looked at once more, whole, by
// the board finder (flat or textured, any theme): a board there is clicked as set, no board
// there is treated as a board gone. The capture worker marks a trusted board lost when it has
// read no board there for a second. A rectangle too small for a board (under 8 px a square)
// or not wholly on the virtual screen is no board at all: nothing is ever clicked there. The
// dialog's tick then searches the screen (ui/FollowBoard.h) and, when the board is found again,
// clears the mark and replays a kept move that is recent enough.
//
// Threads: any. The state is one small lock of its own, held only for a copy of a few
// fields, never across a capture or input; the replay's check runs under the replay input
// lock (eboard/PromotionPicker.h), which serialises the one cached capture surface.
#pragma once

#include "board/BoardPresence.h"
#include "common/BoardPlacement.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quorvel {

using WatchClock = std::chrono::steady_clock;

// The board rectangle and colours a verdict was made for.
using WatchedBoard = BoardPlacement;

// SharedState's rectangle and colours now, read whole (ReadBoardPlacement).
WatchedBoard CurrentWatchedBoard() noexcept;

// A replayed move that was not clicked because the board was away.
struct KeptMove {
    std::string Text; // the library's move text
    bool Turned = false;
    bool White = true;
    WatchClock::time_point At{};
};

// How long the worker must read no board before the board counts as gone.
inline constexpr std::chrono::milliseconds kBoardGoneAfter{1000};
// A kept move older than this when the board is found again is not replayed.
inline constexpr std::chrono::milliseconds kKeptMoveLife{3000};

// Before a replayed move's first input: true when the board is shown at its rectangle, or
// when the watch has nothing to go by. False: the board has left (or was never there); make
// no input. Copies sixteen rows of the rectangle; the first time a rectangle with no verdict
// fails them, the whole rectangle and a margin around it. Called under the replay input lock,
// with the placement the move's input will use (the one-argument-less form reads SharedState's).
bool BoardShownBeforeInput(const BoardPlacement& board) noexcept;
bool BoardShownBeforeInput() noexcept;

// A capture of the rectangle `board` read as `presence` (the capture worker's full copies).
void NoteBoardSeen(const WatchedBoard& board, const BoardPresence& presence,
                   WatchClock::time_point now) noexcept;

// The capture worker's read of `board` against its learned look: `textured` when the look is
// a textured board's (a flat one goes by its colours), `asLearned` when the read found it as
// learned (few squares off their look). While so, the replay clicks there as set, whatever
// the colours or the finder say: a picture's sheen hides it from both.
void NoteLookedBoard(const WatchedBoard& board, bool textured, bool asLearned) noexcept;

// True from the moment the board is found gone until it is found again.
bool BoardLost() noexcept;
// Lost, or missing from the worker's last copy of a rectangle where it was seen (the
// second before it counts as gone): what the screen shows there now is no board.
bool BoardAway() noexcept;
// The board shows at `board` (found again, or found by the user's own "Find" or "Set"): the
// mark is cleared and the rectangle trusted.
void BoardFoundAt(const WatchedBoard& board) noexcept;

// The user has set the board ("Set", "Find", a preset): what the watch knew of the old
// rectangle goes, and so does a kept move, which was meant for the board as it was.
void BoardSetByUser() noexcept;

void KeepMove(KeptMove move) noexcept;
std::optional<KeptMove> TakeKeptMove() noexcept;

// Squares under this many pixels are no board's: a rectangle narrower or shorter than eight
// of them (a first start's 0, 0, 0, 0, a damaged preset) is never clicked.
inline constexpr std::int32_t kSmallestUsableSquare = 8;
// The rectangle could hold a board: at least kSmallestUsableSquare pixels a square each way
// and wholly on the measured virtual screen (`screen`; an unmeasured one, Width or Height 0,
// holds nothing).
bool UsableBoardRect(const WatchedBoard& board, std::int32_t screenLeft, std::int32_t screenTop,
                     std::int32_t screenWidth, std::int32_t screenHeight) noexcept;
// UsableBoardRect for `board` (without one, SharedState's rectangle) on SharedState's virtual
// screen now.
bool BoardKnown(const BoardPlacement& board) noexcept;
bool BoardKnown() noexcept;

// Back to the start (tests, and a process that starts over).
void ResetBoardWatch() noexcept;
// The clock the watch reads; an empty function puts back the steady clock. For tests.
void SetWatchClock(std::function<WatchClock::time_point()> clock);
WatchClock::time_point WatchNow() noexcept;

} // namespace quorvel

// SharedState: the process-wide record through which the UI thread, the capture worker
// and the e-board library's callbacks exchange data. Every field has static storage
// duration. 32-bit fields and one-byte flags are atomics read and written whole with
// relaxed ordering; the screen's reading (AnalysisResult), the e-board's placement and
// DgtMoveText each have a small lock of their own, held for a copy only, so that neither a
// library callback nor the capture worker's publication waits for StateLock.
//
// This header is the record, its guarded rectangle and its reset; the kinds of its fields
// (Relaxed, SharedText, SharedPosition, SharedReading, UserMove) and the worker's block of
// pointers into it (CaptureParams) each have a header of their own, all included here.
#pragma once

#include "common/BoardPlacement.h"
#include "common/Colour.h"
#include "common/Square.h"
#include "platform/EboardLibrary.h"
#include "state/CalibrationStep.h"
#include "state/CaptureParams.h"
#include "state/CriticalSection.h"
#include "state/Relaxed.h"
#include "state/SharedPosition.h"
#include "state/SharedReading.h"
#include "state/SharedText.h"
#include "state/UserMove.h"

#include <cstdint>
#include <mutex>

namespace quorvel {

inline constexpr std::int32_t kTurnUnknown = 0;
inline constexpr std::int32_t kTurnUser = 1;
inline constexpr std::int32_t kTurnOpponent = 2;

// Colours are 0x00BBGGRR words (common/Colour.h).

struct SharedStateRecord {
    Relaxed<std::int32_t> XMin{0};
    Relaxed<std::int32_t> YMin{0};
    Relaxed<std::int32_t> XMax{0};
    Relaxed<std::int32_t> YMax{0};
    Relaxed<std::uint32_t> Color1{0}; // a Colour's word
    Relaxed<std::uint32_t> Color2{0};
    Relaxed<std::int32_t> PlayerSide{-1};
    Relaxed<std::int32_t> Analyze{0};
    Relaxed<std::int32_t> DragAndDrop{0};
    // Copy of the "Click the promotion picker" check box (0 or 1): after a replayed pawn
    // move reaches the last rank, the piece is chosen on the site's promotion picker.
    Relaxed<std::int32_t> ClickPromotionPicker{0};
    Relaxed<bool> MoveAnalysisEnabled{false};
    Relaxed<std::int32_t> PendingSkips{0};
    Relaxed<CalibrationStep> CalibrationState{CalibrationStep::Idle};
    Relaxed<void*> MouseHook{nullptr};
    // The virtual screen (all monitors together): its top-left pixel, negative where a
    // monitor lies left of or above the primary one, and its size. Absolute mouse
    // coordinates are normalised over it; the dialog measures it at start and again on
    // every change of the desktop. A replay that races such a change may mix the old and
    // the new values once (the board rectangle's edges are read whole: ReadBoardRect).
    Relaxed<std::int32_t> ScreenLeft{0};
    Relaxed<std::int32_t> ScreenTop{0};
    Relaxed<std::int32_t> ScreenWidth{0};
    Relaxed<std::int32_t> ScreenHeight{0};
    Relaxed<bool> BoardReady{false};
    // Set by start-up when dgtebdll64.dll could not be loaded: the status line then says
    // what is missing instead of "Initializing ..." (which would never end).
    Relaxed<bool> EboardLibraryMissing{false};
    SharedPosition BoardSquares; // all 0 until the e-board reports a position
    // UserMove::Pack of the user's last e-board move, written by the move callbacks.
    Relaxed<std::uint32_t> LastUserMove{0};
    // Moves on as each new game starts ("Stop", a side chosen, the starting position
    // reported); what the dispatch remembers belongs to one game.
    Relaxed<std::uint32_t> GameNumber{0};
    // Whose move it is, as far as the moves that crossed tell (kTurnUnknown, kTurnUser,
    // kTurnOpponent): the user's move reported by the e-board (or seen on the screen first)
    // gives the opponent the move, a move handed over gives it to the user, a new game
    // makes it unknown. The capture worker paces itself by it; nothing decides a move by it.
    Relaxed<std::int32_t> Turn{0};
    SharedText DgtMoveText;
    // The screen's reading as the capture worker publishes it: the newest read, the newest
    // settled one and its count, written and read whole.
    SharedReading AnalysisResult;

    // Set once the user has closed the program: every library callback returns at once.
    Relaxed<bool> ProcessEnding{false};

    // Held by WriteBoardRect, ReadBoardRect and ReadBoardPlacement for the four edges and the
    // two colours only, never across a call.
    std::mutex RectMutex;

    // E-board entry-point slots: filled before the dialog runs, null when missing.
    Relaxed<DgtShowDialogFn> _DGTDLL_ShowDialog{nullptr};
    Relaxed<DgtHideDialogFn> _DGTDLL_HideDialog{nullptr};
    Relaxed<DgtDisplayClockMessageFn> _DGTDLL_DisplayClockMessage{nullptr};
    Relaxed<DgtUseSanFn> _DGTDLL_UseSAN{nullptr};
    Relaxed<DgtPlayMoveFn> _DGTDLL_PlayWhiteMove{nullptr};
    Relaxed<DgtPlayMoveFn> _DGTDLL_PlayBlackMove{nullptr};
};

// Never destroyed: the library may call back while the process runs its exit.
extern SharedStateRecord& SharedState;

// The board rectangle as one whole. Its four edges are separate fields; written through
// WriteBoardRect (UI thread) and read through ReadBoardRect (any thread), a reader never
// mixes the edges of two rectangles: a replayed move on the library's thread that races a
// preset, "Find" or a board found again clicks on one board or the other, never between.
BoardRect ReadBoardRect() noexcept;
// The rectangle and the two colours, read together under the same guard: a move replayed
// takes one of these for all its input, so its clicks never land on two boards.
BoardPlacement ReadBoardPlacement() noexcept;
// `write` sets any of the four edges (and the colours that go with them) in SharedState;
// one writer at a time (the UI thread). The program writes through PlaceBoard
// (board/PlaceBoard.h), which tells the board watch too.
template <class Write> void WriteBoardRect(Write&& write) noexcept;

// Puts every field back to its start value. For tests; the program never calls it.
void ResetSharedState();

// The rectangle and colours `params` points at (SharedState's, as MakeCaptureParams points
// them), read together under the guard ReadBoardPlacement reads under.
BoardPlacement ReadBoardPlacement(const CaptureParams& params) noexcept;

template <class Write> void WriteBoardRect(Write&& write) noexcept {
    std::lock_guard<std::mutex> guard(SharedState.RectMutex);
    write();
}

} // namespace quorvel

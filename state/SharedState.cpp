/*
 * Gives the process-wide record its storage and the functions that read the board's placement from
 * it as one whole. Both placement readers copy the edges and colours under RectMutex, the lock
 * WriteBoardRect holds while it writes, and the rectangle alone is cut from such a copy. The reset
 * takes no such lock.
 */
#include "state/SharedState.h"

namespace quorvel {

namespace {
// Built as any static object is, never destroyed.
union LastingRecord {
    SharedStateRecord Record;
    LastingRecord() : Record() {}
    // A union does not destroy its members by itself, so this empty body leaves the record's
    // mutexes and texts usable during process exit.
    ~LastingRecord() {}
};
LastingRecord Storage;
} // namespace

// The reference is bound before any code runs; the record is built as other statics are.
SharedStateRecord& SharedState = Storage.Record;

// The mutexes make the record unassignable, so each field is reset by hand and a new one must be
// added here. Call it only while no other thread uses the record: a concurrent reader could see
// old and new edges mixed.
void ResetSharedState() {
    SharedStateRecord& s = SharedState;
    s.XMin = 0;
    s.YMin = 0;
    s.XMax = 0;
    s.YMax = 0;
    s.Color1 = 0;
    s.Color2 = 0;
    s.PlayerSide = -1;
    s.Analyze = 0;
    s.DragAndDrop = 0;
    s.ClickPromotionPicker = 0;
    s.MoveAnalysisEnabled = false;
    s.PendingSkips = 0;
    s.CalibrationState = CalibrationStep::Idle;
    s.MouseHook = nullptr;
    s.ScreenLeft = 0;
    s.ScreenTop = 0;
    s.ScreenWidth = 0;
    s.ScreenHeight = 0;
    s.BoardReady = false;
    s.EboardLibraryMissing = false;
    s.BoardSquares.Change([](SharedPosition::Squares& squares) { squares.fill(0); });
    s.LastUserMove = 0;
    s.GameNumber = 0;
    s.Turn = kTurnUnknown;
    s.DgtMoveText.Set(std::u16string());
    s.AnalysisResult.Reset();
    s.ProcessEnding = false;
    s._DGTDLL_ShowDialog = nullptr;
    s._DGTDLL_HideDialog = nullptr;
    s._DGTDLL_DisplayClockMessage = nullptr;
    s._DGTDLL_UseSAN = nullptr;
    s._DGTDLL_PlayWhiteMove = nullptr;
    s._DGTDLL_PlayBlackMove = nullptr;
}

BoardPlacement ReadBoardPlacement() noexcept {
    const SharedStateRecord& s = SharedState;
    std::lock_guard<std::mutex> guard(SharedState.RectMutex);
    return BoardPlacement{s.XMin, s.YMin, s.XMax, s.YMax, s.Color1, s.Color2};
}

// The guard is SharedState's own, so it protects the copy only when the pointers lead into that
// record.
BoardPlacement ReadBoardPlacement(const CaptureParams& p) noexcept {
    std::lock_guard<std::mutex> guard(SharedState.RectMutex);
    return BoardPlacement{*p.XMin, *p.YMin, *p.XMax, *p.YMax, *p.Color1, *p.Color2};
}

BoardRect ReadBoardRect() noexcept {
    return ReadBoardPlacement().Rect();
}

} // namespace quorvel

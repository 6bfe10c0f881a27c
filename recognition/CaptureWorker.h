// The capture worker: the thread that reads the screen board. While "Move Analysis" is on
// and a side is chosen it copies the board rectangle from the screen into a surface made
// once (as large as the virtual screen), runs the recogniser on the copy straight from
// memory and publishes what it read as one ScreenReading (the lit, unsure and occupied
// squares, the placement, the recogniser's text) in SharedState.AnalysisResult
// (state/SharedReading.h): the dispatch chooses the move among the squares.
//
// A still board costs almost nothing: before the full copy, the eight pixel rows through
// the square centres are copied and compared with the last pass's; while they and the
// pass's parameters are unchanged the last result stands and is published again, and the
// worker checks less often. Any move changes a highlighted square's centre row.
// How often it checks a still board depends on whose move it is (SharedState.Turn): while
// the opponent is to move (or nobody knows) every few milliseconds, so that a reply is read
// in its first frame; while the user is to move, and the board has been still for a while,
// a few times a second, which the board watch's one second still allows. A board the
// watch does not see keeps the middle pace.
//
// Each full copy is also read for the board itself (board/BoardPresence.h) and the verdict
// handed to the board watch, which marks the board gone after a second without it.
//
// The worker also settles results itself: a result whose lit squares the next capture (or
// an unchanged picture) confirms is published as the settled reading with a new count, so
// the dialog, woken through the block's SettledNotice, can hand a move over within tens of
// milliseconds instead of two 100 ms ticks. A capture whose lit squares differ from the
// capture's before it is published so too at once, marked as a first frame
// (SettledFirstFrame): the dispatch hands it over only where the e-board's position admits
// no other reading of it (eboard/FirstFrame.h), and the confirming capture follows anyway.
// Textured boards (marble, wood) are read against each square's own plain look as well as
// the two colours: the worker learns it from the first full copy after the rectangle, the
// side or the colours change, and refreshes one square of it per read (PlainLook.h); it
// lives in memory only.
// While the diagnostic window is open (DiagnosticTap), each board the worker reads is also
// copied for it (a still board once, as the window opens); closed, that costs one relaxed
// read per pass.
// Each full copy is also read for its whole placement (ScreenPieces.h), which travels in the
// squares; a piece sliding leaves the placement changing, so it settles once it stands.
// While a site animates a move the squares are already highlighted; the text may still
// change as the piece slides, which the dispatch's position reading does not depend on.
//
// Threads: the worker is one of the program's four threads beside the UI thread (the others:
// the e-board library's call thread, eboard/EboardCalls.h; the promotion picker's clicker,
// eboard/PromotionPicker.h; the mouse hook's thread, platform/win32/Win32MouseHook.h), and
// the only one that reads the screen. It shares SharedState with the UI thread (the
// snapshot under StateLock, the reading through its own lock) and with the library's
// thread (the e-board's placement, whose move it is). The main dialog starts the worker
// once, at the end of its start, and owns the returned handle; destroying the handle asks
// the thread to stop and joins it, which takes at most one pass (the pauses wake at once).
// The parameter block, and with it a share of StateLock, belongs to the worker, so nothing
// it touches is gone before it has stopped. CaptureWorker itself (one pass at a time) is
// used by that one thread, or by a test.
#pragma once

#include "board/BoardPresence.h"
#include "board/BoardWatch.h"
#include "platform/ScreenCapture.h"
#include "recognition/PlainLook.h"
#include "recognition/ScreenPieces.h"
#include "state/ScreenReading.h"
#include "state/SharedState.h"

#include <functional>
#include <memory>

namespace quorvel {

// How the worker paces itself. The defaults are the program's; FullEveryPass with 10 ms
// pauses is a plain capture-everything pace, for comparison runs.
struct CaptureWorkerPace {
    bool FullEveryPass = false;
    int PauseAfterChange = 10;  // ms, after a pass that read a changed board
    int PauseWhenStill = 8;     // ms, after a pass that found the rows unchanged
    int PauseUserToMove = 200;  // ms, the same while the user is to move and the board stays
    int StillPassesFirst = 100; // unchanged passes after a change before PauseUserToMove
    int PauseBoardUnseen = 30;  // ms, unchanged, while the rectangle shows no board
    int PauseAnalysisOff = 500; // ms
};

class CaptureWorker {
  public:
    enum class Pass {
        AnalysisOff,   // "Move Analysis" is off: nothing captured
        NoSide,        // no side chosen: nothing captured
        Published,     // the board was copied and read; its result published
        Unchanged,     // the centre rows and parameters are as before: the last result again
        CaptureFailed, // the screen could not be copied: nothing published
    };

    using Pace = CaptureWorkerPace;

    // Makes the surfaces (the virtual screen's size, and eight one-row ones) through
    // `capture`.
    CaptureWorker(std::unique_ptr<CaptureParams> params, ScreenCapture& capture,
                  Pace pace = Pace{});

    // One pass: the gates, the snapshot, the change check, the copy, the recogniser and the
    // publication.
    Pass RunPass();
    // How long the thread waits after a pass.
    int PauseAfter(Pass pass) const noexcept;

    const CaptureParams& Params() const noexcept { return *Block; }

  private:
    struct Snapshot {
        std::int32_t XMin = 0, YMin = 0, XMax = 0, YMax = 0, Side = -1;
        Colour Colour1 = 0, Colour2 = 0;
        bool operator==(const Snapshot& o) const noexcept {
            return XMin == o.XMin && YMin == o.YMin && XMax == o.XMax && YMax == o.YMax &&
                   Side == o.Side && Colour1 == o.Colour1 && Colour2 == o.Colour2;
        }
    };
    static WatchedBoard Watched(const Snapshot& s) noexcept {
        return WatchedBoard{s.XMin, s.YMin, s.XMax, s.YMax, s.Colour1, s.Colour2};
    }
    // A fingerprint of the centre rows; false when a row could not be copied.
    bool CentreRows(const Snapshot& s, std::uint64_t& fingerprint);
    // Publishes the reading; a confirmed one that differs from the last settled one is
    // settled too, and the dialog is told. An unconfirmed reading whose lit squares are new
    // is settled as a first frame.
    void Publish(const ScreenReading& reading, bool confirmed, bool firstFrame = false);
    bool UserToMove() const noexcept;

    std::unique_ptr<CaptureParams> Block;
    Pace Pacing;
    std::unique_ptr<CaptureSurface> Surface;
    std::unique_ptr<CaptureSurface> Rows[8];
    // What the last full read saw.
    bool HaveLast = false;
    Snapshot LastSnapshot;
    std::uint64_t LastFingerprint = 0;
    ScreenReading Last;
    BoardPresence LastPresence; // what the last full copy showed of the board
    ScreenReading LastSettled;
    bool LastSettledValid = false;
    bool LastSettledConfirmed = false;
    int StillPasses = 0; // unchanged passes since the last read of a changed board
    // The board's plain look, learned from the first full copy of each snapshot (a board
    // calibrated, found, or chosen from a preset) and refreshed a square per read.
    PlainLook Look;
    bool HaveLook = false;
    Snapshot LookSnapshot;
    bool LookChanged = false; // the last read's refresh learned a square it read lit
    // The screen's pieces, learned where the capture shows the e-board's placement; forgotten
    // with the plain look.
    ScreenPieces Pieces;
};

// The pace the program runs at; RunCaptureWorker uses it. Set before the dialog starts.
void SetCaptureWorkerPace(const CaptureWorker::Pace& pace);

// A running worker; destroying it stops and joins the thread.
class CaptureWorkerHandle {
  public:
    virtual ~CaptureWorkerHandle() = default;
};

// Starts the worker thread over the installed screen capture.
std::unique_ptr<CaptureWorkerHandle> RunCaptureWorker(std::unique_ptr<CaptureParams> params);

// The seam through which the main dialog starts the worker: tests replace it. Set on the UI
// thread before the dialog runs; not synchronised. An empty function puts back
// RunCaptureWorker.
using CaptureWorkerStart =
    std::function<std::unique_ptr<CaptureWorkerHandle>(std::unique_ptr<CaptureParams> params)>;
void SetCaptureWorkerStart(CaptureWorkerStart start);
std::unique_ptr<CaptureWorkerHandle> StartCaptureWorker(std::unique_ptr<CaptureParams> params);

} // namespace quorvel

// The capture worker: the one background thread of the program. While "Move Analysis" is on
// and a side is chosen it copies the board rectangle from the screen into a surface made
// once (as large as the virtual screen), runs the recogniser on the copy straight from
// memory and publishes the result text as AnalysisResult under StateLock.
//
// Threads: the main dialog starts the worker once, at the end of its start, and owns the
// returned handle; destroying the handle asks the thread to stop and joins it, which takes
// at most one pass (the pauses wake at once). The parameter block, and with it a share of
// StateLock, belongs to the worker, so nothing it touches is gone before it has stopped.
// CaptureWorker itself (one pass at a time) is used by that one thread, or by a test.
#pragma once

#include "platform/ScreenCapture.h"
#include "state/SharedState.h"

#include <functional>
#include <memory>

namespace quorvel {

class CaptureWorker {
  public:
    enum class Pass {
        AnalysisOff,   // "Move Analysis" is off: nothing captured
        NoSide,        // no side chosen: nothing captured
        Published,     // a result was published
        CaptureFailed, // the screen could not be copied: nothing published
    };

    // Makes the surface of the virtual screen's size through `capture`.
    CaptureWorker(std::unique_ptr<CaptureParams> params, ScreenCapture& capture);

    // One pass: the gates, the snapshot, the copy, the recogniser and the publication.
    Pass RunPass();
    // How long the thread waits after a pass: 500 ms while analysis is off, else 10 ms.
    static int PauseAfter(Pass pass) noexcept;

    const CaptureParams& Params() const noexcept { return *Block; }

  private:
    std::unique_ptr<CaptureParams> Block;
    std::unique_ptr<CaptureSurface> Surface;
};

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

#include "recognition/CaptureWorker.h"

#include "platform/Platform.h"
#include "recognition/BoardAnalysis.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace quorvel {

CaptureWorker::CaptureWorker(std::unique_ptr<CaptureParams> params, ScreenCapture& capture)
    : Block(std::move(params)) {
    const ScreenRect screen = capture.VirtualScreen();
    Surface = capture.CreateSurface(screen.Width, screen.Height);
}

CaptureWorker::Pass CaptureWorker::RunPass() {
    CaptureParams& p = *Block;
    if (!*p.MoveAnalysisEnabled)
        return Pass::AnalysisOff;
    // Taken as unsigned: only 0 and 1 pass.
    if (static_cast<std::uint32_t>(static_cast<std::int32_t>(*p.PlayerSide)) > 1u)
        return Pass::NoSide;

    std::int32_t xMin, yMin, xMax, yMax, side;
    Colour colour1, colour2;
    {
        CSingleLock lock(*p.StateLock);
        xMin = *p.XMin;
        yMin = *p.YMin;
        xMax = *p.XMax;
        yMax = *p.YMax;
        side = *p.PlayerSide;
        colour1 = *p.Color1;
        colour2 = *p.Color2;
    }
    const std::int32_t width = xMax - xMin;
    const std::int32_t height = yMax - yMin;

    std::u16string result;
    ImageView view;
    if (width > 0 && height > 0) {
        // A failed copy leaves the surface holding an older picture: publish nothing rather
        // than a reading of the past.
        if (Surface == nullptr || !Surface->CopyFromScreen(xMin, yMin, width, height))
            return Pass::CaptureFailed;
        view = Surface->Pixels();
        // Only the copied part; beyond it (a rectangle larger than the screen) reads white.
        view.Width = std::min(view.Width, width);
        view.Height = std::min(view.Height, height);
    }
    AnalyzeBoardImage(ImagePixelReader(view), width, height, result, side, colour1, colour2);

    CSingleLock lock(*p.StateLock);
    *p.AnalysisResult = result;
    return Pass::Published;
}

int CaptureWorker::PauseAfter(Pass pass) noexcept {
    return pass == Pass::AnalysisOff ? 500 : 10;
}

namespace {

class CaptureWorkerThread final : public CaptureWorkerHandle {
  public:
    explicit CaptureWorkerThread(std::unique_ptr<CaptureParams> params)
        : Thread([this, block = std::move(params)]() mutable { Run(std::move(block)); }) {}
    ~CaptureWorkerThread() override {
        {
            std::lock_guard<std::mutex> guard(Mutex);
            StopRequested = true;
        }
        Wake.notify_all();
        if (Thread.joinable())
            Thread.join();
    }
    CaptureWorkerThread(const CaptureWorkerThread&) = delete;
    CaptureWorkerThread& operator=(const CaptureWorkerThread&) = delete;

  private:
    void Run(std::unique_ptr<CaptureParams> params) noexcept {
        try {
            CaptureWorker worker(std::move(params), Capture());
            std::unique_lock<std::mutex> guard(Mutex);
            while (!StopRequested) {
                guard.unlock();
                const CaptureWorker::Pass pass = worker.RunPass();
                guard.lock();
                Wake.wait_for(guard, std::chrono::milliseconds(CaptureWorker::PauseAfter(pass)),
                              [this] { return StopRequested; });
            }
        } catch (...) {
            // The worker ends; the dialog goes on without screen moves.
        }
    }

    std::mutex Mutex;
    std::condition_variable Wake;
    bool StopRequested = false;
    std::thread Thread; // last: starts once everything above exists
};

CaptureWorkerStart& CurrentStart() {
    static CaptureWorkerStart start = RunCaptureWorker;
    return start;
}

} // namespace

std::unique_ptr<CaptureWorkerHandle> RunCaptureWorker(std::unique_ptr<CaptureParams> params) {
    return std::make_unique<CaptureWorkerThread>(std::move(params));
}

void SetCaptureWorkerStart(CaptureWorkerStart start) {
    CurrentStart() = start ? std::move(start) : CaptureWorkerStart(RunCaptureWorker);
}

std::unique_ptr<CaptureWorkerHandle> StartCaptureWorker(std::unique_ptr<CaptureParams> params) {
    return CurrentStart()(std::move(params));
}

} // namespace quorvel

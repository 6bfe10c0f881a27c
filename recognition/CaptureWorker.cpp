#include "recognition/CaptureWorker.h"

#include <utility>

namespace quorvel {

namespace {

// The capture worker thread comes later; until then the block is simply dropped.
void DefaultCaptureWorkerStart(std::unique_ptr<CaptureParams>) {}

CaptureWorkerStart& CurrentStart() {
    static CaptureWorkerStart start = DefaultCaptureWorkerStart;
    return start;
}

} // namespace

void SetCaptureWorkerStart(CaptureWorkerStart start) {
    CurrentStart() = start ? std::move(start) : CaptureWorkerStart(DefaultCaptureWorkerStart);
}

void StartCaptureWorker(std::unique_ptr<CaptureParams> params) {
    CurrentStart()(std::move(params));
}

} // namespace quorvel

// The seam through which the main dialog starts the capture worker at the end of its
// start. The starter takes ownership of the parameter block and keeps it for as long as
// the worker runs. Set on the UI thread before the dialog runs; not synchronised.
#pragma once

#include "state/SharedState.h"

#include <functional>
#include <memory>

namespace quorvel {

using CaptureWorkerStart = std::function<void(std::unique_ptr<CaptureParams> params)>;

// An empty function puts back the default.
void SetCaptureWorkerStart(CaptureWorkerStart start);
void StartCaptureWorker(std::unique_ptr<CaptureParams> params);

} // namespace quorvel

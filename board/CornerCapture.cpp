#include "board/CornerCapture.h"

#include "state/SharedState.h"
#include "framework/Wnd.h"

namespace quorvel {

void StartCalibration(CWnd& dialog) {
    dialog.ShowMessage(kCalibrationPrompt, u"Quorvel", MbIconInformation);
    // Posted, not sent: the dialog minimises once its loop runs again.
    dialog.Post(WmSysCommand, ScMinimize, 0);
    SharedState.CalibrationState = 0;
}

void CornerHookProc(int code, std::uintptr_t message, std::int32_t x, std::int32_t y) noexcept {
    if (code < 0 || message != WmLButtonDown)
        return;
    const std::int32_t state = SharedState.CalibrationState;
    if (state == 0) {
        SharedState.XMin = x;
        SharedState.YMin = y;
        SharedState.CalibrationState = 1;
    } else if (state == 2) {
        SharedState.XMax = x;
        SharedState.YMax = y;
        SharedState.CalibrationState = 3;
    }
}

} // namespace quorvel

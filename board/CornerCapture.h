// Corner capture of the board calibration: "Set" asks the user for the two corners and
// minimises the dialog; the low-level mouse hook takes the next two left presses as the
// top-left and the bottom-right corner. Both run on the UI thread (the hook is called on
// the thread that installed it); CornerHookProc never throws and never swallows an event.
#pragma once

#include <cstdint>

namespace quorvel {

class CWnd;

inline constexpr char16_t kCalibrationPrompt[] =
    u"Click on the top left and the bottom right corner of the chess board on the screen ( "
    u"after closing this dialog ).";

// Shows the instructions, posts a minimise request to the dialog, then waits for the
// first corner (CalibrationState 0).
void StartCalibration(CWnd& dialog);

// In state 0 or 2 a left press (code >= 0) is taken as the next corner.
void CornerHookProc(int code, std::uintptr_t message, std::int32_t x, std::int32_t y) noexcept;

} // namespace quorvel

// The board calibration: "Set" asks the user for the two corners and minimises the dialog;
// the low-level mouse hook takes the next two left presses as the top-left and the
// bottom-right corner; after the second one the tick runs RefineBoardRect, which captures
// the clicked area and moves the rectangle onto the board's true edges. All of it runs on
// the UI thread (the hook is called on the thread that installed it); CornerHookProc never
// throws and never swallows an event.
#pragma once

#include "board/BoardRefine.h"
#include "common/BoardPlacement.h"

#include <cstdint>
#include <string>

namespace quorvel {

class CWnd;

inline constexpr char16_t kCalibrationPrompt[] =
    u"Click on the top left and the bottom right corner of the chess board on the screen ( "
    u"after closing this dialog ).";

// Shows the instructions, posts a minimise request to the dialog, then waits for the
// first corner (CalibrationStep::WaitingForTopLeft).
void StartCalibration(CWnd& dialog);

// While a corner is awaited (WaitingForTopLeft, WaitingForBottomRight) a left press
// (code >= 0) is taken as that corner.
void CornerHookProc(int code, std::uintptr_t message, std::int32_t x, std::int32_t y) noexcept;

struct CalibrationOutcome {
    BoardRefinement Refinement;
    bool Captured = false; // false: the screen could not be read; the corners stay as clicked
    // Whether the refined colours are to be taken: only when the board was found on both
    // axes; otherwise the colours in use are kept.
    bool ColoursFound = false;
    BoardPlacement Placement{}; // SharedState's placement as the calibration left it
};

// Captures the rectangle between the clicked corners (SharedState's edges, in any order)
// from the screen, refines it and writes the corners back to SharedState, with both colours
// when the board was found (PlaceBoard: the watch forgets the old rectangle's verdicts, and
// trusts the new one when the board was found). The capture lives for this call only.
CalibrationOutcome RefineBoardRect();

// What the status line says about a calibration.
std::u16string CalibrationStatusText(const CalibrationOutcome& outcome);

} // namespace quorvel

/*
 * Turns two mouse presses into a stored board rectangle. StartCalibration puts
 * SharedState.CalibrationState into its first waiting step, and CornerHookProc stores one corner
 * for an awaited press and advances the step. Once both corners are in, RefineBoardRect reads them
 * back from SharedState, captures the area between them and stores the refined rectangle.
 * CalibrationStatusText needs only the outcome that call returns.
 */
#include "board/CornerCapture.h"

#include "board/PlaceBoard.h"
#include "state/SharedState.h"
#include "framework/Wnd.h"
#include "platform/Platform.h"
#include "platform/ScreenCapture.h"

namespace quorvel {

void StartCalibration(CWnd& dialog) {
    dialog.ShowMessage(kCalibrationPrompt, u"Quorvel", MbIconInformation);
    // Posted, not sent: the dialog minimises once its loop runs again.
    dialog.Post(WmSysCommand, ScMinimize, 0);
    // Set after the prompt call has returned: set earlier, a press that dismisses the prompt could
    // be taken as the top-left corner.
    SharedState.CalibrationState = CalibrationStep::WaitingForTopLeft;
}

void CornerHookProc(int code, std::uintptr_t message, std::int32_t x, std::int32_t y) noexcept {
    // A negative code is one that a Windows hook procedure must not process.
    if (code < 0 || message != WmLButtonDown)
        return;
    const CalibrationStep state = SharedState.CalibrationState;
    if (state == CalibrationStep::WaitingForTopLeft) {
        // Only this corner's two fields are filled, so the part named in the call has to match
        // them: with a wider part the default values would go over the other edges.
        BoardPlacement corner;
        corner.XMin = x;
        corner.YMin = y;
        PlaceBoard(corner, PlacementParts::TopLeft, WatchNews::Nothing);
        // Further presses are ignored in this step; the second corner counts only once the step
        // reads WaitingForBottomRight.
        SharedState.CalibrationState = CalibrationStep::TopLeftTaken;
    } else if (state == CalibrationStep::WaitingForBottomRight) {
        BoardPlacement corner;
        corner.XMax = x;
        corner.YMax = y;
        PlaceBoard(corner, PlacementParts::BottomRight, WatchNews::Nothing);
        SharedState.CalibrationState = CalibrationStep::BottomRightTaken;
    }
}

CalibrationOutcome RefineBoardRect() {
    CalibrationOutcome outcome;
    const BoardRect clicked = ReadBoardRect();
    std::int32_t xMin = clicked.XMin;
    std::int32_t yMin = clicked.YMin;
    std::int32_t xMax = clicked.XMax;
    std::int32_t yMax = clicked.YMax;
    // Ordered before the subtraction so that the size is not negative: presses at 500, 400 and
    // then 100, 80 give a capture of 400 by 320 from 100, 80.
    OrderCorners(xMin, yMin, xMax, yMax);
    const std::int32_t width = xMax - xMin;
    const std::int32_t height = yMax - yMin;

    ImageView view;
    // Declared outside the branch because the view refers to the surface's pixels, which must live
    // until RefineBoard has read them.
    std::unique_ptr<CaptureSurface> surface;
    if (width > 0 && height > 0 && width <= kMaxRefineExtent && height <= kMaxRefineExtent) {
        surface = Capture().CreateSurface(width, height);
        outcome.Captured = surface != nullptr && surface->CopyFromScreen(xMin, yMin, width, height);
        if (outcome.Captured)
            view = surface->Pixels();
    }
    // Without a picture every read is "unreadable": nothing is found and nothing moves.
    outcome.Refinement = RefineBoard(ImagePixelReader(view), xMin, yMin, xMax, yMax);
    const BoardRefinement& r = outcome.Refinement;
    outcome.ColoursFound = outcome.Captured && r.Status == RefineStatus::BoardFound;
    // The colours in use are kept unless the board was found; the watch learns the board is
    // there only then (the corners' picture showed it).
    outcome.Placement =
        PlaceBoard(BoardPlacement{r.XMin, r.YMin, r.XMax, r.YMax, r.Color1, r.Color2},
                   outcome.ColoursFound ? PlacementParts::All : PlacementParts::Rect,
                   outcome.ColoursFound ? WatchNews::SetAndSeen : WatchNews::SetByUser);
    return outcome;
}

std::u16string CalibrationStatusText(const CalibrationOutcome& outcome) {
    // A rectangle with no extent or too large a one is not captured either, so Captured alone
    // would blame the screen for badly placed corners. The two size statuses go on to their own
    // texts.
    if (!outcome.Captured && outcome.Refinement.Status != RefineStatus::TooSmall &&
        outcome.Refinement.Status != RefineStatus::TooLarge)
        return u"Screen not readable: corners kept as clicked.";
    switch (outcome.Refinement.Status) {
    case RefineStatus::BoardFound:
        return u"Board found.";
    case RefineStatus::PartlyFound:
        return outcome.Refinement.Horizontal == AxisFix::Kept
                   ? u"Only top and bottom found: sides as clicked."
                   : u"Only the sides found: top, bottom as clicked.";
    case RefineStatus::NotFound:
        return u"No board between the corners: kept as clicked.";
    case RefineStatus::TooSmall:
        return u"Corners too close: click top left, bottom right.";
    case RefineStatus::TooLarge:
        return u"The corners are too far apart: kept as clicked.";
    }
    return {};
}

} // namespace quorvel

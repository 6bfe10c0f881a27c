#include "ui/FindBoardCommand.h"

#include "board/FindBoard.h"
#include "ui/PellwickDlg.h"

namespace quorvel {

void FindBoardFromDialog(CPellwickDlg& dialog) {
    CWaitCursor wait;
    // A corner capture still waiting for its clicks gives way: the board found replaces
    // it, and the dialog that the capture minimised comes back.
    if (SharedState.CalibrationState != CalibrationStep::Idle) {
        SharedState.CalibrationState = CalibrationStep::Idle;
        dialog.Post(WmSysCommand, ScRestore, 0);
    }
    ScreenRect own;
    WindowRect window;
    if (dialog.GetWindowRect(window))
        own = ScreenRect{window.Left, window.Top, window.Right - window.Left,
                         window.Bottom - window.Top};
    const BoardSearchOutcome outcome = SearchScreenForBoard(own);
    if (const std::optional<BoardPlacement> found = ApplyFoundBoard(outcome))
        dialog.ShowPlacement(*found, PlacementParts::All);
    dialog.ShowStatusNote(BoardSearchStatusText(outcome));
    dialog.UpdateData(false);
}

} // namespace quorvel

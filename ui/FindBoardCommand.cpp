#include "ui/FindBoardCommand.h"

#include "board/BoardWatch.h"
#include "board/FindBoard.h"
#include "ui/PellwickDlg.h"

namespace quorvel {

void FindBoardFromDialog(CPellwickDlg& dialog) {
    CWaitCursor wait;
    // A corner capture still waiting for its clicks gives way: the board found replaces
    // it, and the dialog that the capture minimised comes back.
    if (SharedState.CalibrationState != -1) {
        SharedState.CalibrationState = -1;
        dialog.Post(WmSysCommand, ScRestore, 0);
    }
    ScreenRect own;
    WindowRect window;
    if (dialog.GetWindowRect(window))
        own = ScreenRect{window.Left, window.Top, window.Right - window.Left,
                         window.Bottom - window.Top};
    const BoardSearchOutcome outcome = SearchScreenForBoard(own);
    {
        CSingleLock lock(*dialog.StateLock);
        if (ApplyFoundBoard(outcome)) {
            dialog.DlgXMin = SharedState.XMin;
            dialog.DlgXMax = SharedState.XMax;
            dialog.DlgYMin = SharedState.YMin;
            dialog.DlgYMax = SharedState.YMax;
            dialog.DlgColor1 = SharedState.Color1;
            dialog.DlgColor2 = SharedState.Color2;
            BoardSetByUser();
            // Just seen there: a move made before the page moves on is looked at against it.
            BoardFoundAt(CurrentWatchedBoard());
        }
    }
    dialog.ShowStatusNote(BoardSearchStatusText(outcome));
    dialog.UpdateData(false);
}

} // namespace quorvel

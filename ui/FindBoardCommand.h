// "Find" of the main dialog (button 1030 and its system menu item): the board is located on
// the whole screen (board/FindBoard.h), the dialog's own window left out, and taken as a
// calibration takes it: SharedState's edges and colours under StateLock, the dialog's
// copies and controls, so that "Save" keeps it in the preset. The status line says what was
// found for a few seconds; where no board or two of one size were found nothing changes.
// UI thread only, like every handler of the dialog.
#pragma once

namespace quorvel {

class CPellwickDlg;

void FindBoardFromDialog(CPellwickDlg& dialog);

} // namespace quorvel

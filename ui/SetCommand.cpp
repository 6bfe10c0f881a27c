#include "ui/SetCommand.h"

#include "board/CornerCapture.h"
#include "ui/PellwickDlg.h"

namespace quorvel {

void SetBoardFromDialog(CPellwickDlg& dialog) {
    // A "Set" pressed again while the corners are awaited keeps the place from before the
    // first one: the edges may already hold a corner clicked since.
    if (SharedState.CalibrationState == -1)
        dialog.PlaceBeforeSet = ReadBoardRect();
    StartCalibration(dialog);
    // Held only after the instructions box: there Escape closes the box, as in any box.
    if (!dialog.SetCancelKeyHeld)
        dialog.SetCancelKeyHeld =
            Backend().RegisterHotKey(dialog.GetSafeHwnd(), kCancelSetHotKey, VkEscape);
}

void CancelSetFromDialog(CPellwickDlg& dialog) {
    const std::int32_t state = SharedState.CalibrationState;
    // 3: both corners are in and the next tick refines them; -1: no wait.
    if (state != 0 && state != 1 && state != 2) {
        ReleaseSetCancelKey(dialog);
        return;
    }
    const BoardRect before = dialog.PlaceBeforeSet;
    SharedState.CalibrationState = -1;
    BoardPlacement place;
    place.XMin = before.XMin;
    place.YMin = before.YMin;
    place.XMax = before.XMax;
    place.YMax = before.YMax;
    dialog.SetBoardPlacement(place, PlacementParts::Rect, WatchNews::Nothing);
    ReleaseSetCancelKey(dialog);
    dialog.ShowStatusNote(kSetCancelledText);
    dialog.UpdateData(false);
    dialog.Post(WmSysCommand, ScRestore, 0);
}

void ReleaseSetCancelKey(CPellwickDlg& dialog) {
    if (!dialog.SetCancelKeyHeld)
        return;
    Backend().UnregisterHotKey(dialog.GetSafeHwnd(), kCancelSetHotKey);
    dialog.SetCancelKeyHeld = false;
}

bool CPellwickDlg::OnHotKey(int id) {
    if (id != kCancelSetHotKey)
        return false;
    CancelSetFromDialog(*this);
    return true;
}

} // namespace quorvel

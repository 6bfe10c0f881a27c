#include "ui/SetCommand.h"

#include "board/CornerCapture.h"
#include "ui/PellwickDlg.h"

namespace quorvel {

void SetBoardFromDialog(CPellwickDlg& dialog) {
    // A "Set" pressed again while the corners are awaited keeps the place from before the
    // first one: the edges may already hold a corner clicked since.
    if (SharedState.CalibrationState == CalibrationStep::Idle)
        dialog.PlaceBeforeSet = ReadBoardRect();
    StartCalibration(dialog);
    // Held only after the instructions box: there Escape closes the box, as in any box.
    if (!dialog.SetCancelKeyHeld)
        dialog.SetCancelKeyHeld =
            Backend().RegisterHotKey(dialog.GetSafeHwnd(), kCancelSetHotKey, VkEscape);
}

void CancelSetFromDialog(CPellwickDlg& dialog) {
    const CalibrationStep state = SharedState.CalibrationState;
    // Only while corners are awaited: with both in the next tick refines them; idle, no wait.
    if (state != CalibrationStep::WaitingForTopLeft && state != CalibrationStep::TopLeftTaken &&
        state != CalibrationStep::WaitingForBottomRight) {
        ReleaseSetCancelKey(dialog);
        return;
    }
    const BoardRect before = dialog.PlaceBeforeSet;
    SharedState.CalibrationState = CalibrationStep::Idle;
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

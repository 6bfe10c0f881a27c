// "Set" of the main dialog (button 1012): the corner capture of board/CornerCapture.h, with
// a way out. While Quorvel waits for the two corners it holds Escape for itself (a hot key,
// so the key works while another program, the site, has the focus): Escape ends the wait,
// the dialog comes back and the board's place stays what it was before "Set". Once the wait
// is over (both corners taken, "Find", or cancelled) Escape goes back to the other programs.
// UI thread only, like every handler of the dialog.
#pragma once

namespace quorvel {

class CPellwickDlg;

// The instructions, the minimise request, the wait for the corners, and Escape held.
void SetBoardFromDialog(CPellwickDlg& dialog);
// Escape while waiting: the place from before "Set" back in SharedState and the dialog, the
// dialog restored, the status line saying so. Nothing once both corners are in.
void CancelSetFromDialog(CPellwickDlg& dialog);
// Lets go of Escape (nothing when not held).
void ReleaseSetCancelKey(CPellwickDlg& dialog);

inline constexpr int kCancelSetHotKey = 1;
inline constexpr char16_t kSetCancelledText[] = u"Set cancelled: the place is kept.";

} // namespace quorvel

// WindowBackend: the seam between the framework layer and the windowing system. One
// backend is installed per process (Win32 in the program, headless in host tests, through
// InstallPlatform) before any dialog object is constructed, and it outlives every dialog. All
// operations but PostFromAnyThread are called on the UI thread only. Handles that the backend does
// not know are tolerated: queries answer "nothing" (empty text, false, -1) and commands do nothing.
#pragma once

#include "platform/Image.h"
#include "platform/WindowTypes.h"

#include <cstdint>
#include <string>

namespace quorvel {

struct MessageResult {
    bool Handled = false;
    std::intptr_t Value = 0;
};

// What a backend needs of a dialog object: the template it is built from, the window it
// gets, and its messages. Implemented by the framework's CDialog; never throws.
class DialogWindowClient {
  public:
    virtual int DialogTemplateId() const noexcept = 0;
    // The window made for this object; called before WM_INITDIALOG reaches it.
    virtual void OnWindowAttached(WindowHandle window) noexcept = 0;
    // The window is gone: the object lets go of it if it still holds it.
    virtual void OnWindowDetached(WindowHandle window) noexcept = 0;
    // Routes one message; an unhandled one goes to the system's default handling.
    virtual MessageResult WindowProc(unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) noexcept = 0;

  protected:
    ~DialogWindowClient() = default;
};

class WindowBackend {
  public:
    virtual ~WindowBackend() = default;

    // Creates the dialog of resource dialog.DialogTemplateId(), owned by `owner`, routes its
    // messages to dialog.WindowProc (WM_INITDIALOG first, after OnWindowAttached) and runs it
    // modally until EndDialog. Returns the end code, or -1 when the dialog could not be created.
    virtual std::intptr_t RunModalDialog(WindowHandle owner, DialogWindowClient& dialog) = 0;
    virtual void EndDialog(WindowHandle dialog, std::intptr_t result) = 0;
    // Creates the dialog of resource dialog.DialogTemplateId() modelessly, owned by `owner`,
    // routes its messages as RunModalDialog does (WM_INITDIALOG first) and returns its window
    // at once, shown when the template says WS_VISIBLE; null when it could not be created. Its
    // keys (Tab, Enter, Escape) work while the owner runs modally. It lives until
    // DestroyDialogWindow.
    virtual WindowHandle CreateModelessDialog(WindowHandle owner, DialogWindowClient& dialog) = 0;
    // The dialog object of a window that still exists is being destroyed: the window
    // goes too, and no message reaches the object any more.
    virtual void DestroyDialogWindow(WindowHandle dialog) = 0;
    virtual WindowHandle GetDlgItem(WindowHandle dialog, int id) = 0;

    virtual std::u16string GetText(WindowHandle window) = 0;
    virtual void SetText(WindowHandle window, const std::u16string& text) = 0;
    // Returns whether the window was disabled before, as the system does.
    virtual bool EnableWindow(WindowHandle window, bool enable) = 0;
    virtual bool IsWindowEnabled(WindowHandle window) = 0;
    virtual void ShowWindow(WindowHandle window, int command) = 0;
    // Shows a window (restored when minimised) above the others and gives it the focus.
    virtual void BringToFront(WindowHandle window) = 0;
    virtual bool IsIconic(WindowHandle window) = 0;
    virtual bool GetWindowRect(WindowHandle window, WindowRect& rect) = 0;
    // Moves the window's top-left corner to (x, y) in screen pixels, keeping its size.
    virtual void MoveWindowTo(WindowHandle window, std::int32_t x, std::int32_t y) = 0;
    virtual bool PostWindowMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                   std::intptr_t lParam) = 0;
    // The one call any thread may make (a background thread's wake-up of the dialog): queues
    // `message` with no parameters for `window`. False when it could not be queued.
    virtual bool PostFromAnyThread(WindowHandle window, unsigned message) noexcept = 0;
    virtual bool GetDesktopWindowRect(WindowRect& rect) = 0;

    virtual bool SetTimer(WindowHandle window, std::uintptr_t id, unsigned milliseconds) = 0;
    virtual bool KillTimer(WindowHandle window, std::uintptr_t id) = 0;

    // While registered, the key (a virtual key code, no modifier) pressed anywhere on the
    // desktop reaches `window` as WM_HOTKEY with wParam `id`, and no other window gets it.
    // False when the system refused (another program holds the key).
    virtual bool RegisterHotKey(WindowHandle window, int id, unsigned virtualKey) = 0;
    virtual void UnregisterHotKey(WindowHandle window, int id) = 0;

    // A modal message box; `owner` may be null. Returns the id of the button pressed.
    virtual int ShowMessageBox(WindowHandle owner, const std::u16string& text,
                               const std::u16string& caption, unsigned type) = 0;

    virtual bool HasSystemMenu(WindowHandle window) = 0;
    virtual void AppendSystemMenuSeparator(WindowHandle window) = 0;
    virtual void AppendSystemMenuItem(WindowHandle window, unsigned command,
                                      const std::u16string& text) = 0;

    virtual std::u16string LoadStringResource(unsigned id) = 0;
    // The program's version from its version resource, "major.minor.patch" ("0.8.0"); empty
    // when the program has none.
    virtual std::u16string ProgramVersion() = 0;
    // Icons are shared resources: never destroyed by their users.
    virtual IconRef LoadIconResource(unsigned id) = 0;
    virtual void SetIcon(WindowHandle window, IconRef icon, bool big) = 0;
    // Paints a minimised window: erases the icon background and draws `icon` centred in
    // the client area (CentredIconOrigin).
    virtual void PaintMinimisedIcon(WindowHandle window, IconRef icon) = 0;

    // Shows the hourglass while the UI thread is busy (true), and the arrow again (false).
    virtual void SetWaitCursor(bool wait) = 0;

    // A picture control (a static of the template): shows `picture` pixel for pixel from its
    // top-left corner, in place of what it showed. The backend keeps its own copy; an empty
    // view clears the control.
    virtual void ShowPicture(WindowHandle control, const ImageView& picture) = 0;

    virtual int GetCheck(WindowHandle button) = 0;
    virtual void SetCheck(WindowHandle button, int state) = 0;

    virtual int ComboGetCurSel(WindowHandle combo) = 0;
    virtual int ComboSetCurSel(WindowHandle combo, int index) = 0;
    virtual void ComboResetContent(WindowHandle combo) = 0;
    virtual int ComboAddString(WindowHandle combo, const std::u16string& text) = 0;
    virtual int ComboGetCount(WindowHandle combo) = 0;
    virtual std::u16string ComboGetItemText(WindowHandle combo, int index) = 0;

    // The keyboard focus is on `window` or on a window inside it (a combo box's edit field).
    virtual bool HasFocusWithin(WindowHandle window) = 0;
};

// Top-left corner at which a minimised window draws its icon: half the spare room,
// rounded up, on each axis.
struct IconOrigin {
    std::int32_t X;
    std::int32_t Y;
};
constexpr IconOrigin CentredIconOrigin(std::int32_t clientWidth, std::int32_t clientHeight,
                                       std::int32_t iconWidth, std::int32_t iconHeight) noexcept {
    return IconOrigin{(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}

} // namespace quorvel

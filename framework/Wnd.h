// CWnd and the control wrappers: thin handles on a window of the installed backend. A
// wrapper does not own its window (the dialog that created the controls destroys them);
// it is valid while that window lives and is used on the UI thread only. A wrapper
// whose handle is null does nothing and answers "nothing".
#pragma once

#include "platform/WindowBackend.h"

#include <cstdint>
#include <string>

namespace quorvel {

// The installed backend; a wrapper used before one is installed stops the program with a
// message (see platform/Platform.h).
WindowBackend& Backend();

class CWnd {
  public:
    CWnd() = default;
    explicit CWnd(WindowHandle handle) : Handle(handle) {}
    virtual ~CWnd() = default;

    WindowHandle GetSafeHwnd() const { return Handle; }
    void Attach(WindowHandle handle) { Handle = handle; }
    void Detach() { Handle = nullptr; }

    bool EnableWindow(bool enable = true) { return Backend().EnableWindow(Handle, enable); }
    bool IsWindowEnabled() const { return Backend().IsWindowEnabled(Handle); }
    std::u16string GetText() const { return Backend().GetText(Handle); }
    void SetText(const std::u16string& text) { Backend().SetText(Handle, text); }
    void ShowWindow(int command) { Backend().ShowWindow(Handle, command); }
    void BringToFront() { Backend().BringToFront(Handle); }
    bool IsIconic() const { return Backend().IsIconic(Handle); }
    bool HasFocusWithin() const { return Backend().HasFocusWithin(Handle); }
    bool GetWindowRect(WindowRect& rect) const { return Backend().GetWindowRect(Handle, rect); }
    void MoveWindowTo(std::int32_t x, std::int32_t y) { Backend().MoveWindowTo(Handle, x, y); }
    bool Post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
        return Backend().PostWindowMessage(Handle, message, wParam, lParam);
    }
    bool SetTimer(std::uintptr_t id, unsigned milliseconds) {
        return Backend().SetTimer(Handle, id, milliseconds);
    }
    bool KillTimer(std::uintptr_t id) { return Backend().KillTimer(Handle, id); }
    // A modal box owned by this window.
    int ShowMessage(const std::u16string& text, const std::u16string& caption, unsigned type) {
        return Backend().ShowMessageBox(Handle, text, caption, type);
    }
    CWnd GetDlgItem(int id) const { return CWnd(Backend().GetDlgItem(Handle, id)); }

  protected:
    WindowHandle Handle = nullptr;
};

class CButton : public CWnd {
  public:
    int GetCheck() const { return Backend().GetCheck(Handle); }
    void SetCheck(int state) { Backend().SetCheck(Handle, state); }
};

// A static that shows a picture pixel for pixel from its top-left corner.
class CPictureBox : public CWnd {
  public:
    void ShowPicture(const ImageView& picture) { Backend().ShowPicture(Handle, picture); }
};

// A drop-down combo box with an edit field; GetText is the edit field's text.
class CComboBox : public CWnd {
  public:
    int GetCurSel() const { return Backend().ComboGetCurSel(Handle); }
    int SetCurSel(int index) { return Backend().ComboSetCurSel(Handle, index); }
    void ResetContent() { Backend().ComboResetContent(Handle); }
    int AddString(const std::u16string& text) { return Backend().ComboAddString(Handle, text); }
    int GetCount() const { return Backend().ComboGetCount(Handle); }
    std::u16string GetItemText(int index) const {
        return Backend().ComboGetItemText(Handle, index);
    }
};

// The hourglass for as long as it lives.
class CWaitCursor {
  public:
    CWaitCursor() { Backend().SetWaitCursor(true); }
    ~CWaitCursor() { Backend().SetWaitCursor(false); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// Free-standing services of the backend.
bool GetDesktopWindowRect(WindowRect& rect);
std::u16string LoadStringResource(unsigned id);
IconRef LoadIconResource(unsigned id);

} // namespace quorvel

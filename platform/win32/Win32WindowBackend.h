// Win32WindowBackend: the window backend over user32. Dialogs are created from the
// resources of the module given at construction and run with DialogBoxParamW; one plain
// dialog procedure keeps the dialog object's pointer in GWLP_USERDATA from WM_INITDIALOG on and
// routes every message to its WindowProc. Modeless dialogs (CreateDialogParamW) get their
// keys through a WH_MSGFILTER hook of the UI thread while any exists: the modal loop of the
// owner offers every message to the hook, which lets IsDialogMessageW handle the keys of a
// modeless dialog. Picture controls show a DIB section (STM_SETIMAGE) that the backend
// owns. UI thread only. Implements every operation of WindowBackend.
#pragma once

#include "platform/WindowBackend.h"
#include "platform/win32/UniqueHandles.h"

#include <windows.h>

#include <map>

namespace quorvel {

class Win32WindowBackend final : public WindowBackend {
  public:
    explicit Win32WindowBackend(HINSTANCE instance = nullptr) : Instance(instance) {}
    void SetInstance(HINSTANCE instance) { Instance = instance; }

    std::intptr_t RunModalDialog(WindowHandle owner, DialogWindowClient& dialog) override;
    void EndDialog(WindowHandle dialog, std::intptr_t result) override;
    WindowHandle CreateModelessDialog(WindowHandle owner, DialogWindowClient& dialog) override;
    void DestroyDialogWindow(WindowHandle dialog) override;
    WindowHandle GetDlgItem(WindowHandle dialog, int id) override;
    std::u16string GetText(WindowHandle window) override;
    void SetText(WindowHandle window, const std::u16string& text) override;
    bool EnableWindow(WindowHandle window, bool enable) override;
    bool IsWindowEnabled(WindowHandle window) override;
    void ShowWindow(WindowHandle window, int command) override;
    void BringToFront(WindowHandle window) override;
    bool IsIconic(WindowHandle window) override;
    bool GetWindowRect(WindowHandle window, WindowRect& rect) override;
    void MoveWindowTo(WindowHandle window, std::int32_t x, std::int32_t y) override;
    bool PostWindowMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                           std::intptr_t lParam) override;
    bool PostFromAnyThread(WindowHandle window, unsigned message) noexcept override;
    bool GetDesktopWindowRect(WindowRect& rect) override;
    bool SetTimer(WindowHandle window, std::uintptr_t id, unsigned milliseconds) override;
    bool KillTimer(WindowHandle window, std::uintptr_t id) override;
    bool RegisterHotKey(WindowHandle window, int id, unsigned virtualKey) override;
    void UnregisterHotKey(WindowHandle window, int id) override;
    int ShowMessageBox(WindowHandle owner, const std::u16string& text,
                       const std::u16string& caption, unsigned type) override;
    bool HasSystemMenu(WindowHandle window) override;
    void AppendSystemMenuSeparator(WindowHandle window) override;
    void AppendSystemMenuItem(WindowHandle window, unsigned command,
                              const std::u16string& text) override;
    std::u16string LoadStringResource(unsigned id) override;
    std::u16string ProgramVersion() override;
    IconRef LoadIconResource(unsigned id) override;
    void SetIcon(WindowHandle window, IconRef icon, bool big) override;
    void PaintMinimisedIcon(WindowHandle window, IconRef icon) override;
    void SetWaitCursor(bool wait) override;
    void ShowPicture(WindowHandle control, const ImageView& picture) override;
    int GetCheck(WindowHandle button) override;
    void SetCheck(WindowHandle button, int state) override;
    int ComboGetCurSel(WindowHandle combo) override;
    int ComboSetCurSel(WindowHandle combo, int index) override;
    void ComboResetContent(WindowHandle combo) override;
    int ComboAddString(WindowHandle combo, const std::u16string& text) override;
    int ComboGetCount(WindowHandle combo) override;
    bool HasFocusWithin(WindowHandle window) override;
    std::u16string ComboGetItemText(WindowHandle combo, int index) override;

  private:
    // Lets go of what the backend holds for windows that are gone.
    void ForgetDestroyed();
    HINSTANCE Instance;
    unique_hhook KeyFilter;                  // while a modeless dialog exists
    std::map<HWND, unique_hbitmap> Pictures; // what each picture control shows
};

// The dialog procedure of every framework dialog (exposed for tests that create a
// dialog modelessly). Its creation parameter is a DialogWindowClient pointer: pass
// DialogParam(dialog), never the address of a derived object.
INT_PTR CALLBACK FrameworkDialogProc(HWND hwnd, UINT message, WPARAM wParam,
                                     LPARAM lParam) noexcept;

inline LPARAM DialogParam(DialogWindowClient& dialog) noexcept {
    return reinterpret_cast<LPARAM>(&dialog);
}

} // namespace quorvel

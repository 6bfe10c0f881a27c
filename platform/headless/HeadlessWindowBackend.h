// HeadlessWindowBackend: an in-memory window backend for host tests. Dialog templates
// come from the program's own resource script (LoadResourceScript), so a control id
// that the code uses but the template lacks is as absent here as on Windows. Each
// dialog window keeps its controls (text, check state, enabled flag, combo items and
// selection), timers, posted messages, position, system menu and icons; message boxes
// are recorded and answered at once.
//
// Tests drive a dialog as a user would: Open (a modeless start, WM_INITDIALOG included)
// or DoModal with a script per template, then Click, Type, SelectItem, FireTimer,
// Close, SysCommand, DeliverPosted. A modeless dialog (CreateModelessDialog) stays until
// it is destroyed; a picture control keeps a copy of what it was last shown. A disabled
// control cannot be clicked, typed into or selected, and a read-only edit cannot be typed
// into, as on Windows.
//
// Single-threaded: the UI thread of the test only. The backend owns every window it
// creates and outlives the dialogs that use it.
#pragma once

#include "platform/WindowBackend.h"
#include "platform/headless/ResourceScript.h"

#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quorvel {

struct HeadlessControl {
    int Id = -1;
    ControlKind Kind = ControlKind::Static;
    std::u16string Text; // for a combo box: its edit field
    int Check = 0;
    bool Enabled = true;
    bool ReadOnly = false;
    bool Wraps = false; // long text wraps onto further lines (a multi-line edit)
    std::vector<std::u16string> Items;
    int Selection = -1;
    ImageBuffer Picture;  // what a picture control shows (ShowPicture)
    int PictureShows = 0; // how often ShowPicture reached it
    bool Focused = false; // has the keyboard focus (clicked or typed into last)
};

struct PostedMessage {
    unsigned Message;
    std::uintptr_t WParam;
    std::intptr_t LParam;
};

struct SystemMenuItem {
    bool Separator;
    unsigned Command;
    std::u16string Text;
};

struct RecordedMessageBox {
    WindowHandle Owner;
    std::u16string Text;
    std::u16string Caption;
    unsigned Type;
};

class HeadlessWindowBackend;

class HeadlessWindow {
  public:
    HeadlessWindow(HeadlessWindowBackend& backend, const DialogTemplate& dialogTemplate,
                   DialogWindowClient& dialog, WindowHandle owner);

    // User actions; each returns false (doing nothing) when Windows would not allow it.
    bool Click(int id);
    bool Type(int id, const std::u16string& text);
    // Enter, as the dialog manager turns it into a click of the default push button (whatever
    // has the focus); false when the template has none or it is disabled.
    bool PressEnter();
    bool SelectItem(int id, int index);
    bool FireTimer(std::uintptr_t id);
    // A key pressed anywhere: WM_HOTKEY to this window when it registered the key. Returns
    // whether it did.
    bool PressHotKey(unsigned virtualKey);
    void Close();
    // A system menu command; SC_MINIMIZE / SC_RESTORE get their default when unhandled.
    void SysCommand(unsigned command);
    // Sends every posted message in order, including ones posted meanwhile; messages from
    // other threads join the queue first.
    void DeliverPosted();
    MessageResult Send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

    HeadlessControl* Control(int id);
    const HeadlessControl* Control(int id) const;
    // The text of a control, or "" when absent.
    std::u16string TextOf(int id) const;
    bool IsEnabled(int id) const;
    int CheckOf(int id) const;

    WindowHandle Handle() { return this; }
    DialogWindowClient* Dialog;
    const int TemplateId;
    WindowHandle Owner;
    std::u16string Caption;
    bool HasSystemMenu;
    std::vector<std::unique_ptr<HeadlessControl>> Controls;
    WindowRect Rect;
    int MoveCount = 0;
    bool Visible = true;
    bool Iconic = false;
    bool Ended = false;
    bool Destroyed = false;
    bool Modeless = false;
    int BroughtToFront = 0;
    std::intptr_t EndCode = 0;
    std::map<std::uintptr_t, unsigned> Timers; // id -> period
    std::map<int, unsigned> HotKeys;           // id -> virtual key, while registered
    std::vector<PostedMessage> Posted;
    // Messages posted from other threads, until DeliverPosted takes them.
    std::mutex CrossThreadMutex;
    std::vector<unsigned> CrossThreadPosted;
    std::vector<SystemMenuItem> SystemMenu;
    IconRef BigIcon = nullptr;
    IconRef SmallIcon = nullptr;
    int IconPaints = 0;
    IconRef PaintedIcon = nullptr;

  private:
    HeadlessWindowBackend& Backend;
};

class HeadlessWindowBackend final : public WindowBackend {
  public:
    HeadlessWindowBackend();
    ~HeadlessWindowBackend() override;

    // Reads DIALOGEX, STRINGTABLE and ICON entries of a resource script, resolving
    // symbols through the #defines of `headerPath`. Returns false if either file is
    // missing or a dialog could not be read.
    bool LoadResourceScript(const std::string& rcPath, const std::string& headerPath);
    void AddTemplate(DialogTemplate dialogTemplate) {
        Templates[dialogTemplate.Id] = std::move(dialogTemplate);
    }
    const DialogTemplate* Template(int id) const;

    // Creates the dialog's window modelessly and runs its WM_INITDIALOG.
    HeadlessWindow* Open(DialogWindowClient& dialog, WindowHandle owner = nullptr);
    // What a modal run of template `id` does once started: act on the window. Without a
    // script a modal dialog is cancelled (Escape) at once.
    std::map<int, std::function<void(HeadlessWindow&)>> ModalScripts;
    std::vector<int> ModalRuns; // template ids, in order of their DoModal
    // Every window of template `id` still alive, oldest first.
    std::vector<HeadlessWindow*> LiveWindowsOf(int id);

    // Answer of the next message boxes (IdOk by default), and a hook called while a box
    // is "open".
    int MessageBoxAnswer = IdOk;
    std::function<void(const RecordedMessageBox&)> OnMessageBox;
    std::vector<RecordedMessageBox> MessageBoxes;

    WindowRect Desktop{0, 0, 1920, 1080};
    // When set, every state-changing call is noted here in order ("timer 1 100",
    // "move 1 1", "enable 1015 0", "box Error", "select 0", ...).
    std::vector<std::string>* Journal = nullptr;
    std::map<unsigned, std::u16string> Strings;
    // What ProgramVersion reports (the version resource the script's build would carry).
    std::u16string Version;
    int WaitCursors = 0; // shown minus hidden
    std::set<unsigned> Icons;

    HeadlessWindow* WindowOf(WindowHandle handle);
    HeadlessControl* ControlOf(WindowHandle handle);
    std::vector<std::unique_ptr<HeadlessWindow>> Windows; // every window ever created

    // WindowBackend.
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
    std::u16string ProgramVersion() override { return Version; }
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

    // The fake icon handle of icon resource `id`.
    static IconRef IconHandleOf(unsigned id) {
        return reinterpret_cast<IconRef>(static_cast<std::uintptr_t>(0x10000 + id));
    }

  private:
    friend class HeadlessWindow;
    HeadlessWindow* Create(DialogWindowClient& dialog, WindowHandle owner);
    void Destroy(HeadlessWindow& window);
    void Note(const std::string& entry) {
        if (Journal != nullptr)
            Journal->push_back(entry);
    }
    std::map<int, DialogTemplate> Templates;
    std::set<const void*> LiveWindows;
    std::map<const void*, HeadlessControl*> LiveControls;
};

} // namespace quorvel

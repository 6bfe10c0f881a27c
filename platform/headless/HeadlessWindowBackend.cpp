#include "platform/headless/HeadlessWindowBackend.h"

#include <cctype>

namespace quorvel {

namespace {

// Lowers ASCII letters only: 'A' (65) becomes 'a' (97). Accented and other letters must match
// exactly.
char16_t Fold(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// An empty prefix matches every text, so Type rules out empty input itself.
bool StartsWithFolded(const std::u16string& text, const std::u16string& prefix) {
    // Keeps text[i] within range in the loop below.
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Fold(text[i]) != Fold(prefix[i]))
            return false;
    return true;
}

} // namespace

HeadlessWindow::HeadlessWindow(HeadlessWindowBackend& backend, const DialogTemplate& dialogTemplate,
                               DialogWindowClient& dialog, WindowHandle owner)
    : Dialog(&dialog), TemplateId(dialogTemplate.Id), Owner(owner), Caption(dialogTemplate.Caption),
      HasSystemMenu(dialogTemplate.SystemMenu), Backend(backend) {
    // Roughly what 8-point text gives: 1.5 pixels per horizontal dialog unit, 1.625 per
    // vertical one, plus a frame and a caption.
    Rect = WindowRect{0, 0, dialogTemplate.Width * 3 / 2 + 6, dialogTemplate.Height * 13 / 8 + 29};
    for (const ControlTemplate& t : dialogTemplate.Controls) {
        auto control = std::make_unique<HeadlessControl>();
        control->Id = t.Id;
        control->Kind = t.Kind;
        control->Text = t.Kind == ControlKind::ComboBox ? std::u16string() : t.Caption;
        control->ReadOnly = t.ReadOnly;
        control->Wraps = t.Wraps;
        Controls.push_back(std::move(control));
    }
}

// Returns the first control with the id. The id -1 is never found: resource scripts commonly give
// it to several static controls, so it identifies none of them.
HeadlessControl* HeadlessWindow::Control(int id) {
    for (auto& c : Controls)
        if (c->Id == id && id != -1)
            return c.get();
    return nullptr;
}

// The other overload only searches, so casting const away modifies nothing.
const HeadlessControl* HeadlessWindow::Control(int id) const {
    return const_cast<HeadlessWindow*>(this)->Control(id);
}

// A missing control reads as empty text, just as CheckOf gives 0 for one; neither tells a wrong id
// from an empty or unchecked control.
std::u16string HeadlessWindow::TextOf(int id) const {
    const HeadlessControl* c = Control(id);
    return c ? c->Text : std::u16string();
}

bool HeadlessWindow::IsEnabled(int id) const {
    const HeadlessControl* c = Control(id);
    return c != nullptr && c->Enabled;
}

int HeadlessWindow::CheckOf(int id) const {
    const HeadlessControl* c = Control(id);
    return c ? c->Check : 0;
}

// After Destroy the dialog object may be gone, so the message is dropped and reported as
// unhandled.
MessageResult HeadlessWindow::Send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (Destroyed || Dialog == nullptr)
        return {};
    return Dialog->WindowProc(message, wParam, lParam);
}

namespace {
void FocusOn(std::vector<std::unique_ptr<HeadlessControl>>& controls, const HeadlessControl* c) {
    for (auto& control : controls)
        control->Focused = control.get() == c;
}
} // namespace

bool HeadlessWindow::Click(int id) {
    HeadlessControl* c = Control(id);
    if (c == nullptr || !c->Enabled || Destroyed || !Visible)
        return false;
    // A click moves the focus to a button, as the mouse does on Windows.
    if (c->Kind == ControlKind::CheckBox || c->Kind == ControlKind::PushButton ||
        c->Kind == ControlKind::DefPushButton)
        FocusOn(Controls, c);
    if (c->Kind == ControlKind::CheckBox)
        c->Check = c->Check == BstChecked ? BstUnchecked : BstChecked;
    else if (c->Kind != ControlKind::PushButton && c->Kind != ControlKind::DefPushButton)
        return false;
    Send(WmCommand, MakeCommandParam(id, BnClicked), reinterpret_cast<std::intptr_t>(c));
    return true;
}

bool HeadlessWindow::Type(int id, const std::u16string& text) {
    HeadlessControl* c = Control(id);
    if (c == nullptr || !c->Enabled || c->ReadOnly || Destroyed)
        return false;
    if (c->Kind == ControlKind::ComboBox) {
        FocusOn(Controls, c);
        // The list follows the edit field: the first item that starts with the text.
        c->Text = text;
        c->Selection = -1;
        for (std::size_t i = 0; i < c->Items.size() && !text.empty(); ++i) {
            if (StartsWithFolded(c->Items[i], text)) {
                c->Selection = static_cast<int>(i);
                break;
            }
        }
        return true;
    }
    if (c->Kind != ControlKind::Edit)
        return false;
    FocusOn(Controls, c);
    c->Text = text;
    return true;
}

bool HeadlessWindow::PressEnter() {
    if (Destroyed || !Visible)
        return false;
    for (auto& control : Controls) {
        if (control->Kind != ControlKind::DefPushButton)
            continue;
        if (!control->Enabled)
            return false;
        Send(WmCommand, MakeCommandParam(control->Id, BnClicked),
             reinterpret_cast<std::intptr_t>(control.get()));
        return true;
    }
    return false;
}

bool HeadlessWindow::SelectItem(int id, int index) {
    HeadlessControl* c = Control(id);
    if (c == nullptr || !c->Enabled || c->Kind != ControlKind::ComboBox || Destroyed || index < 0 ||
        index >= static_cast<int>(c->Items.size()))
        return false;
    FocusOn(Controls, c);
    c->Selection = index;
    c->Text = c->Items[index];
    Send(WmCommand, MakeCommandParam(id, CbnSelChange), reinterpret_cast<std::intptr_t>(c));
    return true;
}

// No clock runs here: the stored period is only a record, and a timer fires when this is called.
// It stays set afterwards until KillTimer or Destroy removes it.
bool HeadlessWindow::FireTimer(std::uintptr_t id) {
    if (Destroyed || Timers.count(id) == 0)
        return false;
    Send(WmTimer, id, 0);
    return true;
}

bool HeadlessWindow::PressHotKey(unsigned virtualKey) {
    if (Destroyed)
        return false;
    for (const auto& [id, key] : HotKeys) {
        if (key == virtualKey) {
            Send(WmHotKey, static_cast<std::uintptr_t>(id), 0);
            return true;
        }
    }
    return false;
}

// Only sends the message; nothing closes the window if the dialog leaves it unhandled.
void HeadlessWindow::Close() {
    Send(WmClose, 0, 0);
}

// Stands in for the system's default handling, which applies only when the dialog did not handle
// the command. The mask drops the low four bits: 0xF023 counts as 0xF020, ScMinimize.
void HeadlessWindow::SysCommand(unsigned command) {
    const MessageResult result = Send(WmSysCommand, command, 0);
    if (result.Handled)
        return;
    if ((command & 0xFFF0u) == ScMinimize)
        Iconic = true;
    else if ((command & 0xFFF0u) == ScRestore)
        Iconic = false;
}

// Delivers the window's queued messages on the calling thread. Messages from PostFromAnyThread
// join behind those already in Posted.
void HeadlessWindow::DeliverPosted() {
    {
        // The lock covers only the transfer. Held during delivery, it would block a handler that
        // calls PostFromAnyThread for this window, as the mutex is not recursive.
        std::lock_guard<std::mutex> guard(CrossThreadMutex);
        for (const unsigned message : CrossThreadPosted)
            Posted.push_back(PostedMessage{message, 0, 0});
        CrossThreadPosted.clear();
    }
    // Messages that handlers add to Posted are delivered in this same call, so a handler that
    // reposts its message without end keeps the loop running. Destruction of the window stops it.
    while (!Posted.empty() && !Destroyed) {
        // Copied and removed before dispatch, since a handler may post again and so reallocate the
        // vector.
        const PostedMessage m = Posted.front();
        Posted.erase(Posted.begin());
        if (m.Message == WmSysCommand)
            SysCommand(static_cast<unsigned>(m.WParam));
        else
            Send(m.Message, m.WParam, m.LParam);
    }
}

HeadlessWindowBackend::HeadlessWindowBackend() = default;
// Live windows go through Destroy so that their dialogs get OnWindowDetached; those dialog objects
// must therefore still exist.
HeadlessWindowBackend::~HeadlessWindowBackend() {
    for (auto& w : Windows)
        if (!w->Destroyed)
            Destroy(*w);
}

// Adds to what earlier calls loaded; a template or string with a known id replaces the old one.
// Whatever was read is kept even when the result is false.
bool HeadlessWindowBackend::LoadResourceScript(const std::string& rcPath,
                                               const std::string& headerPath) {
    ResourceScript script;
    const bool ok = ReadResourceScript(rcPath, headerPath, script);
    for (auto& [id, dialogTemplate] : script.Dialogs)
        Templates[id] = std::move(dialogTemplate);
    for (auto& [id, text] : script.Strings)
        Strings[id] = std::move(text);
    Icons.insert(script.Icons.begin(), script.Icons.end());
    return ok;
}

const DialogTemplate* HeadlessWindowBackend::Template(int id) const {
    const auto it = Templates.find(id);
    return it == Templates.end() ? nullptr : &it->second;
}

// Returns null, with nothing attached, when the dialog's template is unknown. WM_INITDIALOG is
// left to Open.
HeadlessWindow* HeadlessWindowBackend::Create(DialogWindowClient& dialog, WindowHandle owner) {
    const DialogTemplate* t = Template(dialog.DialogTemplateId());
    if (t == nullptr)
        return nullptr;
    // Held by pointer, so handles to earlier windows survive growth of the vector.
    Windows.push_back(std::make_unique<HeadlessWindow>(*this, *t, dialog, owner));
    HeadlessWindow* window = Windows.back().get();
    // The handles are registered before OnWindowAttached, so the dialog can already use them
    // inside that call.
    LiveWindows.insert(window);
    for (auto& c : window->Controls)
        LiveControls[c.get()] = c.get();
    dialog.OnWindowAttached(window);
    return window;
}

// The window is marked and unregistered before the dialog is told, so calls made with the old
// handle from OnWindowDetached find nothing. Clearing Dialog last means that a second Destroy
// sends no second notice.
void HeadlessWindowBackend::Destroy(HeadlessWindow& window) {
    window.Destroyed = true;
    window.Visible = false;
    window.Timers.clear();
    LiveWindows.erase(&window);
    for (auto& c : window.Controls)
        LiveControls.erase(c.get());
    if (window.Dialog != nullptr)
        window.Dialog->OnWindowDetached(&window);
    window.Dialog = nullptr;
}

// Unlike RunModalDialog, returns with the window still open for the caller to drive.
HeadlessWindow* HeadlessWindowBackend::Open(DialogWindowClient& dialog, WindowHandle owner) {
    HeadlessWindow* window = Create(dialog, owner);
    if (window != nullptr)
        window->Send(WmInitDialog, 0, reinterpret_cast<std::intptr_t>(&dialog));
    return window;
}

// The cast is made only after the address was found, so an unknown pointer is never dereferenced.
HeadlessWindow* HeadlessWindowBackend::WindowOf(WindowHandle handle) {
    return LiveWindows.count(handle) ? static_cast<HeadlessWindow*>(handle) : nullptr;
}

HeadlessControl* HeadlessWindowBackend::ControlOf(WindowHandle handle) {
    const auto it = LiveControls.find(handle);
    return it == LiveControls.end() ? nullptr : it->second;
}

// There is no message loop: the script stored for the template id plays the user and returns.
// Without one, the dialog gets a Cancel command, unless WM_INITDIALOG already ended it.
std::intptr_t HeadlessWindowBackend::RunModalDialog(WindowHandle owner,
                                                    DialogWindowClient& dialog) {
    const int templateId = dialog.DialogTemplateId();
    // Noted before creation, so a run that fails for want of a template is listed too.
    ModalRuns.push_back(templateId);
    HeadlessWindow* window = Open(dialog, owner);
    if (window == nullptr)
        return -1;
    const auto script = ModalScripts.find(templateId);
    if (script != ModalScripts.end() && script->second)
        script->second(*window);
    else if (!window->Ended)
        window->Send(WmCommand, MakeCommandParam(IdCancel, BnClicked), 0);
    // A dialog that nobody ended gives -1, the same value as a failed creation.
    const std::intptr_t result = window->Ended ? window->EndCode : -1;
    Destroy(*window);
    return result;
}

// Only records the end and hides the window; RunModalDialog destroys it later, so the handler that
// called this can go on using its handles. A later call overwrites the code.
void HeadlessWindowBackend::EndDialog(WindowHandle dialog, std::intptr_t result) {
    if (HeadlessWindow* w = WindowOf(dialog)) {
        w->Ended = true;
        w->EndCode = result;
        w->Visible = false;
    }
}

WindowHandle HeadlessWindowBackend::CreateModelessDialog(WindowHandle owner,
                                                         DialogWindowClient& dialog) {
    Note("modeless " + std::to_string(dialog.DialogTemplateId()));
    HeadlessWindow* window = Open(dialog, owner);
    if (window == nullptr)
        return nullptr;
    window->Modeless = true;
    return window->Handle();
}

std::vector<HeadlessWindow*> HeadlessWindowBackend::LiveWindowsOf(int id) {
    std::vector<HeadlessWindow*> out;
    for (auto& w : Windows)
        if (!w->Destroyed && w->TemplateId == id)
            out.push_back(w.get());
    return out;
}

void HeadlessWindowBackend::DestroyDialogWindow(WindowHandle dialog) {
    if (HeadlessWindow* w = WindowOf(dialog))
        Destroy(*w);
}

WindowHandle HeadlessWindowBackend::GetDlgItem(WindowHandle dialog, int id) {
    HeadlessWindow* w = WindowOf(dialog);
    return w ? w->Control(id) : nullptr;
}

std::u16string HeadlessWindowBackend::GetText(WindowHandle window) {
    if (HeadlessControl* c = ControlOf(window))
        return c->Text;
    if (HeadlessWindow* w = WindowOf(window))
        return w->Caption;
    return {};
}

void HeadlessWindowBackend::SetText(WindowHandle window, const std::u16string& text) {
    if (HeadlessControl* c = ControlOf(window))
        c->Text = text;
    else if (HeadlessWindow* w = WindowOf(window))
        w->Caption = text;
}

// Only controls change state; for a dialog window nothing happens and the answer is false.
bool HeadlessWindowBackend::EnableWindow(WindowHandle window, bool enable) {
    if (HeadlessControl* c = ControlOf(window)) {
        Note("enable " + std::to_string(c->Id) + (enable ? " 1" : " 0"));
        const bool wasDisabled = !c->Enabled;
        c->Enabled = enable;
        return wasDisabled;
    }
    return false;
}

// A live dialog window always counts as enabled.
bool HeadlessWindowBackend::IsWindowEnabled(WindowHandle window) {
    if (HeadlessControl* c = ControlOf(window))
        return c->Enabled;
    return WindowOf(window) != nullptr;
}

// Any command other than SwHide makes the window visible. Click depends on this flag.
void HeadlessWindowBackend::ShowWindow(WindowHandle window, int command) {
    if (HeadlessWindow* w = WindowOf(window))
        w->Visible = command != SwHide;
}

void HeadlessWindowBackend::BringToFront(WindowHandle window) {
    if (HeadlessWindow* w = WindowOf(window)) {
        Note("front " + std::to_string(w->TemplateId));
        w->Visible = true;
        w->Iconic = false;
        ++w->BroughtToFront;
    }
}

bool HeadlessWindowBackend::IsIconic(WindowHandle window) {
    HeadlessWindow* w = WindowOf(window);
    return w != nullptr && w->Iconic;
}

bool HeadlessWindowBackend::GetWindowRect(WindowHandle window, WindowRect& rect) {
    HeadlessWindow* w = WindowOf(window);
    if (w == nullptr)
        return false;
    rect = w->Rect;
    return true;
}

// Width and height are taken from the old rectangle: {0, 0, 306, 191} moved to (-100, 50) becomes
// {-100, 50, 206, 241}. A move to the same place still counts.
void HeadlessWindowBackend::MoveWindowTo(WindowHandle window, std::int32_t x, std::int32_t y) {
    if (HeadlessWindow* w = WindowOf(window)) {
        Note("move " + std::to_string(x) + " " + std::to_string(y));
        const std::int32_t width = w->Rect.Right - w->Rect.Left;
        const std::int32_t height = w->Rect.Bottom - w->Rect.Top;
        w->Rect = WindowRect{x, y, x + width, y + height};
        ++w->MoveCount;
    }
}

// The message waits until DeliverPosted is called on the window.
bool HeadlessWindowBackend::PostWindowMessage(WindowHandle window, unsigned message,
                                              std::uintptr_t wParam, std::intptr_t lParam) {
    HeadlessWindow* w = WindowOf(window);
    if (w == nullptr)
        return false;
    w->Posted.push_back(PostedMessage{message, wParam, lParam});
    return true;
}

bool HeadlessWindowBackend::PostFromAnyThread(WindowHandle window, unsigned message) noexcept {
    // A handle of this backend is its window object, which lives as long as the backend;
    // the list of windows is the UI thread's and is not searched here.
    if (window == nullptr)
        return false;
    // The handle must be a window, not a control, as nothing checks it. Posting to a destroyed
    // window still returns true, but DeliverPosted never dispatches the message.
    auto* w = static_cast<HeadlessWindow*>(window);
    // Locking and growing the vector can throw, and an exception leaving a noexcept function would
    // end the process.
    try {
        std::lock_guard<std::mutex> guard(w->CrossThreadMutex);
        w->CrossThreadPosted.push_back(message);
    } catch (...) {
        return false;
    }
    return true;
}

bool HeadlessWindowBackend::GetDesktopWindowRect(WindowRect& rect) {
    rect = Desktop;
    return true;
}

bool HeadlessWindowBackend::SetTimer(WindowHandle window, std::uintptr_t id,
                                     unsigned milliseconds) {
    HeadlessWindow* w = WindowOf(window);
    if (w == nullptr)
        return false;
    // Setting an id again replaces its period; there is one timer for each id.
    w->Timers[id] = milliseconds;
    Note("timer " + std::to_string(id) + " " + std::to_string(milliseconds));
    return true;
}

bool HeadlessWindowBackend::KillTimer(WindowHandle window, std::uintptr_t id) {
    HeadlessWindow* w = WindowOf(window);
    return w != nullptr && w->Timers.erase(id) > 0;
}

bool HeadlessWindowBackend::RegisterHotKey(WindowHandle window, int id, unsigned virtualKey) {
    HeadlessWindow* w = WindowOf(window);
    if (w == nullptr || w->HotKeys.count(id) != 0)
        return false;
    w->HotKeys[id] = virtualKey;
    Note("hotkey " + std::to_string(id) + " on");
    return true;
}

void HeadlessWindowBackend::UnregisterHotKey(WindowHandle window, int id) {
    HeadlessWindow* w = WindowOf(window);
    if (w != nullptr && w->HotKeys.erase(id) > 0)
        Note("hotkey " + std::to_string(id) + " off");
}

// The box is recorded before OnMessageBox runs, and the answer is read afterwards, so the callback
// can choose it by setting MessageBoxAnswer.
int HeadlessWindowBackend::ShowMessageBox(WindowHandle owner, const std::u16string& text,
                                          const std::u16string& caption, unsigned type) {
    Note("box " + std::string(caption.begin(), caption.end()));
    MessageBoxes.push_back(RecordedMessageBox{owner, text, caption, type});
    if (OnMessageBox)
        OnMessageBox(MessageBoxes.back());
    return MessageBoxAnswer;
}

bool HeadlessWindowBackend::HasSystemMenu(WindowHandle window) {
    HeadlessWindow* w = WindowOf(window);
    return w != nullptr && w->HasSystemMenu;
}

void HeadlessWindowBackend::AppendSystemMenuSeparator(WindowHandle window) {
    HeadlessWindow* w = WindowOf(window);
    if (w != nullptr && w->HasSystemMenu)
        w->SystemMenu.push_back(SystemMenuItem{true, 0, {}});
}

void HeadlessWindowBackend::AppendSystemMenuItem(WindowHandle window, unsigned command,
                                                 const std::u16string& text) {
    // Written before the window is looked up, so it shows the call even when no item is added.
    Note("menu " + std::to_string(command));
    HeadlessWindow* w = WindowOf(window);
    if (w != nullptr && w->HasSystemMenu)
        w->SystemMenu.push_back(SystemMenuItem{false, command, text});
}

std::u16string HeadlessWindowBackend::LoadStringResource(unsigned id) {
    const auto it = Strings.find(id);
    return it == Strings.end() ? std::u16string() : it->second;
}

// An id not in Icons gives null.
IconRef HeadlessWindowBackend::LoadIconResource(unsigned id) {
    return Icons.count(id) ? IconHandleOf(id) : nullptr;
}

void HeadlessWindowBackend::SetIcon(WindowHandle window, IconRef icon, bool big) {
    Note(big ? "icon big" : "icon small");
    if (HeadlessWindow* w = WindowOf(window))
        (big ? w->BigIcon : w->SmallIcon) = icon;
}

// Draws nothing; it counts the paint and keeps the icon for inspection.
void HeadlessWindowBackend::PaintMinimisedIcon(WindowHandle window, IconRef icon) {
    if (HeadlessWindow* w = WindowOf(window)) {
        ++w->IconPaints;
        w->PaintedIcon = icon;
    }
}

void HeadlessWindowBackend::SetWaitCursor(bool wait) {
    // A running balance: matched pairs of calls bring it back to its earlier value.
    WaitCursors += wait ? 1 : -1;
    Note(wait ? "wait cursor" : "arrow cursor");
}

void HeadlessWindowBackend::ShowPicture(WindowHandle control, const ImageView& picture) {
    HeadlessControl* c = ControlOf(control);
    if (c == nullptr || c->Kind != ControlKind::Static)
        return;
    ++c->PictureShows;
    c->Picture.Resize(picture.Bits != nullptr ? picture.Width : 0,
                      picture.Bits != nullptr ? picture.Height : 0);
    const ImagePixelReader reader(picture);
    for (std::int32_t y = 0; y < c->Picture.Height(); ++y)
        for (std::int32_t x = 0; x < c->Picture.Width(); ++x)
            c->Picture.SetPixel(x, y, reader.ReadPixel(x, y));
}

int HeadlessWindowBackend::GetCheck(WindowHandle button) {
    HeadlessControl* c = ControlOf(button);
    return c != nullptr && c->Kind == ControlKind::CheckBox ? c->Check : 0;
}

// Sends no message, whereas Click does.
void HeadlessWindowBackend::SetCheck(WindowHandle button, int state) {
    HeadlessControl* c = ControlOf(button);
    if (c != nullptr && c->Kind == ControlKind::CheckBox)
        c->Check = state;
}

int HeadlessWindowBackend::ComboGetCurSel(WindowHandle combo) {
    HeadlessControl* c = ControlOf(combo);
    return c != nullptr && c->Kind == ControlKind::ComboBox ? c->Selection : -1;
}

// An index outside the list, -1 included, clears both selection and text and returns -1.
int HeadlessWindowBackend::ComboSetCurSel(WindowHandle combo, int index) {
    HeadlessControl* c = ControlOf(combo);
    if (c == nullptr || c->Kind != ControlKind::ComboBox)
        return -1;
    Note("select " + std::to_string(index));
    if (index < 0 || index >= static_cast<int>(c->Items.size())) {
        c->Selection = -1;
        c->Text.clear();
        return -1;
    }
    c->Selection = index;
    c->Text = c->Items[index];
    return index;
}

void HeadlessWindowBackend::ComboResetContent(WindowHandle combo) {
    HeadlessControl* c = ControlOf(combo);
    if (c == nullptr || c->Kind != ControlKind::ComboBox)
        return;
    c->Items.clear();
    c->Selection = -1;
    c->Text.clear();
}

// Appends without sorting and returns the new item's index, 0 for the first; selection and text
// stay as they were.
int HeadlessWindowBackend::ComboAddString(WindowHandle combo, const std::u16string& text) {
    HeadlessControl* c = ControlOf(combo);
    if (c == nullptr || c->Kind != ControlKind::ComboBox)
        return -1;
    c->Items.push_back(text);
    Note("add " + std::string(text.begin(), text.end()));
    return static_cast<int>(c->Items.size()) - 1;
}

bool HeadlessWindowBackend::HasFocusWithin(WindowHandle window) {
    const HeadlessControl* c = ControlOf(window);
    return c != nullptr && c->Focused;
}

int HeadlessWindowBackend::ComboGetCount(WindowHandle combo) {
    HeadlessControl* c = ControlOf(combo);
    return c != nullptr && c->Kind == ControlKind::ComboBox ? static_cast<int>(c->Items.size()) : 0;
}

// An index out of range gives empty text, which looks the same as an empty item.
std::u16string HeadlessWindowBackend::ComboGetItemText(WindowHandle combo, int index) {
    HeadlessControl* c = ControlOf(combo);
    if (c == nullptr || c->Kind != ControlKind::ComboBox || index < 0 ||
        index >= static_cast<int>(c->Items.size()))
        return {};
    return c->Items[index];
}

} // namespace quorvel

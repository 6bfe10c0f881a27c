#include "platform/headless/HeadlessWindowBackend.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace quorvel {

namespace {

std::u16string Widen(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

char16_t Fold(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

bool StartsWithFolded(const std::u16string& text, const std::u16string& prefix) {
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Fold(text[i]) != Fold(prefix[i]))
            return false;
    return true;
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Splits a resource statement's arguments at commas outside quotes; quoted strings keep
// their quotes.
std::vector<std::string> SplitArguments(const std::string& s) {
    std::vector<std::string> parts;
    std::string current;
    bool quoted = false;
    for (char c : s) {
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted) {
            parts.push_back(Trim(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    parts.push_back(Trim(current));
    return parts;
}

bool IsQuoted(const std::string& s) {
    return s.size() >= 2 && s.front() == '"' && s.back() == '"';
}

std::string Unquote(const std::string& s) {
    if (!IsQuoted(s))
        return s;
    std::string out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        out.push_back(s[i]);
        if (s[i] == '"' && s[i + 1] == '"') // "" inside a resource string is one quote
            ++i;
    }
    return out;
}

class SymbolTable {
  public:
    SymbolTable() {
        Values["IDOK"] = 1;
        Values["IDCANCEL"] = 2;
        Values["IDC_STATIC"] = -1;
    }
    void ReadHeader(std::istream& in) {
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string directive, name, value;
            if (!(words >> directive >> name) || directive != "#define")
                continue;
            std::getline(words, value);
            value = Trim(value);
            if (value.size() >= 2 && value.front() == '(' && value.back() == ')')
                value = value.substr(1, value.size() - 2);
            try {
                Values[name] = std::stoi(value, nullptr, 0);
            } catch (...) {
            }
        }
    }
    bool Resolve(const std::string& token, int& value) const {
        const auto it = Values.find(token);
        if (it != Values.end()) {
            value = it->second;
            return true;
        }
        try {
            std::size_t used = 0;
            value = std::stoi(token, &used, 0);
            return used == token.size();
        } catch (...) {
            return false;
        }
    }

  private:
    std::map<std::string, int> Values;
};

bool ParseControl(const std::string& keyword, const std::string& rest, const SymbolTable& symbols,
                  ControlTemplate& control) {
    const std::vector<std::string> args = SplitArguments(rest);
    std::size_t idIndex = 0;
    if (keyword == "PUSHBUTTON" || keyword == "DEFPUSHBUTTON" || keyword == "LTEXT" ||
        keyword == "RTEXT" || keyword == "CTEXT" || keyword == "CONTROL") {
        if (args.empty() || !IsQuoted(args[0]))
            return false;
        control.Caption = Widen(Unquote(args[0]));
        idIndex = 1;
    }
    if (args.size() <= idIndex || !symbols.Resolve(args[idIndex], control.Id))
        return false;
    if (keyword == "PUSHBUTTON")
        control.Kind = ControlKind::PushButton;
    else if (keyword == "DEFPUSHBUTTON")
        control.Kind = ControlKind::DefPushButton;
    else if (keyword == "EDITTEXT")
        control.Kind = ControlKind::Edit;
    else if (keyword == "COMBOBOX")
        control.Kind = ControlKind::ComboBox;
    else if (keyword == "CONTROL") {
        if (args.size() < 4)
            return false;
        const std::string cls = Unquote(args[2]);
        if (cls == "Button" && args[3].find("CHECKBOX") != std::string::npos)
            control.Kind = ControlKind::CheckBox;
        else if (cls == "Button")
            control.Kind = ControlKind::PushButton;
        else if (cls == "Edit")
            control.Kind = ControlKind::Edit;
        else if (cls == "ComboBox")
            control.Kind = ControlKind::ComboBox;
        else
            control.Kind = ControlKind::Static;
    } else
        control.Kind = ControlKind::Static;
    control.ReadOnly = rest.find("ES_READONLY") != std::string::npos;
    return true;
}

} // namespace

HeadlessWindow::HeadlessWindow(HeadlessWindowBackend& backend, const DialogTemplate& dialogTemplate,
                               CDialog& dialog, WindowHandle owner)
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
        Controls.push_back(std::move(control));
    }
}

HeadlessControl* HeadlessWindow::Control(int id) {
    for (auto& c : Controls)
        if (c->Id == id && id != -1)
            return c.get();
    return nullptr;
}

const HeadlessControl* HeadlessWindow::Control(int id) const {
    return const_cast<HeadlessWindow*>(this)->Control(id);
}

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

MessageResult HeadlessWindow::Send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (Destroyed || Dialog == nullptr)
        return {};
    return Dialog->WindowProc(message, wParam, lParam);
}

bool HeadlessWindow::Click(int id) {
    HeadlessControl* c = Control(id);
    if (c == nullptr || !c->Enabled || Destroyed || !Visible)
        return false;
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
    c->Text = text;
    return true;
}

bool HeadlessWindow::SelectItem(int id, int index) {
    HeadlessControl* c = Control(id);
    if (c == nullptr || !c->Enabled || c->Kind != ControlKind::ComboBox || Destroyed || index < 0 ||
        index >= static_cast<int>(c->Items.size()))
        return false;
    c->Selection = index;
    c->Text = c->Items[index];
    Send(WmCommand, MakeCommandParam(id, CbnSelChange), reinterpret_cast<std::intptr_t>(c));
    return true;
}

bool HeadlessWindow::FireTimer(std::uintptr_t id) {
    if (Destroyed || Timers.count(id) == 0)
        return false;
    Send(WmTimer, id, 0);
    return true;
}

void HeadlessWindow::Close() {
    Send(WmClose, 0, 0);
}

void HeadlessWindow::SysCommand(unsigned command) {
    const MessageResult result = Send(WmSysCommand, command, 0);
    if (result.Handled)
        return;
    if ((command & 0xFFF0u) == ScMinimize)
        Iconic = true;
    else if ((command & 0xFFF0u) == ScRestore)
        Iconic = false;
}

void HeadlessWindow::DeliverPosted() {
    while (!Posted.empty() && !Destroyed) {
        const PostedMessage m = Posted.front();
        Posted.erase(Posted.begin());
        if (m.Message == WmSysCommand)
            SysCommand(static_cast<unsigned>(m.WParam));
        else
            Send(m.Message, m.WParam, m.LParam);
    }
}

HeadlessWindowBackend::HeadlessWindowBackend() = default;
HeadlessWindowBackend::~HeadlessWindowBackend() {
    for (auto& w : Windows)
        if (!w->Destroyed)
            Destroy(*w);
}

bool HeadlessWindowBackend::LoadResourceScript(const std::string& rcPath,
                                               const std::string& headerPath) {
    std::ifstream header(headerPath);
    std::ifstream script(rcPath);
    if (!header || !script)
        return false;
    SymbolTable symbols;
    symbols.ReadHeader(header);

    enum class Section { None, DialogHead, DialogBody, Strings } section = Section::None;
    DialogTemplate current;
    bool ok = true;
    std::string line;
    while (std::getline(script, line)) {
        const std::string t = Trim(line);
        if (t.empty() || t.rfind("//", 0) == 0 || t[0] == '#')
            continue;
        std::istringstream words(t);
        std::string first, second;
        words >> first >> second;
        if (section == Section::None) {
            if (second == "DIALOGEX" || second == "DIALOG") {
                current = DialogTemplate{};
                if (!symbols.Resolve(first, current.Id))
                    ok = false;
                std::string rest;
                std::getline(words, rest);
                const auto args = SplitArguments(rest);
                if (args.size() >= 4) {
                    current.Width = std::stoi(args[2]);
                    current.Height = std::stoi(args[3]);
                }
                section = Section::DialogHead;
            } else if (first == "STRINGTABLE") {
                section = Section::Strings;
            } else if (second == "ICON") {
                int id = 0;
                if (symbols.Resolve(first, id))
                    Icons.insert(static_cast<unsigned>(id));
            }
            continue;
        }
        if (section == Section::DialogHead) {
            if (first == "STYLE")
                current.SystemMenu = t.find("WS_SYSMENU") != std::string::npos;
            else if (first == "CAPTION")
                current.Caption = Widen(Unquote(Trim(t.substr(7))));
            else if (first == "BEGIN")
                section = Section::DialogBody;
            continue;
        }
        if (section == Section::DialogBody) {
            if (first == "END") {
                Templates[current.Id] = current;
                section = Section::None;
                continue;
            }
            ControlTemplate control;
            if (ParseControl(first, Trim(t.substr(first.size())), symbols, control))
                current.Controls.push_back(control);
            else
                ok = false;
            continue;
        }
        if (section == Section::Strings) {
            if (first == "BEGIN")
                continue;
            if (first == "END") {
                section = Section::None;
                continue;
            }
            int id = 0;
            const auto quote = t.find('"');
            if (quote != std::string::npos && symbols.Resolve(first, id))
                Strings[static_cast<unsigned>(id)] = Widen(Unquote(Trim(t.substr(quote))));
        }
    }
    return ok && section == Section::None;
}

const DialogTemplate* HeadlessWindowBackend::Template(int id) const {
    const auto it = Templates.find(id);
    return it == Templates.end() ? nullptr : &it->second;
}

HeadlessWindow* HeadlessWindowBackend::Create(CDialog& dialog, WindowHandle owner) {
    const DialogTemplate* t = Template(dialog.GetTemplateId());
    if (t == nullptr)
        return nullptr;
    Windows.push_back(std::make_unique<HeadlessWindow>(*this, *t, dialog, owner));
    HeadlessWindow* window = Windows.back().get();
    LiveWindows.insert(window);
    for (auto& c : window->Controls)
        LiveControls[c.get()] = c.get();
    dialog.Attach(window);
    return window;
}

void HeadlessWindowBackend::Destroy(HeadlessWindow& window) {
    window.Destroyed = true;
    window.Visible = false;
    window.Timers.clear();
    LiveWindows.erase(&window);
    for (auto& c : window.Controls)
        LiveControls.erase(c.get());
    if (window.Dialog != nullptr && window.Dialog->GetSafeHwnd() == &window)
        window.Dialog->Detach();
    window.Dialog = nullptr;
}

HeadlessWindow* HeadlessWindowBackend::Open(CDialog& dialog, WindowHandle owner) {
    HeadlessWindow* window = Create(dialog, owner);
    if (window != nullptr)
        window->Send(WmInitDialog, 0, reinterpret_cast<std::intptr_t>(&dialog));
    return window;
}

HeadlessWindow* HeadlessWindowBackend::WindowOf(WindowHandle handle) {
    return LiveWindows.count(handle) ? static_cast<HeadlessWindow*>(handle) : nullptr;
}

HeadlessControl* HeadlessWindowBackend::ControlOf(WindowHandle handle) {
    const auto it = LiveControls.find(handle);
    return it == LiveControls.end() ? nullptr : it->second;
}

std::intptr_t HeadlessWindowBackend::RunModalDialog(int templateId, WindowHandle owner,
                                                    CDialog& dialog) {
    ModalRuns.push_back(templateId);
    HeadlessWindow* window = Open(dialog, owner);
    if (window == nullptr)
        return -1;
    const auto script = ModalScripts.find(templateId);
    if (script != ModalScripts.end() && script->second)
        script->second(*window);
    else if (!window->Ended)
        window->Send(WmCommand, MakeCommandParam(IdCancel, BnClicked), 0);
    const std::intptr_t result = window->Ended ? window->EndCode : -1;
    Destroy(*window);
    return result;
}

void HeadlessWindowBackend::EndDialog(WindowHandle dialog, std::intptr_t result) {
    if (HeadlessWindow* w = WindowOf(dialog)) {
        w->Ended = true;
        w->EndCode = result;
        w->Visible = false;
    }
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

bool HeadlessWindowBackend::EnableWindow(WindowHandle window, bool enable) {
    if (HeadlessControl* c = ControlOf(window)) {
        Note("enable " + std::to_string(c->Id) + (enable ? " 1" : " 0"));
        const bool wasDisabled = !c->Enabled;
        c->Enabled = enable;
        return wasDisabled;
    }
    return false;
}

bool HeadlessWindowBackend::IsWindowEnabled(WindowHandle window) {
    if (HeadlessControl* c = ControlOf(window))
        return c->Enabled;
    return WindowOf(window) != nullptr;
}

void HeadlessWindowBackend::ShowWindow(WindowHandle window, int command) {
    if (HeadlessWindow* w = WindowOf(window))
        w->Visible = command != SwHide;
}

bool HeadlessWindowBackend::IsWindowVisible(WindowHandle window) {
    HeadlessWindow* w = WindowOf(window);
    return w != nullptr && w->Visible;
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

void HeadlessWindowBackend::MoveWindowTo(WindowHandle window, std::int32_t x, std::int32_t y) {
    if (HeadlessWindow* w = WindowOf(window)) {
        Note("move " + std::to_string(x) + " " + std::to_string(y));
        const std::int32_t width = w->Rect.Right - w->Rect.Left;
        const std::int32_t height = w->Rect.Bottom - w->Rect.Top;
        w->Rect = WindowRect{x, y, x + width, y + height};
        ++w->MoveCount;
    }
}

bool HeadlessWindowBackend::PostWindowMessage(WindowHandle window, unsigned message,
                                              std::uintptr_t wParam, std::intptr_t lParam) {
    HeadlessWindow* w = WindowOf(window);
    if (w == nullptr)
        return false;
    w->Posted.push_back(PostedMessage{message, wParam, lParam});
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
    w->Timers[id] = milliseconds;
    Note("timer " + std::to_string(id) + " " + std::to_string(milliseconds));
    return true;
}

bool HeadlessWindowBackend::KillTimer(WindowHandle window, std::uintptr_t id) {
    HeadlessWindow* w = WindowOf(window);
    return w != nullptr && w->Timers.erase(id) > 0;
}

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
    Note("menu " + std::to_string(command));
    HeadlessWindow* w = WindowOf(window);
    if (w != nullptr && w->HasSystemMenu)
        w->SystemMenu.push_back(SystemMenuItem{false, command, text});
}

std::u16string HeadlessWindowBackend::LoadStringResource(unsigned id) {
    const auto it = Strings.find(id);
    return it == Strings.end() ? std::u16string() : it->second;
}

IconRef HeadlessWindowBackend::LoadIconResource(unsigned id) {
    return Icons.count(id) ? IconHandleOf(id) : nullptr;
}

void HeadlessWindowBackend::SetIcon(WindowHandle window, IconRef icon, bool big) {
    Note(big ? "icon big" : "icon small");
    if (HeadlessWindow* w = WindowOf(window))
        (big ? w->BigIcon : w->SmallIcon) = icon;
}

void HeadlessWindowBackend::PaintMinimisedIcon(WindowHandle window, IconRef icon) {
    if (HeadlessWindow* w = WindowOf(window)) {
        ++w->IconPaints;
        w->PaintedIcon = icon;
    }
}

int HeadlessWindowBackend::GetCheck(WindowHandle button) {
    HeadlessControl* c = ControlOf(button);
    return c != nullptr && c->Kind == ControlKind::CheckBox ? c->Check : 0;
}

void HeadlessWindowBackend::SetCheck(WindowHandle button, int state) {
    HeadlessControl* c = ControlOf(button);
    if (c != nullptr && c->Kind == ControlKind::CheckBox)
        c->Check = state;
}

int HeadlessWindowBackend::ComboGetCurSel(WindowHandle combo) {
    HeadlessControl* c = ControlOf(combo);
    return c != nullptr && c->Kind == ControlKind::ComboBox ? c->Selection : -1;
}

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

int HeadlessWindowBackend::ComboAddString(WindowHandle combo, const std::u16string& text) {
    HeadlessControl* c = ControlOf(combo);
    if (c == nullptr || c->Kind != ControlKind::ComboBox)
        return -1;
    c->Items.push_back(text);
    Note("add " + std::string(text.begin(), text.end()));
    return static_cast<int>(c->Items.size()) - 1;
}

int HeadlessWindowBackend::ComboGetCount(WindowHandle combo) {
    HeadlessControl* c = ControlOf(combo);
    return c != nullptr && c->Kind == ControlKind::ComboBox ? static_cast<int>(c->Items.size()) : 0;
}

std::u16string HeadlessWindowBackend::ComboGetItemText(WindowHandle combo, int index) {
    HeadlessControl* c = ControlOf(combo);
    if (c == nullptr || c->Kind != ControlKind::ComboBox || index < 0 ||
        index >= static_cast<int>(c->Items.size()))
        return {};
    return c->Items[index];
}

} // namespace quorvel

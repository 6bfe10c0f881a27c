/*
 * Connects dialog objects to the window backend. Window messages enter at WindowProc, which
 * unpacks them and calls the matching virtual handler; the defaults here close the dialog,
 * exchange data or report the message as unhandled. UpdateData makes one CDataExchange and hands
 * it to DoDataExchange, where the DDX functions share its Failed flag, so the first failure ends
 * the pass. Controls are looked up through the dialog's handle, so a window must be attached
 * before any exchange.
 */
#include "framework/Dialog.h"

#include "platform/Platform.h"

#include <cstdint>
#include <limits>

namespace quorvel {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

} // namespace

WindowBackend& Backend() {
    return Windows();
}

bool GetDesktopWindowRect(WindowRect& rect) {
    return Backend().GetDesktopWindowRect(rect);
}
std::u16string LoadStringResource(unsigned id) {
    return Backend().LoadStringResource(id);
}
IconRef LoadIconResource(unsigned id) {
    return Backend().LoadIconResource(id);
}

// Writes value only on the last step, so every failure leaves it as it was. A blank between sign
// and digits fails, as do a lone sign and an empty text.
bool ParseDecimal(const std::u16string& text, std::int32_t& value) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    const std::size_t digitsStart = i;
    std::int64_t magnitude = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        magnitude = magnitude * 10 + (text[i] - u'0');
        // The bound is one above the largest 32-bit value, so that the digits of -2147483648 get
        // through. Stopping here also keeps a long run of digits from overflowing the 64-bit
        // magnitude.
        if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return false;
        ++i;
    }
    if (i == digitsStart)
        return false;
    while (i < n && IsBlank(text[i]))
        ++i;
    // Text left over after the number and its trailing blanks, as in "12a" or "1 2", fails the
    // whole parse.
    if (i != n)
        return false;
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    // Only a magnitude of 2147483648 without a minus sign is caught here; with the minus it is the
    // smallest 32-bit value and passes.
    if (signedValue > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

std::u16string FormatDecimal(std::int32_t value) {
    const std::string digits = std::to_string(value);
    // The digits and the minus sign are ASCII, so widening each char gives the same UTF-16 text.
    return std::u16string(digits.begin(), digits.end());
}

namespace {

// The tick shows every member ten times a second: a control that already shows the value is
// left alone, so nothing repaints, and a caret or selection in it stays where it is.
void SetTextIfChanged(WindowBackend& backend, WindowHandle control, const std::u16string& text) {
    if (backend.GetText(control) != text)
        backend.SetText(control, text);
}

// One member's exchange with control `id`: nothing after an earlier failure; on a save,
// save(backend, control) reads the control into the member (false: it cannot, and the
// exchange fails, as it does for a control that is missing); else show(backend, control)
// puts the member on it.
template <class Save, class Show>
void Exchange(CDataExchange& dx, int id, Save&& save, Show&& show) {
    if (dx.Failed)
        return;
    WindowBackend& backend = Backend();
    WindowHandle control = backend.GetDlgItem(dx.Dialog.GetSafeHwnd(), id);
    if (!dx.SaveAndValidate) {
        show(backend, control);
        return;
    }
    // The null test comes first, so save is never called for a missing control.
    if (control == nullptr || !save(backend, control))
        dx.Failed = true;
}

} // namespace

void DDX_Text(CDataExchange& dx, int id, std::int32_t& value) {
    Exchange(
        dx, id,
        [&value](WindowBackend& backend, WindowHandle control) {
            std::int32_t parsed = 0;
            if (!ParseDecimal(backend.GetText(control), parsed))
                return false;
            value = parsed;
            return true;
        },
        [&value](WindowBackend& backend, WindowHandle control) {
            SetTextIfChanged(backend, control, FormatDecimal(value));
        });
}

void DDX_Text(CDataExchange& dx, int id, std::u16string& value) {
    Exchange(
        dx, id,
        [&value](WindowBackend& backend, WindowHandle control) {
            value = backend.GetText(control);
            return true;
        },
        [&value](WindowBackend& backend, WindowHandle control) {
            SetTextIfChanged(backend, control, value);
        });
}

void DDX_Check(CDataExchange& dx, int id, std::int32_t& value) {
    Exchange(
        dx, id,
        [&value](WindowBackend& backend, WindowHandle control) {
            value = backend.GetCheck(control);
            return true;
        },
        [&value](WindowBackend& backend, WindowHandle control) {
            if (backend.GetCheck(control) != value)
                backend.SetCheck(control, value);
        });
}

void DDX_Control(CDataExchange& dx, int id, CWnd& control) {
    if (dx.Failed)
        return;
    // A wrapper that is already bound is left alone, so the repeated passes of UpdateData do not
    // attach it again. A control that is not found does not fail the pass.
    if (control.GetSafeHwnd() == nullptr)
        control.Attach(Backend().GetDlgItem(dx.Dialog.GetSafeHwnd(), id));
}

CDialog::~CDialog() {
    if (Handle != nullptr)
        Backend().DestroyDialogWindow(Handle);
}

std::intptr_t CDialog::DoModal() {
    return Backend().RunModalDialog(Parent ? Parent->GetSafeHwnd() : nullptr, *this);
}

int CDialog::DialogTemplateId() const noexcept {
    return TemplateId;
}
void CDialog::OnWindowAttached(WindowHandle window) noexcept {
    Attach(window);
}
void CDialog::OnWindowDetached(WindowHandle window) noexcept {
    // A late notice about an earlier window must not clear the handle of the present one; after
    // DestroyWindow the handle is already null and nothing happens.
    if (Handle == window)
        Detach();
}

bool CDialog::Create() {
    if (Handle != nullptr)
        return false;
    return Backend().CreateModelessDialog(Parent ? Parent->GetSafeHwnd() : nullptr, *this) !=
           nullptr;
}

void CDialog::DestroyWindow() {
    const WindowHandle window = Handle;
    // Detached before the window is destroyed, so handlers run during the destruction already see
    // a null handle, and the destructor will not destroy it a second time. The local copy keeps
    // the handle for the call below.
    Detach();
    if (window != nullptr)
        Backend().DestroyDialogWindow(window);
}

void CDialog::EndDialog(std::intptr_t result) {
    Backend().EndDialog(Handle, result);
}

// The result rests on Failed alone, so an override of DoDataExchange can refuse a pass by setting
// that flag.
bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed;
}

MessageResult CDialog::WindowProc(unsigned message, std::uintptr_t wParam,
                                  std::intptr_t lParam) noexcept {
    MessageResult result;
    try {
        switch (message) {
        case WmInitDialog:
            result.Handled = true;
            result.Value = OnInitDialog() ? 1 : 0;
            break;
        case WmCommand: {
            // The low 16 bits hold the control's id and the next 16 the notification code:
            // 0x00010002 gives id 2 and code 1. OK and Cancel are taken here only for a click;
            // their other notifications go to OnCommand.
            const int id = static_cast<int>(wParam & 0xFFFFu);
            const unsigned code = static_cast<unsigned>((wParam >> 16) & 0xFFFFu);
            if (id == IdOk && code == BnClicked) {
                OnOK();
                result.Handled = true;
            } else if (id == IdCancel && code == BnClicked) {
                OnCancel();
                result.Handled = true;
            } else {
                result.Handled = OnCommand(id, code);
            }
            break;
        }
        case WmTimer:
            OnTimer(wParam);
            result.Handled = true;
            break;
        case WmSysCommand:
            result.Handled = OnSysCommand(static_cast<unsigned>(wParam), lParam);
            break;
        case WmClose:
            OnClose();
            result.Handled = true;
            break;
        case WmPaint:
            result.Handled = OnPaint();
            break;
        case WmDisplayChange:
            OnDisplayChange();
            result.Handled = true;
            break;
        case WmHotKey:
            result.Handled = OnHotKey(static_cast<int>(wParam));
            break;
        case WmQueryDragIcon: {
            IconRef icon = OnQueryDragIcon();
            // Without an icon the message counts as unhandled, which leaves the default icon to
            // the system.
            result.Handled = icon != nullptr;
            result.Value = reinterpret_cast<std::intptr_t>(icon);
            break;
        }
        default:
            // The upper bound keeps out the range from 0xC000, which Windows gives to messages
            // registered by name.
            if (message >= WmApp && message <= 0xBFFFu)
                result.Handled = OnAppMessage(message);
            break;
        }
    } catch (...) {
        // A handler that failed leaves the message to the system's default handling.
        result = MessageResult{};
    }
    return result;
}

void CDialog::DoDataExchange(CDataExchange&) {}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    // If a control cannot be read the dialog stays open, so the user can correct the entry.
    // Members exchanged before the failing one already hold their new values.
    if (UpdateData(true))
        EndDialog(IdOk);
}

void CDialog::OnCancel() {
    EndDialog(IdCancel);
}
bool CDialog::OnCommand(int, unsigned) {
    return false;
}
void CDialog::OnTimer(std::uintptr_t) {}
bool CDialog::OnSysCommand(unsigned, std::intptr_t) {
    return false;
}
void CDialog::OnClose() {
    // Goes through the virtual OnCancel, so a dialog that overrides it gets the same behaviour
    // from the Cancel button and from closing the window.
    OnCancel();
}
bool CDialog::OnPaint() {
    return false;
}
IconRef CDialog::OnQueryDragIcon() {
    return nullptr;
}
void CDialog::OnDisplayChange() {}
bool CDialog::OnHotKey(int) {
    return false;
}
bool CDialog::OnAppMessage(unsigned) {
    return false;
}

} // namespace quorvel

/*
 * Carries window, dialog, control and resource requests to user32 and GDI. A dialog's object
 * travels as the creation parameter into FrameworkDialogProc, which stores it in the window and
 * sends later messages to its WindowProc. Modeless windows are listed in one vector that the key
 * filter hook reads, and picture bitmaps are held in a map keyed by control. ForgetDestroyed
 * prunes both, after a dialog is destroyed through the backend and after a picture is shown. The
 * module handle set on the backend decides where templates, strings, icons and the version are
 * looked up.
 */
#include "platform/win32/Win32WindowBackend.h"

#include "platform/win32/Win32Text.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace quorvel {

// The portable constants reach Win32, and Win32 messages reach the dialogs, without translation,
// so a value that differs has to stop the build here.
static_assert(WmClose == WM_CLOSE && WmPaint == WM_PAINT && WmQueryDragIcon == WM_QUERYDRAGICON &&
              WmInitDialog == WM_INITDIALOG && WmCommand == WM_COMMAND &&
              WmSysCommand == WM_SYSCOMMAND && WmTimer == WM_TIMER &&
              WmLButtonDown == WM_LBUTTONDOWN && WmHotKey == WM_HOTKEY);
static_assert(VkEscape == VK_ESCAPE);
static_assert(BnClicked == BN_CLICKED && CbnSelChange == CBN_SELCHANGE);
static_assert(ScMinimize == SC_MINIMIZE && ScRestore == SC_RESTORE);
static_assert(IdOk == IDOK && IdCancel == IDCANCEL);
static_assert(MbOk == MB_OK && MbIconError == MB_ICONERROR &&
              MbIconInformation == MB_ICONINFORMATION);
static_assert(SwHide == SW_HIDE && SwShow == SW_SHOW);
static_assert(BstChecked == BST_CHECKED && BstUnchecked == BST_UNCHECKED);

namespace {

HWND Hwnd(WindowHandle handle) {
    return static_cast<HWND>(handle);
}

// BeginPaint / EndPaint as one scope.
class PaintScope {
  public:
    explicit PaintScope(HWND hwnd) : Window(hwnd), Dc(BeginPaint(hwnd, &Paint)) {}
    ~PaintScope() { EndPaint(Window, &Paint); }
    // A copy would call EndPaint a second time for one BeginPaint.
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC Get() const { return Dc; }

  private:
    HWND Window;
    // Must stay declared before Dc: members initialise in this order, so Paint is zeroed first and
    // then filled by the BeginPaint call that sets Dc. Swapped, the zeroing would wipe what
    // EndPaint needs.
    PAINTSTRUCT Paint = {};
    HDC Dc;
};

// The modeless dialogs alive on the UI thread, for the key filter.
std::vector<HWND>& ModelessDialogs() {
    // A hook procedure receives no user data, so the list is reached through a free function and
    // not through the backend object.
    static std::vector<HWND> dialogs;
    return dialogs;
}

// Called by the owner's modal loop (and any IsDialogMessageW) for each message: the keys of
// a modeless dialog go to its own dialog manager, which the modal loop does not ask.
LRESULT CALLBACK ModelessKeyFilter(int code, WPARAM wParam, LPARAM lParam) noexcept {
    if (code == MSGF_DIALOGBOX && lParam != 0) {
        MSG* message = reinterpret_cast<MSG*>(lParam);
        if (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST) {
            for (HWND dialog : ModelessDialogs()) {
                // IsWindow skips a handle whose window is gone but which has not been pruned yet.
                // A key belongs to a dialog when it is addressed to the dialog or to a window
                // inside it. Returning TRUE tells the calling loop that the message is used up, so
                // it is not dispatched again.
                if (IsWindow(dialog) &&
                    (message->hwnd == dialog || IsChild(dialog, message->hwnd)) &&
                    IsDialogMessageW(dialog, message))
                    return TRUE;
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// Finds the dialog object through the window and turns its MessageResult into what a dialog
// procedure must return. Messages that come before WM_INITDIALOG, such as WM_SETFONT, find no
// stored pointer and get the default handling. Exceptions end here as FALSE, because none may
// unwind into user32.
INT_PTR CALLBACK FrameworkDialogProc(HWND hwnd, UINT message, WPARAM wParam,
                                     LPARAM lParam) noexcept {
    try {
        DialogWindowClient* dialog = nullptr;
        if (message == WM_INITDIALOG) {
            dialog = reinterpret_cast<DialogWindowClient*>(lParam);
            // Stored before OnWindowAttached runs, so messages sent from inside that call already
            // reach the object.
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, lParam);
            if (dialog != nullptr)
                dialog->OnWindowAttached(hwnd);
        } else {
            dialog = reinterpret_cast<DialogWindowClient*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        }
        if (dialog == nullptr)
            return FALSE;
        // The last message a window receives. The pointer is cleared before the object is told,
        // and WindowProc does not see this message.
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            dialog->OnWindowDetached(hwnd);
            return FALSE;
        }
        const MessageResult result = dialog->WindowProc(message, wParam, lParam);
        // These two return their value directly instead of through DWLP_MSGRESULT.
        if (message == WM_INITDIALOG || message == WM_QUERYDRAGICON)
            return result.Handled ? static_cast<INT_PTR>(result.Value) : FALSE;
        if (!result.Handled)
            return FALSE;
        // The return value of a dialog procedure only says whether the message was handled, so the
        // result goes into the window's own slot: a handled message with Value 5 stores 5 and
        // returns TRUE. It is written after WindowProc, since a nested message handled in there
        // would overwrite it.
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, static_cast<LONG_PTR>(result.Value));
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// Blocks in the system's modal loop until EndDialog supplies the result, so the dialog object must
// outlive the call. A failed creation comes back as DialogBoxParamW's own value: -1, or 0 for an
// invalid owner.
std::intptr_t Win32WindowBackend::RunModalDialog(WindowHandle owner, DialogWindowClient& dialog) {
    return DialogBoxParamW(Instance, MAKEINTRESOURCEW(dialog.DialogTemplateId()), Hwnd(owner),
                           FrameworkDialogProc, reinterpret_cast<LPARAM>(&dialog));
}

void Win32WindowBackend::EndDialog(WindowHandle dialog, std::intptr_t result) {
    ::EndDialog(Hwnd(dialog), result);
}

WindowHandle Win32WindowBackend::CreateModelessDialog(WindowHandle owner,
                                                      DialogWindowClient& dialog) {
    // WM_INITDIALOG is handled inside this call, so the object is attached and initialised before
    // the window enters the list.
    HWND window =
        CreateDialogParamW(Instance, MAKEINTRESOURCEW(dialog.DialogTemplateId()), Hwnd(owner),
                           FrameworkDialogProc, reinterpret_cast<LPARAM>(&dialog));
    if (window == nullptr)
        return nullptr;
    ModelessDialogs().push_back(window);
    // One hook on the creating thread serves every listed dialog; a second dialog reuses it.
    if (!KeyFilter)
        KeyFilter.reset(
            SetWindowsHookExW(WH_MSGFILTER, ModelessKeyFilter, nullptr, GetCurrentThreadId()));
    return window;
}

void Win32WindowBackend::DestroyDialogWindow(WindowHandle dialog) {
    if (dialog == nullptr || !IsWindow(Hwnd(dialog)))
        return;
    // Cleared first, so the messages sent by DestroyWindow, WM_NCDESTROY among them, no longer
    // reach the object. It therefore gets no OnWindowDetached call on this path.
    SetWindowLongPtrW(Hwnd(dialog), GWLP_USERDATA, 0);
    DestroyWindow(Hwnd(dialog));
    // Has to follow DestroyWindow, because pruning goes by IsWindow.
    ForgetDestroyed();
}

// Keeps an entry only while IsWindow accepts its handle. Destroying a dialog destroys its child
// controls too, so their pictures go in the same pass, and the key hook goes once no modeless
// dialog is left.
void Win32WindowBackend::ForgetDestroyed() {
    std::vector<HWND>& dialogs = ModelessDialogs();
    dialogs.erase(std::remove_if(dialogs.begin(), dialogs.end(),
                                 [](HWND window) { return !IsWindow(window); }),
                  dialogs.end());
    if (dialogs.empty())
        KeyFilter.reset();
    // erase returns the next valid iterator, so the loop has no increment of its own.
    for (auto it = Pictures.begin(); it != Pictures.end();)
        it = IsWindow(it->first) ? std::next(it) : Pictures.erase(it);
}

WindowHandle Win32WindowBackend::GetDlgItem(WindowHandle dialog, int id) {
    return dialog != nullptr ? ::GetDlgItem(Hwnd(dialog), id) : nullptr;
}

std::u16string Win32WindowBackend::GetText(WindowHandle window) {
    if (window == nullptr)
        return {};
    const int length = GetWindowTextLengthW(Hwnd(window));
    if (length <= 0)
        return {};
    // One unit more for the terminator: a length of 5 needs a buffer of 6. The length may be an
    // overestimate, so the count actually copied decides where the text ends.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(Hwnd(window), buffer.data(), length + 1);
    return FromWide(buffer.data(), copied > 0 ? static_cast<std::size_t>(copied) : 0);
}

void Win32WindowBackend::SetText(WindowHandle window, const std::u16string& text) {
    if (window != nullptr)
        SetWindowTextW(Hwnd(window), AsWide(text));
}

// True means the window was disabled before the call, as with user32's function; it does not
// report whether the change worked.
bool Win32WindowBackend::EnableWindow(WindowHandle window, bool enable) {
    return window != nullptr && ::EnableWindow(Hwnd(window), enable ? TRUE : FALSE) != 0;
}

bool Win32WindowBackend::IsWindowEnabled(WindowHandle window) {
    return window != nullptr && ::IsWindowEnabled(Hwnd(window)) != 0;
}

void Win32WindowBackend::ShowWindow(WindowHandle window, int command) {
    if (window != nullptr)
        ::ShowWindow(Hwnd(window), command);
}

// A minimised window needs SW_RESTORE, as SW_SHOW would leave it an icon. Windows may refuse the
// foreground to a process that does not have it, and that refusal is not reported.
void Win32WindowBackend::BringToFront(WindowHandle window) {
    if (window == nullptr)
        return;
    ::ShowWindow(Hwnd(window), IsIconic(window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(Hwnd(window));
    SetActiveWindow(Hwnd(window));
}

bool Win32WindowBackend::IsIconic(WindowHandle window) {
    return window != nullptr && ::IsIconic(Hwnd(window)) != 0;
}

// On failure the caller's rect is left as it was.
bool Win32WindowBackend::GetWindowRect(WindowHandle window, WindowRect& rect) {
    RECT r;
    if (window == nullptr || !::GetWindowRect(Hwnd(window), &r))
        return false;
    rect = WindowRect{r.left, r.top, r.right, r.bottom};
    return true;
}

void Win32WindowBackend::MoveWindowTo(WindowHandle window, std::int32_t x, std::int32_t y) {
    // SWP_NOSIZE makes the two zero sizes ignored. The null second argument equals HWND_TOP, so a
    // move also puts the window at the top of its Z order.
    if (window != nullptr)
        SetWindowPos(Hwnd(window), nullptr, x, y, 0, 0, SWP_NOSIZE);
}

// True means the message was queued, not that it has been handled.
bool Win32WindowBackend::PostWindowMessage(WindowHandle window, unsigned message,
                                           std::uintptr_t wParam, std::intptr_t lParam) {
    return window != nullptr && PostMessageW(Hwnd(window), message, wParam, lParam) != 0;
}

// Uses no member of the backend, and PostMessageW queues without waiting for the window's thread,
// so a caller on another thread is not held up by a busy UI.
bool Win32WindowBackend::PostFromAnyThread(WindowHandle window, unsigned message) noexcept {
    return window != nullptr && PostMessageW(Hwnd(window), message, 0, 0) != 0;
}

bool Win32WindowBackend::GetDesktopWindowRect(WindowRect& rect) {
    return GetWindowRect(GetDesktopWindow(), rect);
}

// With no callback given, ticks arrive as WM_TIMER carrying the id. Setting an id that is already
// running on the window replaces that timer.
bool Win32WindowBackend::SetTimer(WindowHandle window, std::uintptr_t id, unsigned milliseconds) {
    return window != nullptr && ::SetTimer(Hwnd(window), id, milliseconds, nullptr) != 0;
}

bool Win32WindowBackend::KillTimer(WindowHandle window, std::uintptr_t id) {
    return window != nullptr && ::KillTimer(Hwnd(window), id) != 0;
}

// The modifier mask is 0, so the key alone triggers WM_HOTKEY, whichever program has the focus.
// Registration fails when the key is already taken as a hot key elsewhere.
bool Win32WindowBackend::RegisterHotKey(WindowHandle window, int id, unsigned virtualKey) {
    return window != nullptr && ::RegisterHotKey(Hwnd(window), id, 0, virtualKey) != 0;
}

void Win32WindowBackend::UnregisterHotKey(WindowHandle window, int id) {
    if (window != nullptr)
        ::UnregisterHotKey(Hwnd(window), id);
}

int Win32WindowBackend::ShowMessageBox(WindowHandle owner, const std::u16string& text,
                                       const std::u16string& caption, unsigned type) {
    return MessageBoxW(Hwnd(owner), AsWide(text), AsWide(caption), type);
}

bool Win32WindowBackend::HasSystemMenu(WindowHandle window) {
    // FALSE asks for the window's own copy of the menu; TRUE would reset it and lose the appended
    // items.
    return window != nullptr && GetSystemMenu(Hwnd(window), FALSE) != nullptr;
}

void Win32WindowBackend::AppendSystemMenuSeparator(WindowHandle window) {
    if (HMENU menu = window != nullptr ? GetSystemMenu(Hwnd(window), FALSE) : nullptr)
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
}

// The command comes back in WM_SYSCOMMAND, where the system uses the low four bits for itself, so
// ids should be multiples of 16 and lie below 0xF000.
void Win32WindowBackend::AppendSystemMenuItem(WindowHandle window, unsigned command,
                                              const std::u16string& text) {
    if (HMENU menu = window != nullptr ? GetSystemMenu(Hwnd(window), FALSE) : nullptr)
        AppendMenuW(menu, MF_STRING, command, AsWide(text));
}

std::u16string Win32WindowBackend::LoadStringResource(unsigned id) {
    const wchar_t* text = nullptr;
    // With a zero buffer size the call hands out a pointer into the resource itself.
    const int length = LoadStringW(Instance, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || text == nullptr)
        return {};
    // String resources are stored without a terminator, so the returned length is the only mark of
    // the end.
    return FromWide(text, static_cast<std::size_t>(length));
}

std::u16string Win32WindowBackend::ProgramVersion() {
    // The resource in place (no copy through the version library): a VS_VERSIONINFO whose
    // fixed part follows its 16-character key, aligned to four bytes.
    HRSRC found = FindResourceW(Instance, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    if (found == nullptr)
        return {};
    HGLOBAL loaded = LoadResource(Instance, found);
    const DWORD size = SizeofResource(Instance, found);
    const auto* bytes =
        loaded != nullptr ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    // Three 2-byte header fields take 6 bytes and the 16 UTF-16 units of the key, terminator
    // included, take 32. That makes 38, rounded up to 40 for the alignment.
    constexpr std::size_t kFixedAt = 40;
    if (bytes == nullptr || size < kFixedAt + sizeof(VS_FIXEDFILEINFO))
        return {};
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, bytes + kFixedAt, sizeof(fixed));
    // A wrong signature means the bytes at that offset are not the fixed part, and the version is
    // then reported as empty.
    if (fixed.dwSignature != 0xFEEF04BDu)
        return {};
    // Each DWORD packs two 16-bit numbers, the high one first: 0x00020005 and 0x00010007 give
    // "2.5.1", and the fourth number, 7, is left out.
    const std::string text = std::to_string(HIWORD(fixed.dwFileVersionMS)) + "." +
                             std::to_string(LOWORD(fixed.dwFileVersionMS)) + "." +
                             std::to_string(HIWORD(fixed.dwFileVersionLS));
    // The text holds only digits and dots, so widening each char gives correct UTF-16.
    return std::u16string(text.begin(), text.end());
}

IconRef Win32WindowBackend::LoadIconResource(unsigned id) {
    // LoadIconW returns a shared icon that the system owns, so it needs no DestroyIcon.
    return LoadIconW(Instance, MAKEINTRESOURCEW(id));
}

void Win32WindowBackend::SetIcon(WindowHandle window, IconRef icon, bool big) {
    if (window != nullptr)
        SendMessageW(Hwnd(window), WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                     reinterpret_cast<LPARAM>(icon));
}

void Win32WindowBackend::PaintMinimisedIcon(WindowHandle window, IconRef icon) {
    if (window == nullptr)
        return;
    // BeginPaint validates the window's update region; without it WM_PAINT would keep coming. The
    // background is erased before the icon is drawn, and EndPaint runs when the scope closes.
    PaintScope paint(Hwnd(window));
    SendMessageW(Hwnd(window), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.Get()), 0);
    RECT client;
    GetClientRect(Hwnd(window), &client);
    const IconOrigin origin =
        CentredIconOrigin(client.right - client.left, client.bottom - client.top,
                          GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    if (icon != nullptr)
        DrawIcon(paint.Get(), origin.X, origin.Y, static_cast<HICON>(icon));
}

void Win32WindowBackend::SetWaitCursor(bool wait) {
    // A single slot, so calls must come in pairs: a second wait in a row would save the wait
    // cursor itself as the one to go back to.
    static HCURSOR previous = nullptr;
    if (wait)
        previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    else
        SetCursor(previous != nullptr ? previous : LoadCursorW(nullptr, IDC_ARROW));
}

void Win32WindowBackend::ShowPicture(WindowHandle control, const ImageView& picture) {
    if (control == nullptr || !IsWindow(Hwnd(control)))
        return;
    // Stays null for an empty picture, and sending a null image clears the control.
    unique_hbitmap bitmap;
    if (picture.Bits != nullptr && picture.Width > 0 && picture.Height > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = picture.Width;
        info.bmiHeader.biHeight = -picture.Height; // top-down, as ImageView lays rows out
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // The control keeps the picture it already shows.
        if (!bitmap || bits == nullptr)
            return;
        // Rows of 32-bit pixels need no padding, so the bitmap steps by width times 4 while the
        // source steps by its own Stride. A picture 100 pixels wide copies 400 bytes per row.
        const std::size_t row = static_cast<std::size_t>(picture.Width) * 4;
        for (std::int32_t y = 0; y < picture.Height; ++y) {
            auto* to = static_cast<std::uint8_t*>(bits) + row * y;
            std::memcpy(to, picture.Bits + static_cast<std::ptrdiff_t>(y) * picture.Stride, row);
            // The fourth byte left 0: a static copies a bitmap with any alpha in it, and the
            // copy would then be the control's to free, not the backend's.
            for (std::size_t x = 3; x < row; x += 4)
                to[x] = 0;
        }
        GdiFlush();
    }
    // The control is switched to the new bitmap first; the old one stays in the map until the
    // control no longer uses it.
    const HBITMAP shown = bitmap.get();
    const auto previous = reinterpret_cast<HBITMAP>(
        SendMessageW(Hwnd(control), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(shown)));
    // The first picture for a control creates an empty entry here, so an image already set on the
    // control counts as not made by the backend.
    unique_hbitmap& held = Pictures[Hwnd(control)];
    // A previous image the backend did not make (a copy the control made) is freed too.
    if (previous != nullptr && previous != held.get())
        DeleteObject(previous);
    // Taking the new bitmap lets go of the earlier one. The test above left that one alone, so it
    // is not freed twice.
    held = std::move(bitmap);
    // held refers into the map, so pruning waits until after its last use.
    ForgetDestroyed();
}

int Win32WindowBackend::GetCheck(WindowHandle button) {
    return button != nullptr ? static_cast<int>(SendMessageW(Hwnd(button), BM_GETCHECK, 0, 0)) : 0;
}

void Win32WindowBackend::SetCheck(WindowHandle button, int state) {
    if (button != nullptr)
        SendMessageW(Hwnd(button), BM_SETCHECK, static_cast<WPARAM>(state), 0);
}

// -1 equals CB_ERR, so a null combo and a combo with nothing selected look the same to the caller.
int Win32WindowBackend::ComboGetCurSel(WindowHandle combo) {
    return combo != nullptr ? static_cast<int>(SendMessageW(Hwnd(combo), CB_GETCURSEL, 0, 0)) : -1;
}

// An index of -1 clears the selection and also returns -1. A selection set this way sends no
// CBN_SELCHANGE.
int Win32WindowBackend::ComboSetCurSel(WindowHandle combo, int index) {
    return combo != nullptr ? static_cast<int>(SendMessageW(Hwnd(combo), CB_SETCURSEL,
                                                            static_cast<WPARAM>(index), 0))
                            : -1;
}

void Win32WindowBackend::ComboResetContent(WindowHandle combo) {
    if (combo != nullptr)
        SendMessageW(Hwnd(combo), CB_RESETCONTENT, 0, 0);
}

// Returns the index where the item landed, which in a sorted combo need not be the last.
int Win32WindowBackend::ComboAddString(WindowHandle combo, const std::u16string& text) {
    return combo != nullptr ? static_cast<int>(SendMessageW(Hwnd(combo), CB_ADDSTRING, 0,
                                                            reinterpret_cast<LPARAM>(AsWide(text))))
                            : -1;
}

bool Win32WindowBackend::HasFocusWithin(WindowHandle window) {
    if (window == nullptr)
        return false;
    // GetFocus sees only the calling thread's windows and gives null when the focus is in another
    // program.
    HWND focus = GetFocus();
    return focus != nullptr && (focus == Hwnd(window) || IsChild(Hwnd(window), focus) != FALSE);
}

int Win32WindowBackend::ComboGetCount(WindowHandle combo) {
    return combo != nullptr ? static_cast<int>(SendMessageW(Hwnd(combo), CB_GETCOUNT, 0, 0)) : 0;
}

std::u16string Win32WindowBackend::ComboGetItemText(WindowHandle combo, int index) {
    if (combo == nullptr)
        return {};
    const LRESULT length =
        SendMessageW(Hwnd(combo), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR || length <= 0)
        return {};
    // CB_GETLBTEXT takes no buffer size, so the room must come from the length asked for just
    // before, plus one for the terminator.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(Hwnd(combo), CB_GETLBTEXT, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(buffer.data()));
    return copied == CB_ERR ? std::u16string()
                            : FromWide(buffer.data(), static_cast<std::size_t>(copied));
}

} // namespace quorvel

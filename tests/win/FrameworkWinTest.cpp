// The Win32 backend of the framework layer against user32: the dialog procedure's
// routing and pointer keeping, data exchange and control wrappers on real controls, and
// the low-level mouse hook seeing a synthesised click.
#include "framework/Dialog.h"
#include "platform/Platform.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32MouseHook.h"
#include "platform/win32/Win32WindowBackend.h"
#include "res/resource.h"

#include "WinTestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

using test::Pump;

// Checks the framework's dialog, control and hook wrappers by using plain user32 calls on one side
// and the wrappers on the other, then comparing what each side sees. ProbeDialog binds four
// members to controls and logs its callbacks in Calls, so their order can be checked. The fixture
// installs the platform before each test and removes it afterwards. Hook events go to the
// namespace-level Seen, which the mouse test clears first. Timers and hook calls arrive only while
// the test thread pumps messages.
class ProbeDialog : public CDialog {
  public:
    ProbeDialog() : CDialog(IDD_QUORVEL_DIALOG) {}
    std::int32_t Number = -1500;
    std::u16string Text = u"\u00e9t\u00e9";
    std::int32_t Check = 1;
    CComboBox Combo;
    std::vector<std::string> Calls;

  protected:
    void DoDataExchange(CDataExchange& dx) override {
        DDX_Text(dx, IDC_XMIN, Number);
        DDX_Text(dx, IDC_STATUS, Text);
        DDX_Check(dx, IDC_MOVE_ANALYSIS, Check);
        DDX_Control(dx, IDC_PRESET, Combo);
    }
    bool OnInitDialog() override {
        Calls.push_back("init");
        return CDialog::OnInitDialog();
    }
    bool OnCommand(int id, unsigned code) override {
        if (code != BN_CLICKED) // edits report their changes too
            return false;
        Calls.push_back("command " + std::to_string(id) + " " + std::to_string(code));
        return true;
    }
    void OnTimer(std::uintptr_t id) override { Calls.push_back("timer " + std::to_string(id)); }
};

class FrameworkWin : public ::testing::Test {
  protected:
    void SetUp() override { InstallWin32Platform(GetModuleHandleW(nullptr)); }
    void TearDown() override { UninstallPlatform(); }
};

TEST_F(FrameworkWin, DialogProcedureKeepsTheObjectAndRoutesMessages) {
    ProbeDialog dialog;
    // WM_INITDIALOG is sent before this call returns, with DialogParam(dialog) as its lParam. The
    // handle, the "init" entry and the filled controls can therefore be checked at once, without
    // pumping.
    HWND hwnd = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_QUORVEL_DIALOG),
                                   nullptr, FrameworkDialogProc, DialogParam(dialog));
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(dialog.GetSafeHwnd(), hwnd);
    EXPECT_EQ(dialog.Calls, std::vector<std::string>{"init"});

    wchar_t text[64] = {};
    GetDlgItemTextW(hwnd, IDC_XMIN, text, 64);
    EXPECT_STREQ(text, L"-1500");
    GetDlgItemTextW(hwnd, IDC_STATUS, text, 64);
    EXPECT_STREQ(text, L"\u00e9t\u00e9");
    EXPECT_EQ(IsDlgButtonChecked(hwnd, IDC_MOVE_ANALYSIS), BST_CHECKED);

    // These calls change only the controls; the members keep their old values until
    // UpdateData(true) copies the other way.
    SetDlgItemTextW(hwnd, IDC_XMIN, L"749");
    SetDlgItemTextW(hwnd, IDC_STATUS, L"You are playing WHITE.");
    CheckDlgButton(hwnd, IDC_MOVE_ANALYSIS, BST_UNCHECKED);
    EXPECT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.Number, 749);
    EXPECT_EQ(dialog.Text, u"You are playing WHITE.");
    EXPECT_EQ(dialog.Check, 0);

    EXPECT_EQ(dialog.Combo.AddString(u"<PRESET1>"), 0);
    EXPECT_EQ(dialog.Combo.AddString(u"Club"), 1);
    EXPECT_EQ(dialog.Combo.GetCount(), 2);
    EXPECT_EQ(dialog.Combo.SetCurSel(1), 1);
    EXPECT_EQ(dialog.Combo.GetCurSel(), 1);
    EXPECT_EQ(dialog.Combo.GetText(), u"Club");
    EXPECT_EQ(dialog.Combo.GetItemText(0), u"<PRESET1>");
    dialog.Combo.ResetContent();
    EXPECT_EQ(dialog.Combo.GetCount(), 0);

    CWnd stop = dialog.GetDlgItem(IDC_STOP);
    stop.EnableWindow(false);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, IDC_STOP)));
    EXPECT_FALSE(stop.IsWindowEnabled());

    // SendMessageW returns only after the dialog has handled the command, so this entry is sure to
    // precede any timer entry. BN_CLICKED is 0, which gives "command 1011 0".
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_SAVE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDC_SAVE)));
    EXPECT_TRUE(dialog.SetTimer(7, 20));
    // A 20 ms timer can fire several times in 200 ms, so the log is checked for at least three
    // entries and only the first tick is compared.
    Pump(200);
    EXPECT_TRUE(dialog.KillTimer(7));
    ASSERT_GE(dialog.Calls.size(), 3u);
    EXPECT_EQ(dialog.Calls[1], "command 1011 0");
    EXPECT_EQ(dialog.Calls[2], "timer 7");

    // A negative left edge shows that the sign survives both the move and the reading back.
    dialog.MoveWindowTo(-40, 25);
    WindowRect rect;
    ASSERT_TRUE(dialog.GetWindowRect(rect));
    EXPECT_EQ(rect.Left, -40);
    EXPECT_EQ(rect.Top, 25);

    // The window goes first here while the object lives on, so the object has to drop its handle.
    DestroyWindow(hwnd);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST_F(FrameworkWin, DestroyingTheObjectDestroysItsWindow) {
    HWND hwnd = nullptr;
    {
        // The inner scope ends the dialog's life while its window still exists; hwnd is declared
        // outside so that it can be queried afterwards.
        ProbeDialog dialog;
        hwnd = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_QUORVEL_DIALOG),
                                  nullptr, FrameworkDialogProc, DialogParam(dialog));
        ASSERT_NE(hwnd, nullptr);
    }
    EXPECT_FALSE(IsWindow(hwnd));
}

struct HookSeen {
    std::uintptr_t Message;
    std::int32_t X;
    std::int32_t Y;
};
std::vector<HookSeen> Seen;

void RecordingProc(int code, std::uintptr_t message, std::int32_t x, std::int32_t y) noexcept {
    // Windows asks hook procedures not to process calls with a negative code, so those are not
    // recorded.
    if (code >= 0)
        Seen.push_back({message, x, y});
}

TEST_F(FrameworkWin, LowLevelHookSeesAClickAndPassesItOn) {
    Seen.clear();
    Win32MouseHook hooks;
    // Low-level hook calls are delivered to the installing thread through its message loop, hence
    // the Pump after each SendInput.
    MouseHookHandle hook = hooks.Install(RecordingProc);
    ASSERT_NE(hook, nullptr);
    const int w = GetSystemMetrics(SM_CXSCREEN);
    const int h = GetSystemMetrics(SM_CYSCREEN);
    INPUT input[3] = {};
    for (INPUT& i : input) {
        i.type = INPUT_MOUSE;
        // Absolute coordinates spread 65536 steps over the primary screen, and the division rounds
        // up so that the way back does not fall one pixel short. With h = 1080, y = 200 gives
        // 12137, which maps back to 200; rounding down gives 12136, which maps back to 199.
        i.mi.dx = static_cast<LONG>((300LL * 65536 + w - 1) / w);
        i.mi.dy = static_cast<LONG>((200LL * 65536 + h - 1) / h);
    }
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // Without MOUSEEVENTF_MOVE the button events happen where the first event left the pointer.
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, input, sizeof(INPUT));
    Pump(300);
    EXPECT_TRUE(hooks.Remove(hook));
    bool sawDown = false;
    for (const HookSeen& s : Seen)
        if (s.Message == WM_LBUTTONDOWN) {
            sawDown = true;
            EXPECT_EQ(s.X, 300);
            EXPECT_EQ(s.Y, 200);
        }
    EXPECT_TRUE(sawDown);
    const std::size_t count = Seen.size();
    SendInput(3, input, sizeof(INPUT));
    Pump(200);
    EXPECT_EQ(Seen.size(), count); // removed: nothing more arrives
}

} // namespace
} // namespace quorvel

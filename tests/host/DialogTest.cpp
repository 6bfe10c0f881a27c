// The main dialog's start, side buttons, library dialog toggle, system menu, painting
// and exit step, driven through the headless backend as Windows would drive them.
#include "DialogTestFixture.h"
#include "FakeEboardLibrary.h"

namespace quorvel::test {
namespace {

// The dialog is built without being started, so what is checked here comes from the constructor
// alone: it copies the three library entry points into SharedState, null ones included, and leaves
// the preset for the start to choose.
TEST_F(DialogTest, ConstructionFillsTheSlotsAndResetsBoardReady) {
    // Set to true beforehand, so that finding it false below proves the constructor wrote it.
    SharedState.BoardReady = true;
    DgtShowDialogFn show = [](int) { return 0; };
    DgtDisplayClockMessageFn clock = [](const char*, int) { return 0; };
    CPellwickDlg dialog(show, nullptr, clock);
    EXPECT_EQ(SharedState._DGTDLL_ShowDialog, show);
    EXPECT_EQ(SharedState._DGTDLL_HideDialog, nullptr);
    EXPECT_EQ(SharedState._DGTDLL_DisplayClockMessage, clock);
    EXPECT_FALSE(SharedState.BoardReady);
    EXPECT_EQ(dialog.IconHandle, HeadlessWindowBackend::IconHandleOf(IDR_MAINFRAME));
    EXPECT_NE(dialog.StateLock, nullptr);
    // -1 stands for no preset chosen yet; the start selects the first and makes it 0.
    EXPECT_EQ(dialog.CurrentPreset, -1);
    EXPECT_EQ(dialog.AutoProxy, nullptr);
}

// Checks the start twice over: the journal gives the order of its steps, then the window, hook,
// shared state and capture parameters show what those steps left behind.
TEST_F(DialogTest, StartRunsItsStepsInOrder) {
    // A monitor left of and above the primary one: the virtual screen starts at negative
    // coordinates, and the primary monitor alone (the desktop window) is not what counts.
    Windows.Desktop = WindowRect{0, 0, 2560, 1440};
    // The rectangle is left, top, width and height. The width 4480 is 1920 left of the primary
    // monitor plus its 2560, and the height 1800 is 360 above it plus its 1440.
    Screen.ChangeVirtualScreen(ScreenRect{-1920, -360, 4480, 1800});
    // A side left over from before, so that the -1 checked below shows the start clears it.
    SharedState.PlayerSide = 1;
    HeadlessWindow& w = Start();

    // The list grows to 67 entries: these 4, then 5 presets of 10 fields, 5 names added to the
    // list, and 8 closing steps. The 16 in "menu 16" is the About command, 0x0010 in hexadecimal.
    std::vector<std::string> expected = {"menu 16", "icon big", "icon small", "hook install"};
    for (int i = 0; i < 5; ++i)
        for (const char* field : {"Name", "SkipFirstDGT", "Analyze", "DragAndDrop", "XMin", "XMax",
                                  "YMin", "YMax", "Color1", "Color2"})
            expected.push_back("read Preset" + std::to_string(i) + "." + field);
    // The store is empty, so each preset gets a placeholder name. The placeholders count from 1
    // while the stored presets count from 0: Preset0 shows as <PRESET1>.
    for (int i = 1; i <= 5; ++i)
        expected.push_back("add <PRESET" + std::to_string(i) + ">");
    // With no position stored the window moves to 1, 1. The capture starts last, after the presets
    // are read and the window is in place.
    expected.insert(expected.end(),
                    {"select 0", "enable 1015 0", "timer 1 100", "read WINDOW.POS.Y",
                     "read WINDOW.POS.X", "move 1 1", "enable 1010 0", "capture start"});
    EXPECT_TRUE(InOrder(Journal, expected));
    // A start only reads the settings; a first run must not leave values in the store.
    EXPECT_TRUE(JournalOf("write").empty());
    EXPECT_TRUE(Windows.MessageBoxes.empty());

    EXPECT_TRUE(Hooks.Installed());
    EXPECT_EQ(SharedState.MouseHook, Hooks.Handle());
    // The board search and "What Quorvel sees", then the About item after a separator of its
    // own, last.
    ASSERT_EQ(w.SystemMenu.size(), 5u);
    // The commands are 0x0010, 0x0020 and 0x0030, multiples of 16, because Windows uses the low
    // four bits of a system command for itself.
    EXPECT_TRUE(w.SystemMenu[0].Separator);
    EXPECT_EQ(w.SystemMenu[1].Command, 0x0020u);
    EXPECT_EQ(w.SystemMenu[1].Text, u"&Find the board");
    EXPECT_EQ(w.SystemMenu[2].Command, 0x0030u);
    EXPECT_EQ(w.SystemMenu[2].Text, u"&What Quorvel sees...");
    EXPECT_TRUE(w.SystemMenu[3].Separator);
    EXPECT_EQ(w.SystemMenu[4].Command, 0x0010u);
    EXPECT_EQ(w.SystemMenu[4].Text, u"&About Quorvel...");
    EXPECT_EQ(w.BigIcon, Dialog->IconHandle);
    EXPECT_EQ(w.SmallIcon, Dialog->IconHandle);
    EXPECT_EQ(w.Timers, (std::map<std::uintptr_t, unsigned>{{1, 100}}));
    EXPECT_FALSE(w.IsEnabled(IDC_STOP));
    EXPECT_FALSE(w.IsEnabled(IDC_PLUGIN));
    // These four are the virtual screen set above, not the 2560 by 1440 desktop window.
    EXPECT_EQ(SharedState.ScreenLeft, -1920);
    EXPECT_EQ(SharedState.ScreenTop, -360);
    EXPECT_EQ(SharedState.ScreenWidth, 4480);
    EXPECT_EQ(SharedState.ScreenHeight, 1800);
    EXPECT_EQ(SharedState.PlayerSide, -1);
    EXPECT_EQ(Dialog->CurrentPreset, 0);
    EXPECT_EQ(w.Control(IDC_PRESET)->Selection, 0);

    ASSERT_EQ(Started.size(), 1u);
    const CaptureParams& p = *Started[0];
    // The parameters hold addresses inside SharedState, not copies, so a side or a board area
    // changed later in the dialog is seen through them without starting the capture again.
    EXPECT_EQ(p.XMin, &SharedState.XMin);
    EXPECT_EQ(p.YMin, &SharedState.YMin);
    EXPECT_EQ(p.XMax, &SharedState.XMax);
    EXPECT_EQ(p.YMax, &SharedState.YMax);
    EXPECT_EQ(p.PlayerSide, &SharedState.PlayerSide);
    EXPECT_EQ(p.AnalysisResult, &SharedState.AnalysisResult);
    // Both must hold the same lock object; a second one would let the dialog and the capture into
    // the shared state at the same time.
    EXPECT_EQ(p.StateLock, Dialog->StateLock);
    EXPECT_EQ(p.MoveAnalysisEnabled, &SharedState.MoveAnalysisEnabled);
    EXPECT_EQ(p.Color1, &SharedState.Color1);
    EXPECT_EQ(p.Color2, &SharedState.Color2);
}

TEST_F(DialogTest, CaptureParamsKeepTheLockAliveAfterTheDialog) {
    Start();
    ASSERT_EQ(Started.size(), 1u);
    // A weak pointer watches the lock without owning it. Once the dialog is gone, only an owner in
    // the capture parameters can keep it from expiring.
    std::weak_ptr<CCriticalSection> lock = Dialog->StateLock;
    Dialog.reset();
    ASSERT_FALSE(lock.expired());
    CSingleLock held(*Started[0]->StateLock); // usable, not destroyed
}

TEST_F(DialogTest, DisplayChangeMeasuresTheVirtualScreenAgain) {
    HeadlessWindow& w = Start();
    EXPECT_EQ(SharedState.ScreenWidth, 1920);
    EXPECT_EQ(SharedState.ScreenHeight, 1080);
    // A laptop's screen joined by an external one to its left.
    Screen.ChangeVirtualScreen(ScreenRect{-2560, -360, 4480, 1440});
    EXPECT_EQ(SharedState.ScreenLeft, 0); // nothing follows before the system says so
    // The message carries the colour depth, 32, and a size with the height in the high word and
    // the width in the low word. It names 1920 by 1080, yet 4480 by 1440 is expected: the dialog
    // has to measure the screen itself instead of taking the size from the message.
    EXPECT_TRUE(w.Send(WmDisplayChange, 32, (1080 << 16) | 1920).Handled);
    EXPECT_EQ(SharedState.ScreenLeft, -2560);
    EXPECT_EQ(SharedState.ScreenTop, -360);
    EXPECT_EQ(SharedState.ScreenWidth, 4480);
    EXPECT_EQ(SharedState.ScreenHeight, 1440);
    // The external screen unplugged again.
    Screen.ChangeVirtualScreen(ScreenRect{0, 0, 1920, 1080});
    w.Send(WmDisplayChange, 32, (1080 << 16) | 1920);
    EXPECT_EQ(SharedState.ScreenLeft, 0);
    EXPECT_EQ(SharedState.ScreenTop, 0);
    EXPECT_EQ(SharedState.ScreenWidth, 1920);
}

// Without the hook the start still has to reach the timer and the capture. The box comes before
// the presets are read and has no owner window.
TEST_F(DialogTest, FailedHookIsReportedAndTheStartGoesOn) {
    Hooks.FailInstall = true;
    HeadlessWindow& w = Start();
    ASSERT_EQ(Windows.MessageBoxes.size(), 1u);
    const RecordedMessageBox& box = Windows.MessageBoxes[0];
    EXPECT_EQ(box.Owner, nullptr);
    EXPECT_EQ(box.Text, u"Failed to install hook!");
    EXPECT_EQ(box.Caption, u"Error");
    EXPECT_EQ(box.Type, MbIconError);
    // A failed install must leave null here, so that nothing later takes it for a hook in place.
    EXPECT_EQ(SharedState.MouseHook, nullptr);
    // Only four steps are named, since InOrder lets other entries stand between them.
    EXPECT_TRUE(
        InOrder(Journal, {"hook install", "box Error", "read Preset0.Name", "timer 1 100"}));
    EXPECT_EQ(w.Timers.count(1), 1u);
    EXPECT_EQ(Started.size(), 1u);
}

// The counterpart of the plain start, where no entry point is bound and the button is disabled.
TEST_F(DialogTest, PluginButtonEnabledWhenShowDialogIsBound) {
    HeadlessWindow& w = Start([](int) { return 0; });
    EXPECT_TRUE(w.IsEnabled(IDC_PLUGIN));
}

// One stored position and where the window should open. An empty optional means the value is not
// in the registry at all, which differs from a stored 0.
struct PositionCase {
    const char* Name;
    std::optional<std::int32_t> StoredX;
    std::optional<std::int32_t> StoredY;
    std::int32_t X;
    std::int32_t Y;
    ScreenRect Screens = ScreenRect{0, 0, 1920, 1080};
};

class WindowPositionTest : public DialogTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(WindowPositionTest, RestoredFromTheRegistry) {
    const PositionCase& c = GetParam();
    if (c.StoredX)
        PutInt(u"WINDOW.POS.X", *c.StoredX);
    if (c.StoredY)
        PutInt(u"WINDOW.POS.Y", *c.StoredY);
    // The screens have to be in place before the start, which fits the stored position to them.
    Screen.ChangeVirtualScreen(c.Screens);
    HeadlessWindow& w = Start();
    EXPECT_EQ(w.Rect.Left, c.X);
    EXPECT_EQ(w.Rect.Top, c.Y);
    // A single move: the position is corrected before the window is placed, so it does not jump
    // from one spot to another.
    EXPECT_EQ(w.MoveCount, 1);
}

// X and Y are treated apart: with only Y stored as 75, X falls back to 1. The same X of -1500 is
// kept when the screens begin at -1920, but becomes 0 when the only screen begins at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPositionTest,
    ::testing::Values(PositionCase{"FirstRun", std::nullopt, std::nullopt, 1, 1},
                      PositionCase{"Stored", 640, 200, 640, 200},
                      PositionCase{"LeftAndAboveThePrimary", -1500, -300, -1500, -300,
                                   ScreenRect{-1920, -1080, 3840, 2160}},
                      PositionCase{"OnlyY", std::nullopt, 75, 1, 75},
                      // Saved on a monitor since unplugged: brought back where it shows.
                      PositionCase{"AboveEveryScreen", 40, -5000, 40, 0},
                      PositionCase{"LeftOfEveryScreen", -1500, 300, 0, 300}),
    [](const auto& p) { return std::string(p.param.Name); });

// The three ways to close: the close box, "Close" (OK) and Escape (Cancel).
struct CloseCase {
    const char* Name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*Close)(HeadlessWindow&);
    // The code the dialog ends with; the close box gives the same one as Escape.
    std::intptr_t EndCode;
};

class ExitTest : public DialogTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ExitTest, SavesPositionRemovesHookKillsTimerAndEnds) {
    Screen.ChangeVirtualScreen(ScreenRect{-1920, 0, 3840, 1080}); // a monitor left of the primary
    HeadlessWindow& w = Start();
    Windows.MoveWindowTo(w.Handle(), -800, 45);
    // Drops the entries of the start, so that the closing steps can be compared as a whole list.
    Journal.clear();
    GetParam().Close(w);
    // An exact comparison: one write too many, or the hook removed before the position is saved,
    // fails it. Stopping the timer is not in the list and is checked on the window instead.
    EXPECT_EQ(Journal, (std::vector<std::string>{"write WINDOW.POS.Y", "write WINDOW.POS.X",
                                                 "hook remove"}));
    EXPECT_EQ(StoredInt(u"WINDOW.POS.Y"), 45);
    EXPECT_EQ(StoredInt(u"WINDOW.POS.X"), -800);
    // Four bytes, the size of a registry DWORD; -800 has to survive being stored in it and read
    // back.
    EXPECT_EQ(Store.Get(kSettingsKey, u"WINDOW.POS.X")->Bytes.size(), 4u);
    EXPECT_FALSE(Hooks.Installed());
    EXPECT_EQ(SharedState.MouseHook, nullptr);
    EXPECT_TRUE(w.Timers.empty());
    EXPECT_TRUE(w.Ended);
    EXPECT_EQ(w.EndCode, GetParam().EndCode);
    // Each settings key opened on the way must have been closed again.
    EXPECT_EQ(Store.OpenKeys(), 0u);

    // The next run opens where this one was closed.
    Dialog.reset();
    // The store and the screen belong to the fixture and outlive the dialog, so this start reads
    // what the exit wrote. -800 stays as it is because the screens reach to -1920.
    HeadlessWindow& again = Start();
    EXPECT_EQ(again.Rect.Left, -800);
    EXPECT_EQ(again.Rect.Top, 45);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ExitTest,
    ::testing::Values(CloseCase{"CloseBox", [](HeadlessWindow& w) { w.Close(); }, IdCancel},
                      CloseCase{"CloseButton", [](HeadlessWindow& w) { w.Click(IdOk); }, IdOk},
                      CloseCase{"Escape",
                                [](HeadlessWindow& w) {
                                    // Escape has no button to click: the dialog manager turns the
                                    // key into a command with IdCancel, which is sent here
                                    // directly.
                                    w.Send(WmCommand, MakeCommandParam(IdCancel, BnClicked), 0);
                                },
                                IdCancel}),
    [](const auto& p) { return std::string(p.param.Name); });

// A close request still does the clean-up while a proxy is attached, but the dialog must not end,
// since the proxy still points at it.
TEST_F(DialogTest, CloseWhileAProxyHoldsTheDialogOnlyHidesIt) {
    HeadlessWindow& w = Start();
    CPellwickDlgAutoProxy proxy(nullptr);
    proxy.Dialog = Dialog.get();
    // The proxy is a local and the fixture's dialog outlives it, so this pointer is set back to
    // null before the test ends.
    Dialog->AutoProxy = &proxy;
    w.Close();
    EXPECT_FALSE(w.Ended);
    EXPECT_FALSE(w.Visible);
    EXPECT_TRUE(w.Timers.empty());
    EXPECT_FALSE(Hooks.Installed());
    // False because the close has already removed the timer, so no tick reaches the hidden dialog.
    EXPECT_FALSE(w.FireTimer(1));

    // Once the client has gone, a close request ends the run; the hook is not removed twice.
    Dialog->AutoProxy = nullptr;
    w.Close();
    EXPECT_TRUE(w.Ended);
    EXPECT_EQ(Hooks.Removals, 1);
}

// The inner block destroys the dialog while the proxy lives on. The destructor has to clear the
// proxy's pointer, or it would be left pointing at a dead object.
TEST_F(DialogTest, DestructorDetachesTheProxy) {
    CPellwickDlgAutoProxy proxy(nullptr);
    {
        CPellwickDlg dialog(nullptr, nullptr, nullptr);
        proxy.Dialog = &dialog;
        dialog.AutoProxy = &proxy;
    }
    EXPECT_EQ(proxy.Dialog, nullptr);
}

TEST_F(DialogTest, DoModalRunsUntilCloseAndReturnsTheEndCode) {
    // The script plays the user while DoModal runs. It has to end the dialog itself, here with the
    // click on IdOk, whose code DoModal then returns.
    Windows.ModalScripts[IDD_QUORVEL_DIALOG] = [](HeadlessWindow& w) {
        EXPECT_TRUE(w.FireTimer(1));
        EXPECT_EQ(w.TextOf(IDC_STATUS), u"Initializing ...");
        EXPECT_TRUE(w.Click(IdOk));
    };
    CPellwickDlg dialog(nullptr, nullptr, nullptr);
    EXPECT_EQ(dialog.DoModal(), IdOk);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(Windows.ModalRuns, std::vector<int>{IDD_QUORVEL_DIALOG});
}

// Side is 0 for White and 1 for Black, with -1 meaning that neither is being played. Skips is the
// number of pending skips expected after the button: 2 with the check box set, otherwise 0.
struct SideCase {
    const char* Name;
    int Button;
    int SkipFirst;
    std::int32_t Side;
    std::int32_t Skips;
};

class SideButtonTest : public DialogTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SideButtonTest, SetsSideSkipsAndButtons) {
    const SideCase& c = GetParam();
    HeadlessWindow& w = Start();
    if (c.SkipFirst) {
        ASSERT_TRUE(w.Click(IDC_SKIP_FIRST));
    }
    // 7 is neither of the expected results, so both 2 and 0 prove that the button replaces the old
    // count and does not add to it.
    SharedState.PendingSkips = 7;
    ASSERT_TRUE(w.Click(c.Button));
    EXPECT_EQ(SharedState.PlayerSide, c.Side);
    EXPECT_EQ(SharedState.PendingSkips, c.Skips);
    EXPECT_FALSE(w.IsEnabled(IDC_PLAY_WHITE));
    EXPECT_FALSE(w.IsEnabled(IDC_PLAY_BLACK));
    EXPECT_TRUE(w.IsEnabled(IDC_STOP));

    // 1 is a value the side buttons do not set, so finding it after "Stop" shows that the count
    // was left alone.
    SharedState.PendingSkips = 1;
    ASSERT_TRUE(w.Click(IDC_STOP));
    EXPECT_EQ(SharedState.PlayerSide, -1);
    EXPECT_EQ(SharedState.PendingSkips, 1); // "Stop" leaves it
    EXPECT_TRUE(w.IsEnabled(IDC_PLAY_WHITE));
    EXPECT_TRUE(w.IsEnabled(IDC_PLAY_BLACK));
    EXPECT_FALSE(w.IsEnabled(IDC_STOP));
}

INSTANTIATE_TEST_SUITE_P(Buttons, SideButtonTest,
                         ::testing::Values(SideCase{"WhiteSkipping", IDC_PLAY_WHITE, 1, 0, 2},
                                           SideCase{"WhiteNotSkipping", IDC_PLAY_WHITE, 0, 0, 0},
                                           SideCase{"BlackSkipping", IDC_PLAY_BLACK, 1, 1, 2},
                                           SideCase{"BlackNotSkipping", IDC_PLAY_BLACK, 0, 1, 0}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(DialogTest, SideButtonsUseTheCheckStateLastTakenIn) {
    HeadlessWindow& w = Start();
    // Checked on the control by other means than a click: not taken in yet.
    Windows.SetCheck(w.Control(IDC_SKIP_FIRST), BstChecked);
    ASSERT_TRUE(w.Click(IDC_PLAY_WHITE));
    // The box looks checked, but the dialog works from its own copy, which a click on the box
    // updates. A skip taken from the control itself would give 2 here.
    EXPECT_EQ(SharedState.PendingSkips, 0);
}

using L = FakeEboardLibrary;

// A null function stands for an entry point the library does not offer; ShowDialog is bound in
// each of these cases.
struct PluginCase {
    const char* Name;
    DgtHideDialogFn HideFn;
    DgtDisplayClockMessageFn ClockFn;
    std::vector<std::string> Calls; // after three presses
};

class PluginTest : public DialogTest, public ::testing::WithParamInterface<PluginCase> {};

TEST_P(PluginTest, ThreePresses) {
    // The fake library is one shared recorder, so calls left from an earlier case would otherwise
    // count in this one.
    L::Current().Reset();
    HeadlessWindow& w = Start(&L::ShowDialog, GetParam().HideFn, GetParam().ClockFn);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(w.Click(IDC_PLUGIN));
    }
    EXPECT_EQ(L::Current().Names(), GetParam().Calls);
}

// With all bound, the first press shows the dialog and sends the clock message, the second hides
// it, and the third shows it again. Without the clock function the presses still alternate and
// just that call drops out.
INSTANTIATE_TEST_SUITE_P(
    EntryPoints, PluginTest,
    ::testing::Values(PluginCase{"AllBound",
                                 &L::HideDialog,
                                 &L::DisplayClockMessage,
                                 {"ShowDialog 1", "Clock E2 E4 1000", "HideDialog 0",
                                  "ShowDialog 1", "Clock E2 E4 1000"}},
                      // Without a way to hide it, every press shows the dialog again.
                      PluginCase{"NoHide",
                                 nullptr,
                                 &L::DisplayClockMessage,
                                 {"ShowDialog 1", "Clock E2 E4 1000", "ShowDialog 1",
                                  "Clock E2 E4 1000", "ShowDialog 1", "Clock E2 E4 1000"}},
                      PluginCase{"NoClock",
                                 &L::HideDialog,
                                 nullptr,
                                 {"ShowDialog 1", "HideDialog 0", "ShowDialog 1"}}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(DialogTest, PluginWithoutShowDialogCallsNothing) {
    L::Current().Reset();
    HeadlessWindow& w = Start(nullptr, &L::HideDialog, &L::DisplayClockMessage);
    EXPECT_FALSE(w.Click(IDC_PLUGIN)); // disabled
    // Goes round the disabled button, to check that the handler has a null test of its own.
    Dialog->OnPluginToggle();          // even if reached, nothing is called
    EXPECT_TRUE(L::Current().Names().empty());
    // Must stay false: a dialog that could not be shown must not be noted as shown.
    EXPECT_FALSE(Dialog->PluginShown);
}

// The About box's line follows the version resource, whatever the template says.
TEST_F(DialogTest, AboutBoxShowsTheVersionOfTheVersionResource) {
    HeadlessWindow& w = Start();
    // The empty version is the case of no version to show: the line is then the bare name, without
    // a dangling "Version".
    for (const std::u16string version : {u"0.8.0", u"1.12.3", u""}) {
        Windows.Version = version;
        std::u16string shown;
        Windows.ModalScripts[IDD_ABOUTBOX] = [&](HeadlessWindow& about) {
            shown = about.TextOf(IDC_ABOUT_VERSION);
            about.Click(IdOk);
        };
        // Returns once the script has closed the box, so the text it took is ready to compare.
        w.SysCommand(IDM_ABOUTBOX);
        EXPECT_EQ(shown, version.empty() ? u"Quorvel" : u"Quorvel, Version " + version);
    }
}

TEST_F(DialogTest, AboutItemOpensTheAboutBoxOwnedByTheDialog) {
    HeadlessWindow& w = Start();
    WindowHandle owner = nullptr;
    Windows.ModalScripts[IDD_ABOUTBOX] = [&](HeadlessWindow& about) {
        owner = about.Owner;
        EXPECT_EQ(about.Caption, u"About Quorvel");
        EXPECT_TRUE(about.Click(IdOk));
    };
    w.SysCommand(0x0010);
    // 0x0013 with its low four bits cleared is 0x0010, so it must open the About box as well.
    // Compared unmasked it would match no command.
    w.SysCommand(0x0013); // the low four bits are the system's
    EXPECT_EQ(Windows.ModalRuns, (std::vector<int>{IDD_ABOUTBOX, IDD_ABOUTBOX}));
    EXPECT_EQ(owner, w.Handle());
    EXPECT_FALSE(w.Iconic);
}

TEST_F(DialogTest, OtherSystemCommandsGetTheDefault) {
    HeadlessWindow& w = Start();
    // The dialog has to pass on commands it does not know; if it swallowed them, the window could
    // not be minimised or restored.
    w.SysCommand(ScMinimize);
    EXPECT_TRUE(w.Iconic);
    w.SysCommand(ScRestore);
    EXPECT_FALSE(w.Iconic);
    EXPECT_TRUE(Windows.ModalRuns.empty());
}

TEST_F(DialogTest, PaintsTheIconOnlyWhileMinimised) {
    HeadlessWindow& w = Start();
    // Not handled means the default painting goes ahead; the dialog draws for itself only when
    // minimised.
    EXPECT_FALSE(w.Send(WmPaint, 0, 0).Handled);
    EXPECT_EQ(w.IconPaints, 0);
    w.SysCommand(ScMinimize);
    EXPECT_TRUE(w.Send(WmPaint, 0, 0).Handled);
    EXPECT_EQ(w.IconPaints, 1);
    EXPECT_EQ(w.PaintedIcon, Dialog->IconHandle);

    const MessageResult drag = w.Send(WmQueryDragIcon, 0, 0);
    EXPECT_TRUE(drag.Handled);
    // Windows asks for this icon when a minimised window is dragged and takes the handle from the
    // message's result.
    EXPECT_EQ(drag.Value, reinterpret_cast<std::intptr_t>(Dialog->IconHandle));
}

// The arguments are the area's width and height, then the icon's. A width of 40 leaves 8 spare and
// gives 4; 41 leaves 9, and 4.5 rounds up to 5.
TEST(IconOrigin, HalfTheSpareRoomRoundedUp) {
    EXPECT_EQ(CentredIconOrigin(40, 40, 32, 32).X, 4);
    EXPECT_EQ(CentredIconOrigin(41, 40, 32, 32).X, 5);
    EXPECT_EQ(CentredIconOrigin(41, 40, 32, 32).Y, 4);
    EXPECT_EQ(CentredIconOrigin(32, 32, 32, 32).X, 0);
    // The area is smaller than the icon: 20 - 32 + 1 is -11, and C++ integer division by 2 gives
    // -5, where rounding down would give -6. The icon then starts outside the area.
    EXPECT_EQ(CentredIconOrigin(20, 20, 32, 32).X, -5); // truncated toward zero
}

} // namespace
} // namespace quorvel::test

// The framework layer: decimal exchange, data exchange order and failure, message
// routing, the headless backend's reading of the resource script, and a missing backend.
#include "DialogTestFixture.h"
#include "platform/Platform.h"

#include <stdexcept>

namespace quorvel::test {
namespace {

// Value counts only where Ok is true; the refused rows carry 0, which is never compared.
struct DecimalCase {
    const char* Text;
    bool Ok;
    std::int32_t Value;
};

class DecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTest, Parses) {
    const DecimalCase& c = GetParam();
    const std::string narrow = c.Text;
    // No row has 12345 as its Value, so a parse that fails but still writes its output is caught,
    // and so is one that succeeds without writing.
    std::int32_t value = 12345;
    EXPECT_EQ(ParseDecimal(std::u16string(narrow.begin(), narrow.end()), value), c.Ok);
    EXPECT_EQ(value, c.Ok ? c.Value : 12345);
}

// Outer spaces and one leading sign are accepted; an inner space, a trailing letter and a hex
// prefix are not. Both ends of the 32-bit range pass and one step past each is refused. The
// twenty-digit row overflows 64 bits as well, so a check made only after summing into a 64-bit
// integer would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalTest,
    ::testing::Values(DecimalCase{"0", true, 0}, DecimalCase{"749", true, 749},
                      DecimalCase{"  -12 ", true, -12}, DecimalCase{"+7", true, 7},
                      DecimalCase{"2147483647", true, 2147483647},
                      DecimalCase{"-2147483648", true, INT32_MIN}, DecimalCase{"", false, 0},
                      DecimalCase{"-", false, 0}, DecimalCase{"12a", false, 0},
                      DecimalCase{"1 2", false, 0}, DecimalCase{"0x10", false, 0},
                      DecimalCase{"2147483648", false, 0}, DecimalCase{"-2147483649", false, 0},
                      DecimalCase{"99999999999999999999", false, 0}));

TEST(Decimal, Formats) {
    EXPECT_EQ(FormatDecimal(0), u"0");
    EXPECT_EQ(FormatDecimal(-1500), u"-1500");
    // The magnitude 2147483648 does not fit in an int32_t, so formatting by negating the value
    // first would overflow here.
    EXPECT_EQ(FormatDecimal(INT32_MIN), u"-2147483648");
}

// A dialog on template 102 with a few bindings and handlers that record their calls.
class ProbeDialog : public CDialog {
  public:
    ProbeDialog() : CDialog(IDD_QUORVEL_DIALOG) {}
    // The starting values differ from each other, so two bindings swapped by mistake show up in
    // the test that reads the controls.
    std::int32_t First = 11;
    std::int32_t Second = 22;
    std::u16string Text = u"status";
    std::int32_t Check = 1;
    CButton Stop;
    std::vector<std::string> Calls;
    // Set after the window is open; from then on OnCommand throws before it records anything.
    bool Throw = false;

  protected:
    // The order of these lines is part of what is tested: Second sits between First and Text, so a
    // bad number in IDC_YMIN leaves one member already read and one not yet reached.
    void DoDataExchange(CDataExchange& dx) override {
        DDX_Text(dx, IDC_XMIN, First);
        DDX_Text(dx, IDC_YMIN, Second);
        DDX_Text(dx, IDC_STATUS, Text);
        DDX_Check(dx, IDC_ANALYZE_MODE, Check);
        DDX_Control(dx, IDC_STOP, Stop);
    }
    // Each command is recorded, but only IDC_SAVE is claimed, so the tests can see both a handled
    // and an unhandled command. IdOk and IdCancel are left to the base dialog this way.
    bool OnCommand(int id, unsigned code) override {
        if (Throw)
            throw std::runtime_error("handler failed");
        Calls.push_back("command " + std::to_string(id) + " " + std::to_string(code));
        return id == IDC_SAVE;
    }
    void OnTimer(std::uintptr_t id) override { Calls.push_back("timer " + std::to_string(id)); }
};

using FrameworkTest = DialogTest;

TEST_F(FrameworkTest, InitShowsTheMembersAndBindsControls) {
    ProbeDialog dialog;
    HeadlessWindow* w = Windows.Open(dialog);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TextOf(IDC_XMIN), u"11");
    EXPECT_EQ(w->TextOf(IDC_YMIN), u"22");
    EXPECT_EQ(w->TextOf(IDC_STATUS), u"status");
    EXPECT_EQ(w->CheckOf(IDC_ANALYZE_MODE), 1);
    EXPECT_EQ(dialog.Stop.GetSafeHwnd(), w->Control(IDC_STOP));
    // Disabling through the wrapper must show in the window's own control, which proves that both
    // refer to the same one.
    dialog.Stop.EnableWindow(false);
    EXPECT_FALSE(w->IsEnabled(IDC_STOP));
}

TEST_F(FrameworkTest, ReadingStopsAtAControlThatIsNoNumber) {
    ProbeDialog dialog;
    HeadlessWindow* w = Windows.Open(dialog);
    Windows.SetText(w->Control(IDC_XMIN), u"-40");
    Windows.SetText(w->Control(IDC_YMIN), u"oops");
    Windows.SetText(w->Control(IDC_STATUS), u"changed");
    // A failed read is not rolled back: First has already taken -40 when "oops" stops the
    // exchange.
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.First, -40);      // before the bad one: read
    EXPECT_EQ(dialog.Second, 22);      // the bad one: kept
    EXPECT_EQ(dialog.Text, u"status"); // after it: not read
    // The status control still holds "changed" from before, so the second read, no longer stopped
    // at IDC_YMIN, picks it up.
    Windows.SetText(w->Control(IDC_YMIN), u" 7 ");
    EXPECT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.Second, 7);
    EXPECT_EQ(dialog.Text, u"changed");
}

TEST_F(FrameworkTest, RoutesCommandsTimersAndStandardButtons) {
    ProbeDialog dialog;
    HeadlessWindow* w = Windows.Open(dialog);
    EXPECT_TRUE(w->Click(IDC_SAVE));
    EXPECT_FALSE(w->Send(WmCommand, MakeCommandParam(IDC_PRESET, CbnSelChange), 0).Handled);
    w->Send(WmTimer, 3, 0);
    // The ids are written as numbers: 1011 is IDC_SAVE and 1009 is IDC_PRESET, so renumbering the
    // resources means changing these strings. The preset command is listed although it came back
    // unhandled.
    EXPECT_EQ(dialog.Calls,
              (std::vector<std::string>{"command 1011 0", "command 1009 1", "timer 3"}));
    EXPECT_FALSE(w->Send(WmSysCommand, ScMinimize, 0).Handled);
    EXPECT_FALSE(w->Send(WmPaint, 0, 0).Handled);
    // This comes last because it ends the dialog. The read before the end can succeed, as the
    // number fields still hold 11 and 22.
    EXPECT_TRUE(w->Click(IdOk)); // default OK: read the controls, end with IdOk
    EXPECT_TRUE(w->Ended);
    EXPECT_EQ(w->EndCode, IdOk);
}

TEST_F(FrameworkTest, DefaultCloseCancels) {
    ProbeDialog dialog;
    HeadlessWindow* w = Windows.Open(dialog);
    w->Close();
    EXPECT_TRUE(w->Ended);
    EXPECT_EQ(w->EndCode, IdCancel);
}

TEST_F(FrameworkTest, AHandlerThatThrowsDoesNotEscape) {
    ProbeDialog dialog;
    HeadlessWindow* w = Windows.Open(dialog);
    dialog.Throw = true;
    MessageResult result;
    // IDC_SAVE is the one command the probe normally claims, so an unhandled result here comes
    // from the exception and not from the id.
    EXPECT_NO_THROW(result = w->Send(WmCommand, MakeCommandParam(IDC_SAVE, BnClicked), 0));
    EXPECT_FALSE(result.Handled);
}

TEST_F(FrameworkTest, DisabledAndReadOnlyControlsRefuseTheUser) {
    ProbeDialog dialog;
    HeadlessWindow* w = Windows.Open(dialog);
    dialog.Stop.EnableWindow(false);
    EXPECT_FALSE(w->Click(IDC_STOP));
    EXPECT_FALSE(w->Type(IDC_XMIN, u"5")); // read-only
    EXPECT_TRUE(w->Type(IDC_ANALYSIS_TEXT, u"5"));
    EXPECT_FALSE(w->Click(4242));
    // Neither the refused clicks nor the accepted typing reached OnCommand.
    EXPECT_TRUE(dialog.Calls.empty());
}

TEST_F(FrameworkTest, ResourceScriptGivesTheTemplatesStringsAndIcon) {
    const DialogTemplate* main = Windows.Template(IDD_QUORVEL_DIALOG);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Caption, u"Quorvel 0.8");
    EXPECT_TRUE(main->SystemMenu);
    EXPECT_EQ(main->Width, 178);
    EXPECT_EQ(main->Height, 257);
    std::vector<int> ids;
    for (const auto& c : main->Controls)
        ids.push_back(c.Id);
    // The comparison is by position, so adding, removing or reordering a control in the template
    // changes this list. The last two controls share the id -1 and cannot be told apart by it.
    EXPECT_EQ(ids, (std::vector<int>{1,    1000, 1001, 1002, 1003, 1004, 1005, 1006,
                                     1007, 1008, 1009, 1010, 1011, 1012, 1030, 1015,
                                     1016, 1018, 1019, 1023, 1031, -1,   -1}));
    const DialogTemplate* about = Windows.Template(IDD_ABOUTBOX);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->Caption, u"About Quorvel");
    // An ASSERT, because the lines below index both controls.
    ASSERT_EQ(about->Controls.size(), 2u);
    // The version goes beside it as the box opens, from the version resource.
    EXPECT_EQ(about->Controls[0].Caption, u"Quorvel");
    EXPECT_EQ(about->Controls[0].Id, IDC_ABOUT_VERSION);
    EXPECT_EQ(about->Controls[1].Kind, ControlKind::DefPushButton);
    EXPECT_EQ(LoadStringResource(IDS_ABOUTBOX), u"&About Quorvel...");
    EXPECT_EQ(LoadStringResource(IDS_OLE_INIT_FAILED),
              u"OLE initialization failed.  Make sure that the OLE libraries are the correct "
              u"version.");
    EXPECT_EQ(LoadStringResource(IDS_SOCKETS_INIT_FAILED),
              u"Windows sockets initialization failed.");
    EXPECT_NE(LoadIconResource(IDR_MAINFRAME), nullptr);
    EXPECT_EQ(LoadIconResource(999), nullptr);
}

TEST_F(FrameworkTest, DestroyingTheObjectDestroysItsWindow) {
    // Declared outside the block because the window's record is read after the dialog is gone; the
    // backend, not the dialog, keeps it.
    HeadlessWindow* w = nullptr;
    {
        ProbeDialog dialog;
        w = Windows.Open(dialog);
        ASSERT_NE(w, nullptr);
    }
    EXPECT_TRUE(w->Destroyed);
    EXPECT_FALSE(w->Click(IDC_SAVE)); // nothing reaches the destroyed object
    EXPECT_EQ(Windows.GetDlgItem(w->Handle(), IDC_SAVE), nullptr);
}

TEST_F(FrameworkTest, UnknownTemplateDoesNotRun) {
    CDialog dialog(4711);
    // No template has this number, and the result is -1 instead of a button's id.
    EXPECT_EQ(dialog.DoModal(), -1);
}

// A wrapper used before any backend is installed is a wiring fault: it stops the program
// with a message instead of answering "nothing".
TEST(FrameworkWithoutBackendDeathTest, StopsWithAMessage) {
    // In this style the child process runs the test again from its start, so it uninstalls the
    // platform itself before reaching the statement that must die.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Nothing in this test installs a backend again, so a test that runs later must install its
    // own.
    UninstallPlatform();
    // The text is a pattern searched for in what the child writes to standard error; dying with
    // another message fails the test.
    EXPECT_DEATH(
        {
            CComboBox combo;
            combo.GetCurSel();
        },
        "window backend is used before the platform is installed");
    EXPECT_DEATH(
        {
            CDialog dialog(IDD_QUORVEL_DIALOG);
            dialog.DoModal();
        },
        "window backend");
}

} // namespace
} // namespace quorvel::test

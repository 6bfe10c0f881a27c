// "Set" and the corner hook: the instructions, the minimise request, the two corners.
#include "DialogTestFixture.h"
#include "board/CornerCapture.h"

namespace quorvel::test {
namespace {

constexpr std::uintptr_t kMouseMove = 0x0200;
constexpr std::uintptr_t kLeftDown = 0x0201;
constexpr std::uintptr_t kLeftUp = 0x0202;
constexpr std::uintptr_t kRightDown = 0x0204;

using CalibrationTest = DialogTest;

TEST_F(CalibrationTest, SetShowsTheInstructionsThenMinimisesAndWaits) {
    HeadlessWindow& w = Start();
    std::int32_t stateDuringBox = 99;
    std::size_t postedDuringBox = 99;
    Windows.OnMessageBox = [&](const RecordedMessageBox&) {
        stateDuringBox = SharedState.CalibrationState;
        postedDuringBox = w.Posted.size();
    };
    ASSERT_TRUE(w.Click(IDC_SET));
    ASSERT_EQ(Windows.MessageBoxes.size(), 1u);
    const RecordedMessageBox& box = Windows.MessageBoxes[0];
    EXPECT_EQ(box.Text, u"Click on the top left and the bottom right corner of the chess board "
                        u"on the screen ( after closing this dialog ).");
    EXPECT_EQ(box.Caption, u"Quorvel");
    EXPECT_EQ(box.Type, MbIconInformation);
    EXPECT_EQ(box.Owner, w.Handle());
    EXPECT_EQ(stateDuringBox, -1); // the click that closes the box is no corner
    EXPECT_EQ(postedDuringBox, 0u);
    EXPECT_EQ(SharedState.CalibrationState, 0);
    ASSERT_EQ(w.Posted.size(), 1u);
    EXPECT_EQ(w.Posted[0].Message, WmSysCommand);
    EXPECT_EQ(w.Posted[0].WParam, ScMinimize);
    w.DeliverPosted();
    EXPECT_TRUE(w.Iconic);
}

struct HookCase {
    const char* Name;
    std::int32_t State;
    int Code;
    std::uintptr_t Message;
    std::int32_t NewState;
    bool TakesTopLeft;
    bool TakesBottomRight;
};

class CornerHookTest : public SharedStateTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(CornerHookTest, TakesOnlyALeftPressWhileWaiting) {
    const HookCase& c = GetParam();
    SharedState.XMin = 1;
    SharedState.YMin = 2;
    SharedState.XMax = 3;
    SharedState.YMax = 4;
    SharedState.CalibrationState = c.State;
    CornerHookProc(c.Code, c.Message, -250, 640);
    EXPECT_EQ(SharedState.CalibrationState, c.NewState);
    EXPECT_EQ(SharedState.XMin, c.TakesTopLeft ? -250 : 1);
    EXPECT_EQ(SharedState.YMin, c.TakesTopLeft ? 640 : 2);
    EXPECT_EQ(SharedState.XMax, c.TakesBottomRight ? -250 : 3);
    EXPECT_EQ(SharedState.YMax, c.TakesBottomRight ? 640 : 4);
}

INSTANTIATE_TEST_SUITE_P(
    Events, CornerHookTest,
    ::testing::Values(HookCase{"TopLeft", 0, 0, kLeftDown, 1, true, false},
                      HookCase{"BottomRight", 2, 0, kLeftDown, 3, false, true},
                      HookCase{"Idle", -1, 0, kLeftDown, -1, false, false},
                      HookCase{"SecondPressBeforeTheTick", 1, 0, kLeftDown, 1, false, false},
                      HookCase{"AfterSecondCorner", 3, 0, kLeftDown, 3, false, false},
                      HookCase{"NegativeCode", 0, -1, kLeftDown, 0, false, false},
                      HookCase{"Release", 0, 0, kLeftUp, 0, false, false},
                      HookCase{"RightButton", 2, 0, kRightDown, 2, false, false},
                      HookCase{"Move", 0, 0, kMouseMove, 0, false, false}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(CalibrationTest, TwoClicksAndTwoTicks) {
    HeadlessWindow& w = Start();
    SharedState.XMax = 900;
    ASSERT_TRUE(w.Click(IDC_SET));
    w.DeliverPosted();
    ASSERT_TRUE(Hooks.Fire(0, kLeftDown, 100, 200));
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    EXPECT_EQ(SharedState.CalibrationState, 2);
    EXPECT_FALSE(w.IsEnabled(IDC_SET));
    EXPECT_EQ(w.TextOf(IDC_XMIN), u"100");
    EXPECT_EQ(w.TextOf(IDC_XMAX), u"900");
    ASSERT_TRUE(Hooks.Fire(0, kLeftDown, 500, 600));
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    EXPECT_EQ(SharedState.CalibrationState, -1);
    EXPECT_EQ(w.TextOf(IDC_XMAX), u"500");
    EXPECT_EQ(w.TextOf(IDC_YMAX), u"600");
    w.DeliverPosted();
    EXPECT_FALSE(w.Iconic);
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    EXPECT_TRUE(w.IsEnabled(IDC_SET));
}

TEST_F(CalibrationTest, WithoutTheHookNoCornerIsTaken) {
    Hooks.FailInstall = true;
    HeadlessWindow& w = Start();
    ASSERT_TRUE(w.Click(IDC_SET));
    EXPECT_FALSE(Hooks.Fire(0, kLeftDown, 100, 200));
    EXPECT_EQ(SharedState.CalibrationState, 0);
}

} // namespace
} // namespace quorvel::test

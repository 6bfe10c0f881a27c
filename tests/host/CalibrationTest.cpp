// "Set" and the corner hook: the instructions, the minimise request, the two corners.
#include "DialogTestFixture.h"
#include "board/CornerCapture.h"
#include "ProbeCore.h"

namespace quorvel::test {
namespace {

// Of these four messages only kLeftDown takes a corner; the other three are fed to the hook to
// show that moves, releases and right presses change neither the step nor the rectangle.
constexpr std::uintptr_t kMouseMove = 0x0200;
constexpr std::uintptr_t kLeftDown = 0x0201;
constexpr std::uintptr_t kLeftUp = 0x0202;
constexpr std::uintptr_t kRightDown = 0x0204;

// Drives the real order of events by hand. A hook event only stores a corner and moves the step
// on, the next timer tick brings it into the fields, and minimising or restoring waits in the
// posted messages until DeliverPosted. Leaving out a tick or a delivery therefore changes what the
// following check sees.
class CalibrationTest : public DialogTest {
  protected:
    // The board's place before "Set": (340, 20) to (820, 500), as Escape must keep it.
    void PlaceBeforeSet() {
        // Held until this method returns, so it is free again before the test clicks "Set".
        CSingleLock lock(*Dialog->StateLock);
        WriteBoardRect([] {
            // None of the four values matches a corner clicked later, so an edge left over from a
            // click cannot pass for a restored one.
            SharedState.XMin = 340;
            SharedState.YMin = 20;
            SharedState.XMax = 820;
            SharedState.YMax = 500;
        });
    }
};

TEST_F(CalibrationTest, SetShowsTheInstructionsThenMinimisesAndWaits) {
    HeadlessWindow& w = Start();
    // 99 matches neither expected value, so both checks below fail if the box never opens and the
    // lambda never runs.
    auto stateDuringBox = static_cast<CalibrationStep>(99); // none yet
    std::size_t postedDuringBox = 99;
    // Runs inside Click, while the box is up. Once Click returns the step is already
    // WaitingForTopLeft and the minimise request is posted, so the state during the box can only
    // be caught here.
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
    EXPECT_EQ(stateDuringBox, CalibrationStep::Idle); // the click that closes the box is no corner
    EXPECT_EQ(postedDuringBox, 0u);
    EXPECT_EQ(SharedState.CalibrationState, CalibrationStep::WaitingForTopLeft);
    // Minimising is posted, not done within the click: one message waits here, and Iconic turns
    // true only once DeliverPosted has handed it over.
    ASSERT_EQ(w.Posted.size(), 1u);
    EXPECT_EQ(w.Posted[0].Message, WmSysCommand);
    EXPECT_EQ(w.Posted[0].WParam, ScMinimize);
    w.DeliverPosted();
    EXPECT_TRUE(w.Iconic);
}

// One event given to the hook in a given step, and what it must leave behind. With both Takes
// flags false the rectangle must keep all four of its old edges.
struct HookCase {
    const char* Name;
    CalibrationStep State;
    int Code;
    std::uintptr_t Message;
    CalibrationStep NewState;
    bool TakesTopLeft;
    bool TakesBottomRight;
};

// Calls the hook procedure directly, with no dialog and no tick, so the step seen afterwards is
// the hook's own doing.
class CornerHookTest : public SharedStateTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(CornerHookTest, TakesOnlyALeftPressWhileWaiting) {
    const HookCase& c = GetParam();
    // Four different values, so a corner written to the wrong edge shows. After the TopLeft case
    // the rectangle reads -250, 640, 3, 4; after BottomRight it reads 1, 2, -250, 640.
    SharedState.XMin = 1;
    SharedState.YMin = 2;
    SharedState.XMax = 3;
    SharedState.YMax = 4;
    SharedState.CalibrationState = c.State;
    // A negative x is a real place on a monitor left of the primary one, so the sign must survive
    // the way through the hook.
    CornerHookProc(c.Code, c.Message, -250, 640);
    EXPECT_EQ(SharedState.CalibrationState, c.NewState);
    EXPECT_EQ(SharedState.XMin, c.TakesTopLeft ? -250 : 1);
    EXPECT_EQ(SharedState.YMin, c.TakesTopLeft ? 640 : 2);
    EXPECT_EQ(SharedState.XMax, c.TakesBottomRight ? -250 : 3);
    EXPECT_EQ(SharedState.YMax, c.TakesBottomRight ? 640 : 4);
}

using Step = CalibrationStep;

// SecondPressBeforeTheTick covers a double click: until a tick has moved TopLeftTaken on, a
// further press must neither replace the first corner nor count as the second. NegativeCode
// follows the Windows hook rule that an event with a code below zero is passed on unprocessed.
INSTANTIATE_TEST_SUITE_P(
    Events, CornerHookTest,
    ::testing::Values(HookCase{"TopLeft", Step::WaitingForTopLeft, 0, kLeftDown, Step::TopLeftTaken,
                               true, false},
                      HookCase{"BottomRight", Step::WaitingForBottomRight, 0, kLeftDown,
                               Step::BottomRightTaken, false, true},
                      HookCase{"Idle", Step::Idle, 0, kLeftDown, Step::Idle, false, false},
                      HookCase{"SecondPressBeforeTheTick", Step::TopLeftTaken, 0, kLeftDown,
                               Step::TopLeftTaken, false, false},
                      HookCase{"AfterSecondCorner", Step::BottomRightTaken, 0, kLeftDown,
                               Step::BottomRightTaken, false, false},
                      HookCase{"NegativeCode", Step::WaitingForTopLeft, -1, kLeftDown,
                               Step::WaitingForTopLeft, false, false},
                      HookCase{"Release", Step::WaitingForTopLeft, 0, kLeftUp,
                               Step::WaitingForTopLeft, false, false},
                      HookCase{"RightButton", Step::WaitingForBottomRight, 0, kRightDown,
                               Step::WaitingForBottomRight, false, false},
                      HookCase{"Move", Step::WaitingForTopLeft, 0, kMouseMove,
                               Step::WaitingForTopLeft, false, false}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(CalibrationTest, TwoClicksAndTwoTicks) {
    HeadlessWindow& w = Start();
    // Stands for an edge from before "Set": the tick after the first corner must show the new left
    // edge, 100, beside this old right edge.
    SharedState.XMax = 900;
    ASSERT_TRUE(w.Click(IDC_SET));
    w.DeliverPosted();
    ASSERT_TRUE(Hooks.Fire(0, kLeftDown, 100, 200));
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    EXPECT_EQ(SharedState.CalibrationState, CalibrationStep::WaitingForBottomRight);
    EXPECT_FALSE(w.IsEnabled(IDC_SET));
    EXPECT_EQ(w.TextOf(IDC_XMIN), u"100");
    EXPECT_EQ(w.TextOf(IDC_XMAX), u"900");
    ASSERT_TRUE(Hooks.Fire(0, kLeftDown, 500, 600));
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    EXPECT_EQ(SharedState.CalibrationState, CalibrationStep::Idle);
    EXPECT_EQ(w.TextOf(IDC_XMAX), u"500");
    EXPECT_EQ(w.TextOf(IDC_YMAX), u"600");
    w.DeliverPosted();
    EXPECT_FALSE(w.Iconic);
    // The step is Idle since the previous tick; after this further one the button must be usable
    // again.
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    EXPECT_TRUE(w.IsEnabled(IDC_SET));
}

// Escape while "Set" waits: before any corner, or after the first one (which the tick has
// already put into the fields). The place from before "Set" comes back, in SharedState and in
// the fields, the dialog is restored, the status line says so, and Escape is let go: a later
// click is no corner and a later Escape reaches the other programs again.
TEST_F(CalibrationTest, EscapeWhileWaitingKeepsThePlaceFromBeforeSet) {
    // With no corner the step is still WaitingForTopLeft and the rectangle untouched; with one,
    // 100 and 200 have already replaced the left and top edges and must be undone.
    for (const int cornersBefore : {0, 1}) {
        SCOPED_TRACE(testing::Message() << cornersBefore << " corner(s) before Escape");
        HeadlessWindow& w = Start();
        PlaceBeforeSet();
        ASSERT_TRUE(w.Click(IDC_SET));
        w.DeliverPosted();
        ASSERT_TRUE(w.Iconic);
        if (cornersBefore == 1) {
            ASSERT_TRUE(Hooks.Fire(0, kLeftDown, 100, 200));
            ASSERT_TRUE(w.FireTimer(kTickTimerId));
            ASSERT_EQ(w.TextOf(IDC_XMIN), u"100");
            ASSERT_EQ(SharedState.CalibrationState, CalibrationStep::WaitingForBottomRight);
        }
        // The result tells whether a registered hot key took the press: true while "Set" waits,
        // false at the end of the round, when Escape has been released.
        ASSERT_TRUE(w.PressHotKey(VkEscape));
        EXPECT_EQ(SharedState.CalibrationState, CalibrationStep::Idle);
        EXPECT_EQ(SharedState.XMin, 340);
        EXPECT_EQ(SharedState.YMin, 20);
        EXPECT_EQ(SharedState.XMax, 820);
        EXPECT_EQ(SharedState.YMax, 500);
        EXPECT_EQ(w.TextOf(IDC_XMIN), u"340");
        EXPECT_EQ(w.TextOf(IDC_YMIN), u"20");
        EXPECT_EQ(w.TextOf(IDC_XMAX), u"820");
        EXPECT_EQ(w.TextOf(IDC_YMAX), u"500");
        EXPECT_TRUE(w.HotKeys.empty());
        w.DeliverPosted();
        EXPECT_FALSE(w.Iconic);
        EXPECT_FALSE(w.Ended); // Escape did not reach the dialog as its Cancel
        ASSERT_TRUE(w.FireTimer(kTickTimerId));
        EXPECT_EQ(w.TextOf(IDC_STATUS), u"Set cancelled: the place is kept.");
        EXPECT_TRUE(w.IsEnabled(IDC_SET));

        // Fire still succeeds, so the hook is in place after the cancel; it is the Idle step that
        // makes it ignore the press.
        ASSERT_TRUE(Hooks.Fire(0, kLeftDown, 600, 700));
        ASSERT_TRUE(w.FireTimer(kTickTimerId));
        EXPECT_EQ(SharedState.XMin, 340);
        EXPECT_EQ(w.TextOf(IDC_XMAX), u"820");
        EXPECT_FALSE(w.PressHotKey(VkEscape));
        // Ends this round's dialog before the next round's Start makes another.
        Dialog.reset();
    }
}

// "Set" pressed again after the first corner (the dialog restored by hand): Escape still
// brings back the place from before the first "Set", not the half-clicked one.
TEST_F(CalibrationTest, EscapeAfterASecondSetKeepsThePlaceFromBeforeTheFirst) {
    HeadlessWindow& w = Start();
    PlaceBeforeSet();
    ASSERT_TRUE(w.Click(IDC_SET));
    w.DeliverPosted();
    ASSERT_TRUE(Hooks.Fire(0, kLeftDown, 100, 200));
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    // The button is disabled while the second corner is awaited, so it is enabled by hand to get a
    // second "Set" into a calibration already under way.
    Windows.EnableWindow(w.Control(IDC_SET), true);
    ASSERT_TRUE(w.Click(IDC_SET));
    w.DeliverPosted();
    ASSERT_TRUE(w.PressHotKey(VkEscape));
    // When "Set" was clicked again the rectangle was (100, 200) to (820, 500). Remembering the
    // place afresh at that click would bring back 100 and 200 here.
    EXPECT_EQ(SharedState.XMin, 340);
    EXPECT_EQ(SharedState.YMin, 20);
    EXPECT_EQ(w.TextOf(IDC_XMIN), u"340");
    EXPECT_TRUE(w.HotKeys.empty());
}

// Escape is held only while the corners are awaited: after the second corner the next tick
// lets it go, and the place clicked stays.
TEST_F(CalibrationTest, EscapeIsLetGoOnceBothCornersAreIn) {
    HeadlessWindow& w = Start();
    ASSERT_TRUE(w.Click(IDC_SET));
    // The click itself registers Escape, before the minimise request is delivered, and it is the
    // only hot key held.
    EXPECT_EQ(w.HotKeys, (std::map<int, unsigned>{{1, VkEscape}}));
    w.DeliverPosted();
    ASSERT_TRUE(Hooks.Fire(0, kLeftDown, 100, 200));
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    ASSERT_TRUE(Hooks.Fire(0, kLeftDown, 500, 600));
    // Escape between the second corner and the tick that refines it changes nothing.
    ASSERT_TRUE(w.PressHotKey(VkEscape));
    // The press is still taken and releases the key at once, but the step must stay
    // BottomRightTaken, or the coming tick would have no corners to finish.
    EXPECT_EQ(SharedState.CalibrationState, CalibrationStep::BottomRightTaken);
    EXPECT_TRUE(w.HotKeys.empty());
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    EXPECT_EQ(SharedState.CalibrationState, CalibrationStep::Idle);
    EXPECT_EQ(w.TextOf(IDC_XMAX), u"500");
    EXPECT_EQ(w.TextOf(IDC_YMAX), u"600");
    EXPECT_FALSE(w.PressHotKey(VkEscape));

    // "Find" during the wait ends it too; the tick then lets Escape go.
    ASSERT_TRUE(w.Click(IDC_SET));
    EXPECT_FALSE(w.HotKeys.empty());
    ASSERT_TRUE(w.Click(IDC_FIND));
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    EXPECT_TRUE(w.HotKeys.empty());
}

TEST_F(CalibrationTest, WithoutTheHookNoCornerIsTaken) {
    Hooks.FailInstall = true;
    HeadlessWindow& w = Start();
    ASSERT_TRUE(w.Click(IDC_SET));
    // False because no hook is there to receive the event. "Set" itself still worked, and the step
    // simply goes on waiting.
    EXPECT_FALSE(Hooks.Fire(0, kLeftDown, 100, 200));
    EXPECT_EQ(SharedState.CalibrationState, CalibrationStep::WaitingForTopLeft);
}

// A rendered board (a mid-game position, the last move highlighted) placed on the fake
// screen at (x, y). Returns its size, or 0 when the fixture cannot be read.
std::int32_t PlaceFixture(FakeScreen& screen, const std::string& name, std::int32_t x,
                          std::int32_t y) {
    ImageBuffer board;
    std::string error;
    if (!probe::LoadPngImage(QUORVEL_SOURCE_DIR "/tests/fixtures/boards/" + name, board, error))
        return 0;
    screen.Paint([&](ImageBuffer& s) {
        // The plain page covers the whole screen first, so the board has an edge against one
        // colour on every side that lies within the screen.
        s.FillRect(0, 0, s.Width(), s.Height(), 0x404040);
        const ImagePixelReader in(board.View());
        for (std::int32_t row = 0; row < board.Height(); ++row)
            for (std::int32_t col = 0; col < board.Width(); ++col)
                s.SetPixel(x + col, y + row, in.ReadPixel(col, row));
    });
    // The width alone serves as the size, as the boards are square.
    return board.Width();
}

class CalibrationRefineTest : public CalibrationTest {
  protected:
    // "Set", the two corner clicks and the two ticks; then the tick that restores.
    void Calibrate(HeadlessWindow& w, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2) {
        ASSERT_TRUE(w.Click(IDC_SET));
        w.DeliverPosted();
        ASSERT_TRUE(Hooks.Fire(0, kLeftDown, x1, y1));
        // Needed between the two presses: until this tick turns TopLeftTaken into
        // WaitingForBottomRight the hook ignores a press, and x2, y2 would be lost.
        ASSERT_TRUE(w.FireTimer(kTickTimerId));
        ASSERT_TRUE(Hooks.Fire(0, kLeftDown, x2, y2));
        // The refinement runs in this tick, taking the clicked corners as a first guess at the
        // board's edges.
        ASSERT_TRUE(w.FireTimer(kTickTimerId));
        w.DeliverPosted();
        ASSERT_TRUE(w.FireTimer(kTickTimerId));
    }
};

TEST_F(CalibrationRefineTest, CornersClickedOffLandOnTheBoardAndItsColoursMidGame) {
    const std::int32_t size = PlaceFixture(Screen, "qxd5-cm-default-512-white.png", 300, 200);
    ASSERT_EQ(size, 512);
    // The reference colours as the start position gives them at the middle squares.
    ImageBuffer start;
    std::string error;
    ASSERT_TRUE(probe::LoadPngImage(
        QUORVEL_SOURCE_DIR "/tests/fixtures/boards/start-cm-default-512-white.png", start, error));
    const ImagePixelReader reference(start.View());
    // Squares are 512 / 8 = 64 pixels wide, so 224 = 3 * 64 + 32 is the middle of the fourth
    // column and row, and 288 the middle of the fifth column. Both squares are empty in the start
    // position, so no piece covers the colour.
    const std::uint32_t light = reference.ReadPixel(224, 224);
    const std::uint32_t dark = reference.ReadPixel(288, 224);

    HeadlessWindow& w = Start();
    Calibrate(w, 307, 191, 505 + 300, 200 + 515); // 7 right, 9 up; 7 left, 3 down
    EXPECT_EQ(SharedState.XMin, 300);
    EXPECT_EQ(SharedState.YMin, 200);
    // The right and bottom edges lie one past the last pixel: 300 + 512 = 812, while the board's
    // last column is 811.
    EXPECT_EQ(SharedState.XMax, 812);
    EXPECT_EQ(SharedState.YMax, 712);
    EXPECT_EQ(SharedState.Color1, light);
    EXPECT_EQ(SharedState.Color2, dark);
    // The dialog's own copy has to change too: a tick publishes it to SharedState, so a stale one
    // would overwrite the refined colour.
    EXPECT_EQ(Dialog->DlgColor1, light);
    EXPECT_EQ(w.TextOf(IDC_XMIN), u"300");
    EXPECT_EQ(w.TextOf(IDC_YMAX), u"712");
    EXPECT_EQ(w.TextOf(IDC_STATUS), u"Board found.");
    // A count of those still showing: zero here and one journal entry below mean the wait cursor
    // was shown once and taken away again.
    EXPECT_EQ(Windows.WaitCursors, 0);
    EXPECT_EQ(JournalOf("wait cursor").size(), 1u);
    // Nothing reaches the stored preset before "Save".
    EXPECT_FALSE(StoredInt(u"Preset0.XMin").value_or(0) == 300);
}

// Two clicks that give no board, the rectangle they must leave and the status text. In each case
// below the rectangle stays exactly as clicked.
struct BadCorners {
    const char* Name;
    std::int32_t X1, Y1, X2, Y2;
    std::int32_t XMin, YMin, XMax, YMax; // expected afterwards
    const char16_t* Status;
};

class CalibrationBadInputTest : public CalibrationRefineTest,
                                public ::testing::WithParamInterface<BadCorners> {};

TEST_P(CalibrationBadInputTest, KeepsTheColoursAndSaysWhatHappened) {
    const BadCorners& c = GetParam();
    PlaceFixture(Screen, "qxd5-cm-default-512-white.png", 300, 200);
    HeadlessWindow& w = Start();
    // Made-up colours, so that any colour taken from the picture by mistake would show.
    Dialog->DlgColor1 = 0x111111;
    Dialog->DlgColor2 = 0x222222;
    ASSERT_TRUE(w.FireTimer(kTickTimerId)); // publishes the colours in use
    Calibrate(w, c.X1, c.Y1, c.X2, c.Y2);
    EXPECT_EQ(SharedState.XMin, c.XMin);
    EXPECT_EQ(SharedState.YMin, c.YMin);
    EXPECT_EQ(SharedState.XMax, c.XMax);
    EXPECT_EQ(SharedState.YMax, c.YMax);
    EXPECT_EQ(SharedState.Color1, 0x111111u);
    EXPECT_EQ(SharedState.Color2, 0x222222u);
    EXPECT_EQ(w.TextOf(IDC_STATUS), c.Status);
    EXPECT_EQ(SharedState.CalibrationState, CalibrationStep::Idle);
}

// The first two rectangles, 5 by 3 pixels and 0 by 0, are turned down for their size. The third is
// large enough but holds only page, since the board ends at x = 812; the fourth gets the same
// answer from beyond the screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalibrationBadInputTest,
    ::testing::Values(BadCorners{"TinyRectangle", 400, 300, 405, 303, 400, 300, 405, 303,
                                 u"Corners too close: click top left, bottom right."},
                      BadCorners{"SameCornerTwice", 400, 300, 400, 300, 400, 300, 400, 300,
                                 u"Corners too close: click top left, bottom right."},
                      BadCorners{"NoBoardThere", 1000, 100, 1400, 500, 1000, 100, 1400, 500,
                                 u"No board between the corners: kept as clicked."},
                      BadCorners{"OutsideTheScreen", 3000, 2000, 3400, 2400, 3000, 2000, 3400, 2400,
                                 u"No board between the corners: kept as clicked."}),
    [](const ::testing::TestParamInfo<BadCorners>& p) { return std::string(p.param.Name); });

TEST_F(CalibrationRefineTest, CornersInTheWrongOrderAreSwapped) {
    PlaceFixture(Screen, "qxd5-cm-default-512-white.png", 300, 200);
    HeadlessWindow& w = Start();
    // Put in order, the clicks give (304, 196) to (808, 716), each edge 4 pixels off the board,
    // which the refinement then corrects.
    Calibrate(w, 808, 716, 304, 196); // bottom right first
    EXPECT_EQ(SharedState.XMin, 300);
    EXPECT_EQ(SharedState.YMin, 200);
    EXPECT_EQ(SharedState.XMax, 812);
    EXPECT_EQ(SharedState.YMax, 712);
    EXPECT_EQ(w.TextOf(IDC_STATUS), u"Board found.");
}

TEST_F(CalibrationRefineTest, FailedCaptureKeepsTheClickedCorners) {
    PlaceFixture(Screen, "qxd5-cm-default-512-white.png", 300, 200);
    // A board is painted, so with a working copy the edges would move to 300 and 812; finding 305
    // and 805 below shows that the clicks were left alone.
    Screen.FailCopies = true;
    HeadlessWindow& w = Start();
    Calibrate(w, 305, 205, 805, 705);
    EXPECT_EQ(SharedState.XMin, 305);
    EXPECT_EQ(SharedState.XMax, 805);
    EXPECT_EQ(w.TextOf(IDC_STATUS), u"Screen not readable: corners kept as clicked.");
}

TEST_F(CalibrationRefineTest, NoteGivesWayToTheSideAfterAFewSeconds) {
    PlaceFixture(Screen, "qxd5-cm-default-512-white.png", 300, 200);
    HeadlessWindow& w = Start();
    Calibrate(w, 305, 205, 805, 705);
    ASSERT_EQ(w.TextOf(IDC_STATUS), u"Board found.");
    // Calibrate's last tick already showed the note, so these ticks count from there, and after
    // the last of them the ordinary status text must be back.
    for (int i = 0; i < kStatusNoteTicks; ++i)
        ASSERT_TRUE(w.FireTimer(kTickTimerId));
    EXPECT_EQ(w.TextOf(IDC_STATUS), u"Initializing ...");
}

} // namespace
} // namespace quorvel::test

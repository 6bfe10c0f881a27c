// The 100 ms tick: button rules, the calibration branch, the idle branch's status line,
// publication of the options and the intake of the worker's results.
#include "DialogTestFixture.h"
#include "eboard/PositionIntake.h"

namespace quorvel::test {
namespace {

// Drives the dialog's timer handler by hand and checks what one firing does to the controls, the
// shared state and the settings store. The tests start the dialog on a headless window, put into
// SharedState what the hook, the board or the worker would have left there, fire the timer through
// Tick(), and read back controls, dialog members or the journal of store writes. The table-driven
// suites derive from this fixture and add their case struct as the parameter. The tick reads
// global state, so inputs must be in place before Tick() is called, and Start() comes before both.
class TickTest : public DialogTest {
  protected:
    // For tests about what a later tick changes: the first tick has already brought the window to
    // its idle look, so differences seen afterwards come from the test's own input.
    HeadlessWindow& StartAndTick() {
        HeadlessWindow& w = Start();
        Tick();
        return w;
    }
    // The assertion ends this helper, not the calling test: when the timer does not fire, the test
    // is marked failed but still runs on to its own checks.
    void Tick() { ASSERT_TRUE(Window->FireTimer(kTickTimerId)); }
    // The worker's publication of a read.
    static void Shows(const std::u16string& text, const ScreenSquares& squares = {}) {
        // ScreenReading is filled by position, squares before text, the reverse of this helper's
        // parameters. Publishing runs no tick; the reading waits until a later Tick() takes it in.
        SharedState.AnalysisResult.Publish(ScreenReading{squares, text});
    }
    // The texts of the tick's history, oldest first.
    std::vector<std::u16string> HistoryTexts() const {
        std::vector<std::u16string> texts;
        for (const ScreenReading& reading : Dialog->ResultHistory)
            texts.push_back(reading.Text);
        return texts;
    }
};

// The Before values are forced onto the buttons so that a row can tell a rule that sets a button
// from one that leaves it alone. Two rows that differ in Before and expect After to equal Before
// together mean "not touched".
struct ButtonCase {
    const char* Name;
    bool BoardReady;
    // -1 is no side chosen, 0 is White and 1 is Black, as the status lines further down confirm.
    std::int32_t Side;
    CalibrationStep Calibration;
    bool SetBefore; // "Set" enabled before the tick
    bool PlayBefore;
    bool SetAfter;
    bool PlayAfter;
};

class TickButtonTest : public TickTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TickButtonTest, KeepsSetAndPlayInStep) {
    const ButtonCase& c = GetParam();
    HeadlessWindow& w = Start();
    SharedState.BoardReady = c.BoardReady;
    SharedState.PlayerSide = c.Side;
    SharedState.CalibrationState = c.Calibration;
    Windows.EnableWindow(w.Control(IDC_SET), c.SetBefore);
    Windows.EnableWindow(w.Control(IDC_PLAY_WHITE), c.PlayBefore);
    Windows.EnableWindow(w.Control(IDC_PLAY_BLACK), c.PlayBefore);
    // Enabled by hand so that the last check of the test would notice the tick turning it off.
    Windows.EnableWindow(w.Control(IDC_STOP), true);
    Tick();
    EXPECT_EQ(w.IsEnabled(IDC_SET), c.SetAfter);
    EXPECT_EQ(w.IsEnabled(IDC_PLAY_WHITE), c.PlayAfter);
    EXPECT_EQ(w.IsEnabled(IDC_PLAY_BLACK), c.PlayAfter);
    EXPECT_TRUE(w.IsEnabled(IDC_STOP)); // never touched by the tick
}

using Step = CalibrationStep;

// In these rows Play goes off when the board is not ready, goes on when it is ready with side -1,
// and stays as it was once a side is chosen. Set goes on in Idle, off in TopLeftTaken, and keeps
// its state in the other three steps. SecondCornerLeavesSet shows both rules at once: Set starts
// off and stays off, while Play starts on and goes off because the board is not ready.
INSTANTIATE_TEST_SUITE_P(
    Rules, TickButtonTest,
    ::testing::Values(
        ButtonCase{"NotReadyDisablesPlay", false, -1, Step::Idle, true, true, true, false},
        ButtonCase{"ReadyNoSideEnablesPlay", true, -1, Step::Idle, true, false, true, true},
        ButtonCase{"ReadyWithSideLeavesPlayDisabled", true, 0, Step::Idle, true, false, true,
                   false},
        ButtonCase{"ReadyWithSideLeavesPlayEnabled", true, 1, Step::Idle, true, true, true, true},
        ButtonCase{"IdleEnablesSet", true, -1, Step::Idle, false, true, true, true},
        ButtonCase{"FirstCornerDisablesSet", true, -1, Step::TopLeftTaken, true, true, false, true},
        ButtonCase{"WaitingLeavesSetEnabled", true, -1, Step::WaitingForTopLeft, true, true, true,
                   true},
        ButtonCase{"WaitingLeavesSetDisabled", true, -1, Step::WaitingForBottomRight, false, true,
                   false, true},
        ButtonCase{"SecondCornerLeavesSet", false, -1, Step::BottomRightTaken, false, true, false,
                   false}),
    [](const auto& p) { return std::string(p.param.Name); });

struct StatusCase {
    const char* Name;
    bool BoardReady;
    std::int32_t Side;
    const char16_t* Status;
    bool BoardSet = true; // a board rectangle set (else a first start's 0, 0, 0, 0)
};

class TickStatusTest : public TickTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(TickStatusTest, StatusLine) {
    HeadlessWindow& w = Start();
    // Without this block the rectangle stays empty, which is how the tick recognises that no board
    // is known.
    if (GetParam().BoardSet) {
        WriteBoardRect([] {
            SharedState.XMin = 100;
            SharedState.YMin = 100;
            SharedState.XMax = 580;
            SharedState.YMax = 580;
        });
    }
    SharedState.BoardReady = GetParam().BoardReady;
    SharedState.PlayerSide = GetParam().Side;
    Tick();
    EXPECT_EQ(w.TextOf(IDC_STATUS), GetParam().Status);
    // The line is kept in the dialog's member as well as in the control, and the two must agree.
    EXPECT_EQ(Dialog->StatusText, GetParam().Status);
}

// The rows fix an order of precedence: not ready comes first, then a missing board, then the side.
// NoBoardWhite is ready with side 0 and still gets the Find or Set line, while NoBoardNotReady
// gets "Initializing ..." although its rectangle is empty too.
INSTANTIATE_TEST_SUITE_P(
    Lines, TickStatusTest,
    ::testing::Values(
        StatusCase{"White", true, 0, u"You are playing WHITE."},
        StatusCase{"Black", true, 1, u"You are playing BLACK."},
        StatusCase{"NoSide", true, -1, u"Please choose your color."},
        StatusCase{"NotReadyNoSide", false, -1, u"Initializing ..."},
        StatusCase{"NotReadyWhite", false, 0, u"Initializing ..."},
        StatusCase{"NotReadyBlack", false, 1, u"Initializing ..."},
        StatusCase{"NoBoardWhite", true, 0, u"No board known: use Find or Set.", false},
        StatusCase{"NoBoardNoSide", true, -1, u"No board known: use Find or Set.", false},
        StatusCase{"NoBoardNotReady", false, 0, u"Initializing ...", false}),
    [](const auto& p) { return std::string(p.param.Name); });

// Start-up could not load the library: the line says what is missing and where it goes,
// whatever the side; a library that loaded but has not reported keeps "Initializing ...".
TEST_F(TickTest, WithoutLibraryStatusNamesTheMissingFile) {
    HeadlessWindow& w = Start();
    SharedState.EboardLibraryMissing = true;
    for (const std::int32_t side : {-1, 0, 1}) {
        SharedState.PlayerSide = side;
        Tick();
        EXPECT_EQ(w.TextOf(IDC_STATUS), kNoLibraryStatus) << side;
    }
    // Pins the wording itself. The loop above compares with the constant, so it would follow along
    // if the constant's text were changed.
    EXPECT_EQ(std::u16string(kNoLibraryStatus), u"No dgtebdll64.dll: put it beside quorvel.exe.");
    SharedState.EboardLibraryMissing = false;
    Tick();
    EXPECT_EQ(w.TextOf(IDC_STATUS), u"Initializing ...");
}

TEST_F(TickTest, PublishesTheOptionsAndColours) {
    // The colours have to be stored before Start(), because the dialog takes them from its preset
    // there; the tick then publishes the dialog's copy.
    PutInt(u"Preset0.Color1", 0x00EEEED2);
    PutInt(u"Preset0.Color2", 0x00769656);
    HeadlessWindow& w = Start();
    ASSERT_TRUE(w.Click(IDC_ANALYZE_MODE));
    ASSERT_TRUE(w.Click(IDC_DRAG_AND_DROP));
    ASSERT_TRUE(w.Click(IDC_MOVE_ANALYSIS));
    SharedState.Color1 = 1; // the tick puts the dialog's colours back
    SharedState.Color2 = 2;
    Tick();
    EXPECT_EQ(SharedState.Analyze, 1);
    EXPECT_EQ(SharedState.DragAndDrop, 1);
    EXPECT_TRUE(SharedState.MoveAnalysisEnabled);
    EXPECT_EQ(SharedState.Color1, 0x00EEEED2u);
    EXPECT_EQ(SharedState.Color2, 0x00769656u);

    // A second click unchecks a box. Drag and Drop is not clicked again, so its 1 must survive
    // while the other two options fall back, which shows that they are published independently.
    ASSERT_TRUE(w.Click(IDC_ANALYZE_MODE));
    ASSERT_TRUE(w.Click(IDC_MOVE_ANALYSIS));
    Tick();
    EXPECT_EQ(SharedState.Analyze, 0);
    EXPECT_EQ(SharedState.DragAndDrop, 1);
    EXPECT_FALSE(SharedState.MoveAnalysisEnabled);
}

TEST_F(TickTest, ShowsTheEboardMove) {
    HeadlessWindow& w = StartAndTick();
    SharedState.DgtMoveText.Set(u"e2-e4");
    Tick();
    EXPECT_EQ(w.TextOf(IDC_DGT_MOVE), u"e2-e4");
}

TEST_F(TickTest, WaitingForACornerChangesNothingButThePlayButtons) {
    HeadlessWindow& w = StartAndTick();
    // What an idle tick would act on is prepared here: two options checked, text typed, a move and
    // a reading waiting. The checks in the loop therefore pass because the waiting steps skip that
    // work, not because there was nothing to do.
    ASSERT_TRUE(w.Click(IDC_MOVE_ANALYSIS));
    ASSERT_TRUE(w.Click(IDC_ANALYZE_MODE));
    ASSERT_TRUE(w.Type(IDC_ANALYSIS_TEXT, u"typed"));
    SharedState.DgtMoveText.Set(u"g1-f3");
    Shows(u"B:e7e5");
    // With the board ready and Play White turned off, the button rule has something to change. An
    // idle tick would now also write a different status line, so an unchanged line shows that the
    // idle branch did not run.
    SharedState.BoardReady = true;
    Windows.EnableWindow(w.Control(IDC_PLAY_WHITE), false);
    const std::u16string status = w.TextOf(IDC_STATUS);
    for (CalibrationStep state :
         {CalibrationStep::WaitingForTopLeft, CalibrationStep::WaitingForBottomRight}) {
        SharedState.CalibrationState = state;
        // Drops the writes of start-up and of the previous round, so that the empty journal speaks
        // for this tick alone.
        Journal.clear();
        Tick();
        EXPECT_EQ(SharedState.CalibrationState, state);
        EXPECT_EQ(w.TextOf(IDC_DGT_MOVE), u"");
        EXPECT_EQ(w.TextOf(IDC_STATUS), status);
        EXPECT_EQ(w.TextOf(IDC_ANALYSIS_TEXT), u"typed");
        EXPECT_FALSE(SharedState.MoveAnalysisEnabled);
        EXPECT_EQ(SharedState.Analyze, 0);
        EXPECT_TRUE(Dialog->ResultHistory.empty());
        EXPECT_TRUE(JournalOf("write").empty());
        EXPECT_TRUE(w.IsEnabled(IDC_PLAY_WHITE));
    }
    // Back in Idle the same move appears, so it was held back during the calibration and not lost.
    SharedState.CalibrationState = CalibrationStep::Idle;
    Tick();
    EXPECT_EQ(w.TextOf(IDC_DGT_MOVE), u"g1-f3");
}

// A corner taken: the tick shows the rectangle in the boxes, moves the calibration on and
// rewrites the preset as it was stored (the corners reach it only through "Save"). The
// second corner also takes the colours and brings the window back.
struct CornerCase {
    const char* Name;
    CalibrationStep Taken;
    std::int32_t XMin, YMin, XMax, YMax; // what the corners' hook wrote; XMax 0: not written
    bool ColoursTaken;                   // the hook sampled the two colours
    const char16_t* Boxes[4];            // XMin, YMin, XMax, YMax as shown
    CalibrationStep Next;
    bool Restored; // the window is brought back (SC_RESTORE posted)
};

class TickCornerTest : public TickTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(TickCornerTest, ShowsTheCornerAndMovesOn) {
    const CornerCase& c = GetParam();
    // This stored second corner, 900 and 800, is what the first case expects in the boxes beside
    // its new 110 and 190. It is also what must still be in the store after the tick, even when
    // the second case shows 500 and 600.
    PutInt(u"Preset0.XMax", 900);
    PutInt(u"Preset0.YMax", 800);
    HeadlessWindow& w = StartAndTick();
    SharedState.CalibrationState = c.Taken;
    SharedState.XMin = c.XMin;
    SharedState.YMin = c.YMin;
    if (c.XMax != 0) {
        SharedState.XMax = c.XMax;
        SharedState.YMax = c.YMax;
    }
    if (c.ColoursTaken) {
        SharedState.Color1 = 0x00EEEED2;
        SharedState.Color2 = 0x00769656;
    }
    Journal.clear();
    Tick();
    EXPECT_EQ(w.TextOf(IDC_XMIN), c.Boxes[0]);
    EXPECT_EQ(w.TextOf(IDC_YMIN), c.Boxes[1]);
    EXPECT_EQ(w.TextOf(IDC_XMAX), c.Boxes[2]);
    EXPECT_EQ(w.TextOf(IDC_YMAX), c.Boxes[3]);
    // BottomRightTaken does not enable "Set" itself. The button is on after the second corner
    // because the earlier idle tick enabled it and this step leaves it alone; after the first
    // corner TopLeftTaken has turned it off.
    EXPECT_EQ(w.IsEnabled(IDC_SET), c.Next == CalibrationStep::Idle);
    if (c.ColoursTaken) {
        // The sampled colours must reach the dialog's own members in this tick. An idle tick
        // copies those members over SharedState, so a sample left in SharedState alone would be
        // overwritten by the old colours on the next firing.
        EXPECT_EQ(Dialog->DlgColor1, 0x00EEEED2u);
        EXPECT_EQ(Dialog->DlgColor2, 0x00769656u);
    }
    EXPECT_EQ(SharedState.CalibrationState, c.Next);
    if (c.Restored) {
        ASSERT_EQ(w.Posted.size(), 1u);
        EXPECT_EQ(w.Posted[0].Message, WmSysCommand);
        EXPECT_EQ(w.Posted[0].WParam, ScRestore);
    } else {
        EXPECT_TRUE(w.Posted.empty());
    }
    const auto writes = JournalOf("write");
    // The eleven writes are one whole preset, from its name to the picker option. XMin still reads
    // 0 and XMax 900 in both cases, although the boxes already show the new corner.
    ASSERT_EQ(writes.size(), 11u);
    EXPECT_EQ(writes.front(), "write Preset0.Name");
    EXPECT_EQ(writes.back(), "write Preset0.ClickPromotionPicker");
    EXPECT_EQ(StoredInt(u"Preset0.XMin"), 0);
    EXPECT_EQ(StoredInt(u"Preset0.XMax"), 900);

    Tick(); // "Set" stays as it is, and the new colours are published
    EXPECT_EQ(w.IsEnabled(IDC_SET), c.Next == CalibrationStep::Idle);
    if (c.ColoursTaken) {
        EXPECT_EQ(SharedState.Color1, 0x00EEEED2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, TickCornerTest,
                         ::testing::Values(
                             // The first corner is shown with the previous second (the preset's).
                             CornerCase{"FirstCornerIsShownWithThePreviousSecondAndThePresetSaved",
                                        CalibrationStep::TopLeftTaken,
                                        110,
                                        190,
                                        0,
                                        0,
                                        false,
                                        {u"110", u"190", u"900", u"800"},
                                        CalibrationStep::WaitingForBottomRight,
                                        false},
                             CornerCase{"SecondCornerEndsTheCalibration",
                                        CalibrationStep::BottomRightTaken,
                                        100,
                                        200,
                                        500,
                                        600,
                                        true,
                                        {u"100", u"200", u"500", u"600"},
                                        CalibrationStep::Idle,
                                        true}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(TickTest, IntakeKeepsTheTwoNewestResults) {
    HeadlessWindow& w = StartAndTick();
    ASSERT_TRUE(w.Click(IDC_MOVE_ANALYSIS));
    // The last two texts are equal on purpose: a repeated result becomes an entry of its own and
    // is not merged. The third tick pushes out "-", the fourth pushes out "W:e2e4", and "B:e7e5"
    // is left twice. The first expected list has a single entry because the tick in StartAndTick()
    // ran with the analysis unchecked and took nothing in.
    const std::vector<std::u16string> results = {u"-", u"W:e2e4", u"B:e7e5", u"B:e7e5"};
    const std::vector<std::vector<std::u16string>> expected = {
        {u"-"}, {u"-", u"W:e2e4"}, {u"W:e2e4", u"B:e7e5"}, {u"B:e7e5", u"B:e7e5"}};
    for (std::size_t i = 0; i < results.size(); ++i) {
        Shows(results[i]);
        Tick();
        EXPECT_EQ(HistoryTexts(), expected[i]) << "tick " << i;
    }
}

TEST_F(TickTest, UncheckedAnalysisEmptiesTheBoxAndKeepsTheHistory) {
    HeadlessWindow& w = StartAndTick();
    ASSERT_TRUE(w.Click(IDC_MOVE_ANALYSIS));
    Shows(u"W:d2d4");
    // One publication followed by two ticks gives two entries, since the tick takes in the current
    // result at each firing whether or not it is new.
    Tick();
    Tick();
    ASSERT_EQ(Dialog->ResultHistory.size(), 2u);
    // Puts something in the box so that its emptying can be seen. After the box is unchecked the
    // tick must clear the text and stop the analysis, yet neither add to the history nor shorten
    // it.
    ASSERT_TRUE(w.Type(IDC_ANALYSIS_TEXT, u"W:d2d4"));
    ASSERT_TRUE(w.Click(IDC_MOVE_ANALYSIS));
    Tick();
    EXPECT_EQ(w.TextOf(IDC_ANALYSIS_TEXT), u"");
    EXPECT_EQ(Dialog->AnalysisText, u"");
    EXPECT_EQ(Dialog->ResultHistory.size(), 2u);
    EXPECT_FALSE(SharedState.MoveAnalysisEnabled);
}

TEST_F(TickTest, TypedAnalysisTextIsReadBack) {
    HeadlessWindow& w = StartAndTick();
    ASSERT_TRUE(w.Click(IDC_MOVE_ANALYSIS));
    // While the analysis is checked the tick copies the box into the dialog's member and leaves
    // the box as typed, unlike the unchecked case above, where both end up empty.
    ASSERT_TRUE(w.Type(IDC_ANALYSIS_TEXT, u"B:c7c5"));
    Tick();
    EXPECT_EQ(Dialog->AnalysisText, u"B:c7c5");
    EXPECT_EQ(w.TextOf(IDC_ANALYSIS_TEXT), u"B:c7c5");
}

TEST_F(TickTest, IntakeHoldsTheStateLock) {
    HeadlessWindow& w = StartAndTick();
    ASSERT_TRUE(w.Click(IDC_MOVE_ANALYSIS));
    // A worker holding the lock keeps the tick from reading a half-written result.
    Dialog->StateLock->Lock();
    // Written by the tick's thread and read here while that thread may still be running, hence
    // atomic.
    std::atomic<bool> done{false};
    std::thread tick([&] {
        Window->FireTimer(kTickTimerId);
        done = true;
    });
    // Gives the thread time to reach the lock. A slow machine cannot make the next check fail by
    // accident, because a thread that has not got that far has not set the flag either.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done);
    // Published before the lock is released, so the waiting tick must find this result when it
    // gets in. The join below has to come before the history is read, or both threads could touch
    // it at once.
    Shows(u"W:g1f3");
    Dialog->StateLock->Unlock();
    tick.join();
    EXPECT_EQ(Dialog->ResultHistory.back().Text, u"W:g1f3");
}

// More than two lit squares where two opponent's moves fit: nothing crosses, and the tick
// says why on every tick, on the status line and in its words kept for "What Quorvel sees".
struct TwoFitCase {
    const char* Name;
    // Picks the text to look at, so one test body serves both places. It is a plain function
    // pointer, so the lambdas in the table must not capture anything.
    std::u16string (*Said)(const HeadlessWindow& w, const CPellwickDlg& dialog);
    const char16_t* Before; // what it shows before the ticks; nullptr: not looked at
    const char16_t* Expected;
};

class TickTwoFitTest : public TickTest, public ::testing::WithParamInterface<TwoFitCase> {};

TEST_P(TickTwoFitTest, WhyNothingCrossesIsSaid) {
    const TwoFitCase& c = GetParam();
    HeadlessWindow& w = StartAndTick();
    ASSERT_TRUE(w.Click(IDC_MOVE_ANALYSIS));
    // Black's men stand at home and White's queen is on f4. With side 0, White, the opponent is
    // Black, and the lit squares g8, f6 and h6 fit the knight going to f6 as well as to h6. The
    // lit f4 belongs to neither move and cannot decide between them.
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/5Q2/8/PPPPPPPP/RNB1KBNR");
    SharedState.PlayerSide = 0;
    {
        CSingleLock lock(*Dialog->StateLock);
        Shows(u"-", LitSquares({"g8", "f6", "h6", "f4"}));
    }
    if (c.Before != nullptr) {
        EXPECT_EQ(c.Said(w, *Dialog), c.Before);
    }
    Tick();
    // Two ticks put the same reading into both places of the history before the words are read.
    Tick();
    EXPECT_EQ(c.Said(w, *Dialog), c.Expected);
    // A third tick on the same reading must leave the explanation standing, not say it once and
    // then replace it.
    Tick();
    EXPECT_EQ(c.Said(w, *Dialog), c.Expected);
    EXPECT_EQ(w.TextOf(IDC_ANALYSIS_TEXT), u"");
}

INSTANTIATE_TEST_SUITE_P(
    Places, TickTwoFitTest,
    ::testing::Values(TwoFitCase{"TwoFittingMovesAreSaidOnTheStatusLine",
                                 [](const HeadlessWindow& w, const CPellwickDlg&) {
                                     return w.TextOf(IDC_STATUS);
                                 },
                                 nullptr, u"Two moves fit (g8f6, g8h6): nothing sent."},
                      TwoFitCase{"TheDispatchsWordsAreKeptForTheDiagnosticWindow",
                                 [](const HeadlessWindow&, const CPellwickDlg& dialog) {
                                     return dialog.DispatchWords;
                                 },
                                 u"", u"Not handed over: two moves fit, g8 f6 or g8 h6"}),
    [](const auto& p) { return std::string(p.param.Name); });

} // namespace
} // namespace quorvel::test

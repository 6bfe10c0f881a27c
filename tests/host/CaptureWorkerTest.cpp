#include "DialogTestFixture.h"
#include "FakeEboardLibrary.h"
#include "GrainedBoard.h"
#include "TestSupport.h"
#include "eboard/PositionIntake.h"
#include "platform/headless/FakeScreen.h"
#include "recognition/CaptureWorker.h"
#include "recognition/DiagnosticTap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace quorvel::test {
namespace {

constexpr Colour kLight = 0xB5D9F0; // 0x00BBGGRR
constexpr Colour kDark = 0x6388B5;
constexpr Colour kTint = 0x69F7F7;

// A 400-pixel board at (100, 50) of the fake screen, white at the bottom, with the last
// move e2-e4 highlighted and a white piece on e4.
void PaintBoard(ImageBuffer& screen, bool withMove) {
    const int x0 = 100, y0 = 50, step = 50;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            screen.FillRect(x0 + col * step, y0 + row * step, step, step,
                            (row + col) % 2 == 0 ? kLight : kDark);
    if (!withMove)
        return;
    // e2 is column 4, row 6; e4 column 4, row 4.
    screen.FillRect(x0 + 4 * step, y0 + 6 * step, step, step, kTint);
    screen.FillRect(x0 + 4 * step, y0 + 4 * step, step, step, kTint);
    screen.FillRect(x0 + 4 * step + 10, y0 + 4 * step + 10, 30, 30, 0xFFFFFF);
}

class CaptureWorkerTest : public SharedStateTest {
  protected:
    void SetUp() override {
        SharedStateTest::SetUp();
        Lock = std::make_shared<CCriticalSection>();
        Screen.Paint([](ImageBuffer& s) { PaintBoard(s, true); });
        SharedState.XMin = 100;
        SharedState.YMin = 50;
        SharedState.XMax = 500;
        SharedState.YMax = 450;
        SharedState.Color1 = kLight;
        SharedState.Color2 = kDark;
        SharedState.AnalysisResult.Publish(ScreenReading{{}, u"old"});
    }
    std::unique_ptr<CaptureParams> Params() {
        return std::make_unique<CaptureParams>(MakeCaptureParams(Lock));
    }
    static PublishedReading Published() { return SharedState.AnalysisResult.Read(); }

    FakeScreen Screen;
    std::shared_ptr<CCriticalSection> Lock;
};

// "What Quorvel sees": nothing is copied for it while its window is closed; open, the
// board as read, with the side and colours, and a new count for each new read only.
TEST_F(CaptureWorkerTest, DiagnosticTapGetsTheBoardOnlyWhileOpen) {
    DiagnosticTap& tap = TheDiagnosticTap();
    tap.Close();
    CaptureWorker worker(Params(), Screen);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 0;
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    TappedBoard got;
    EXPECT_FALSE(tap.TakeNewer(0, got));

    tap.Open();
    Screen.Paint([](ImageBuffer& s) { PaintBoard(s, false); });
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    ASSERT_TRUE(tap.TakeNewer(0, got));
    EXPECT_EQ(got.Board.Width(), 400);
    EXPECT_EQ(got.Board.Height(), 400);
    EXPECT_EQ(got.Side, 0);
    EXPECT_EQ(got.Colour1, kLight);
    EXPECT_EQ(got.Colour2, kDark);
    // The worker's own verdicts beside the board: what it published.
    EXPECT_TRUE(got.Verdicts.Known);
    EXPECT_EQ(got.Verdicts.Reading, Published().Newest.Text);
    EXPECT_EQ(got.Verdicts.Squares, Published().Newest.Squares);
    const ImagePixelReader plain(got.Board.View());
    EXPECT_EQ(plain.ReadPixel(4 * 50 + 25, 6 * 50 + 25), kLight); // e2, no move yet
    const std::uint32_t first = got.Count;
    EXPECT_GT(first, 0u);

    Screen.Paint([](ImageBuffer& s) { PaintBoard(s, true); });
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    ASSERT_TRUE(tap.TakeNewer(first, got));
    EXPECT_EQ(ImagePixelReader(got.Board.View()).ReadPixel(4 * 50 + 25, 6 * 50 + 25), kTint);
    EXPECT_EQ(got.Verdicts.Reading, u"W:e2e4");
    EXPECT_EQ(got.Verdicts.Squares.Lit, LitSquares({"e2", "e4"}).Lit);
    const std::uint32_t second = got.Count;
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Unchanged);
    EXPECT_FALSE(tap.TakeNewer(second, got)); // a still board is not copied again

    tap.Close();
    EXPECT_FALSE(tap.TakeNewer(0, got));
}

// Opened on a board that stays still: the worker reads it in full once for the window, then
// goes back to comparing its rows.
TEST_F(CaptureWorkerTest, DiagnosticTapOpenedOnAStillBoardGetsItOnce) {
    DiagnosticTap& tap = TheDiagnosticTap();
    tap.Close();
    CaptureWorker worker(Params(), Screen);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 0;
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Unchanged);

    tap.Open();
    EXPECT_TRUE(tap.WantsBoard());
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    TappedBoard got;
    ASSERT_TRUE(tap.TakeNewer(0, got));
    EXPECT_EQ(ImagePixelReader(got.Board.View()).ReadPixel(4 * 50 + 25, 6 * 50 + 25), kTint);
    EXPECT_FALSE(tap.WantsBoard());
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Unchanged);
    EXPECT_FALSE(tap.TakeNewer(got.Count, got));
    tap.Close();
    EXPECT_FALSE(tap.WantsBoard());
}

TEST_F(CaptureWorkerTest, MakesItsSurfacesOnceAtStart) {
    CaptureWorker worker(Params(), Screen);
    const int made = Screen.SurfacesMade; // the screen-sized one and eight one-row ones
    EXPECT_EQ(made, 9);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 0;
    worker.RunPass();
    worker.RunPass();
    EXPECT_EQ(Screen.SurfacesMade, made);
}

// A still board: after one full read the worker only copies the eight centre rows, finds
// them unchanged and confirms the last result; a move changes a centre row at once.
TEST_F(CaptureWorkerTest, StillBoardCostsEightRowsAndIsConfirmedOnce) {
    auto params = Params();
    std::vector<std::uint32_t> notices; // the settled count at each wake-up of the dialog
    params->SettledNotice = [&notices] { notices.push_back(Published().SettledCount); };
    CaptureWorker worker(std::move(params), Screen);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 0;
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().SettledCount, 0u); // one read proves nothing yet
    const int copies = Screen.Copies;
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Unchanged);
    EXPECT_EQ(Screen.Copies - copies, 8);
    EXPECT_EQ(Published().Settled.Text, u"W:e2e4");
    EXPECT_EQ(Published().SettledCount, 1u);
    EXPECT_EQ(worker.PauseAfter(CaptureWorker::Pass::Unchanged), 8); // nobody known to move
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Unchanged);
    EXPECT_EQ(Published().SettledCount, 1u); // the same result is not settled twice

    Screen.Paint([](ImageBuffer& s) { PaintBoard(s, false); });
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().Newest.Text, u"-");
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Unchanged);
    EXPECT_EQ(Published().Settled.Text, u"-");
    EXPECT_EQ(Published().SettledCount, 2u);
    EXPECT_EQ(notices, (std::vector<std::uint32_t>{1, 2})); // once per settled result
}

// Two reads naming the same squares settle the move even while the marker or the order
// changes (a piece still sliding); a new pair needs a second read of its own.
TEST_F(CaptureWorkerTest, TwoReadsOfTheSameSquaresSettleWhateverTheOrder) {
    CaptureWorker worker(Params(), Screen);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 0;
    // The piece is still on e2's side of the board: the squares read in the other order.
    Screen.Paint([](ImageBuffer& s) {
        PaintBoard(s, true);
        s.FillRect(100 + 4 * 50, 50 + 4 * 50, 50, 50, kTint);
        s.FillRect(100 + 4 * 50 + 10, 50 + 6 * 50 + 10, 30, 30, 0xFFFFFF);
    });
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().Newest.Text, u"W:e4e2");
    Screen.Paint([](ImageBuffer& s) { PaintBoard(s, true); }); // the piece has arrived
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().Settled.Text, u"W:e2e4");
    EXPECT_EQ(Published().SettledCount, 1u);
}

// A king in check glowing on e8 beside the move: three lit squares. The rules read nothing;
// every lit square is published as data, and settles like a pair.
TEST_F(CaptureWorkerTest, PublishesEveryLitSquareBesideTheText) {
    CaptureWorker worker(Params(), Screen);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 0;
    Screen.Paint([](ImageBuffer& s) {
        PaintBoard(s, true);
        // A red glow fading from the centre of e8 (column 4, row 0), the king over it.
        for (int r = 25; r > 0; r -= 5)
            s.FillRect(100 + 4 * 50 + 25 - r, 50 + 25 - r, 2 * r, 2 * r,
                       static_cast<Colour>(0x2020E0 + (25 - r) * 0x000404));
        s.FillRect(100 + 4 * 50 + 15, 50 + 10, 20, 30, 0x101010);
    });
    worker.RunPass();
    EXPECT_EQ(Published().Newest.Text, u"-");
    const ScreenSquares expected = LitSquares({"e2", "e4", "e8"});
    EXPECT_EQ(Published().Newest.Squares.Lit, expected.Lit);
    EXPECT_EQ(Published().Newest.Squares.RulesSource, -1);
    worker.RunPass();
    EXPECT_EQ(Published().Settled.Squares.Lit, expected.Lit);
    EXPECT_EQ(Published().SettledCount, 1u);
}

// A board with a grain (marble): the worker learns each square's plain look from its first
// full copy and reads the move against it; a look learned while a move is shown takes that
// move's squares as plain (a tint is not told from a picture's variety), learns them again
// as soon as they are plain, and reads the next move.
TEST_F(CaptureWorkerTest, GrainedBoardIsReadAgainstTheLookLearnedFromTheFirstCopy) {
    SharedState.Color1 = kGrainLight;
    SharedState.Color2 = kGrainDark;
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 0;
    {
        Screen.Paint([](ImageBuffer& s) { PaintGrainedBoard(s, 100, 50, 400, 0, false); });
        CaptureWorker worker(Params(), Screen);
        EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
        EXPECT_EQ(Published().Newest.Text, u"-");
        EXPECT_EQ(Published().Newest.Squares.Lit, 0u);
        Screen.Paint([](ImageBuffer& s) { PaintGrainedBoard(s, 100, 50, 400, 40, true); });
        EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
        EXPECT_EQ(Published().Newest.Text, u"W:e2e4");
        EXPECT_EQ(Published().Newest.Squares.Lit, LitSquares({"e2", "e4"}).Lit);
    }
    {
        // A new worker (a preset chosen mid-game) first sees the move: taken as plain.
        CaptureWorker worker(Params(), Screen);
        EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
        EXPECT_EQ(Published().Newest.Text, u"-");
        // The highlight goes: the two squares read lit off their tinted look, are learned
        // again by that read, and the next reads the picture again in full instead of
        // taking it as unchanged.
        Screen.Paint([](ImageBuffer& s) { PaintGrainedBoard(s, 100, 50, 400, 0, true); });
        EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
        EXPECT_EQ(Published().Newest.Squares.Lit, LitSquares({"e2", "e4"}).Lit);
        EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
        EXPECT_EQ(Published().Newest.Text, u"-");
        EXPECT_EQ(Published().Newest.Squares.Lit, 0u);
        EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Unchanged);
        Screen.Paint([](ImageBuffer& s) { PaintGrainedBoard(s, 100, 50, 400, 40, true); });
        EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
        EXPECT_EQ(Published().Newest.Text, u"W:e2e4");
    }
}

// The first capture of newly lit squares (the piece still on e2, e4 empty) is settled at
// once as a first frame; the capture that confirms them is settled again, as confirmed.
TEST_F(CaptureWorkerTest, NewlyLitSquaresAreSettledAsAFirstFrameThenConfirmed) {
    auto params = Params();
    std::vector<std::uint32_t> notices;
    params->SettledNotice = [&notices] { notices.push_back(Published().SettledCount); };
    CaptureWorker worker(std::move(params), Screen);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 0;
    Screen.Paint([](ImageBuffer& s) { PaintBoard(s, false); });
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Unchanged);
    EXPECT_EQ(Published().SettledCount, 1u); // the empty board, confirmed
    EXPECT_FALSE(Published().SettledFirstFrame);
    // Mid-animation: both squares lit, the piece on its source.
    Screen.Paint([](ImageBuffer& s) {
        PaintBoard(s, true);
        s.FillRect(100 + 4 * 50, 50 + 4 * 50, 50, 50, kTint);
        s.FillRect(100 + 4 * 50 + 10, 50 + 6 * 50 + 10, 30, 30, 0xFFFFFF);
    });
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().SettledCount, 2u);
    EXPECT_TRUE(Published().SettledFirstFrame);
    EXPECT_EQ(Published().Settled.Squares.Lit, LitSquares({"e2", "e4"}).Lit);
    EXPECT_EQ(Published().Settled.Squares.Occupied, LitSquares({"e2"}).Lit);
    // Still sliding, the same squares: confirmed now.
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Unchanged);
    EXPECT_EQ(Published().SettledCount, 3u);
    EXPECT_FALSE(Published().SettledFirstFrame);
    // Landed: the same squares, the piece on e4; confirmed, never a first frame again.
    Screen.Paint([](ImageBuffer& s) { PaintBoard(s, true); });
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().SettledCount, 4u);
    EXPECT_FALSE(Published().SettledFirstFrame);
    EXPECT_EQ(Published().Settled.Squares.Occupied, LitSquares({"e4"}).Lit);
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Unchanged);
    EXPECT_EQ(Published().SettledCount, 4u);
    EXPECT_EQ(notices, (std::vector<std::uint32_t>{1, 2, 3, 4}));
}

// A board coming out from under a window shows its old highlight anew: no first frame, only
// the confirmed read.
TEST_F(CaptureWorkerTest, BoardUncoveredIsNoFirstFrame) {
    CaptureWorker worker(Params(), Screen);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 0;
    Screen.Paint([](ImageBuffer& s) { s.FillRect(100, 50, 400, 400, 0x808080); });
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Unchanged);
    const std::uint32_t settled = Published().SettledCount;
    Screen.Paint([](ImageBuffer& s) { PaintBoard(s, true); });
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().Newest.Squares.Lit, LitSquares({"e2", "e4"}).Lit);
    EXPECT_EQ(Published().SettledCount, settled);
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Unchanged);
    EXPECT_EQ(Published().SettledCount, settled + 1);
    EXPECT_FALSE(Published().SettledFirstFrame);
    EXPECT_EQ(Published().Settled.Text, u"W:e2e4");
}

// A worker without the first-frame field settles confirmed results only.
TEST_F(CaptureWorkerTest, NoFirstFrameFieldNoFirstFrame) {
    auto params = Params();
    params->SettlesFirstFrames = false;
    CaptureWorker worker(std::move(params), Screen);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 0;
    Screen.Paint([](ImageBuffer& s) { PaintBoard(s, false); });
    worker.RunPass();
    worker.RunPass();
    Screen.Paint([](ImageBuffer& s) { PaintBoard(s, true); });
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().SettledCount, 1u);
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Unchanged);
    EXPECT_EQ(Published().SettledCount, 2u);
    EXPECT_EQ(Published().Settled.Text, u"W:e2e4");
}

struct PaceCase {
    const char* Name;
    std::int32_t Turn;
    int StillPasses; // unchanged passes after the last change
    bool Covered;    // a window lies over the board
    int Pause;
};

class CaptureWorkerPaceTest : public CaptureWorkerTest,
                              public ::testing::WithParamInterface<PaceCase> {};

// The pause after an unchanged pass: short while the opponent may reply, long once the
// board has stayed still with the user to move, the middle one while no board is seen.
TEST_P(CaptureWorkerPaceTest, PausesByWhoseMoveItIs) {
    const PaceCase& c = GetParam();
    CaptureWorker::Pace pace;
    pace.PauseWhenStill = 7;
    pace.PauseUserToMove = 250;
    pace.StillPassesFirst = 3;
    pace.PauseBoardUnseen = 40;
    pace.PauseAfterChange = 11;
    CaptureWorker worker(Params(), Screen, pace);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 1;
    SharedState.Turn = c.Turn;
    if (c.Covered)
        Screen.Paint([](ImageBuffer& s) { s.FillRect(100, 50, 400, 400, 0x808080); });
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(worker.PauseAfter(CaptureWorker::Pass::Published), 11);
    CaptureWorker::Pass pass = CaptureWorker::Pass::Published;
    for (int i = 0; i < c.StillPasses; ++i)
        pass = worker.RunPass();
    ASSERT_EQ(pass, CaptureWorker::Pass::Unchanged);
    EXPECT_EQ(worker.PauseAfter(pass), c.Pause);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, CaptureWorkerPaceTest,
    ::testing::Values(PaceCase{"OpponentToMove", kTurnOpponent, 10, false, 7},
                      PaceCase{"NobodyKnown", kTurnUnknown, 10, false, 7},
                      PaceCase{"UserToMoveJustAfterAChange", kTurnUser, 2, false, 7},
                      PaceCase{"UserToMoveStill", kTurnUser, 3, false, 250},
                      PaceCase{"UserToMoveLongStill", kTurnUser, 50, false, 250},
                      PaceCase{"BoardCovered", kTurnUser, 10, true, 40},
                      PaceCase{"BoardCoveredOpponentToMove", kTurnOpponent, 10, true, 40}),
    [](const ::testing::TestParamInfo<PaceCase>& p) { return std::string(p.param.Name); });

TEST_F(CaptureWorkerTest, PlainPaceCopiesEverythingEveryPass) {
    CaptureWorker::Pace pace;
    pace.FullEveryPass = true;
    pace.PauseWhenStill = 10;
    CaptureWorker worker(Params(), Screen, pace);
    EXPECT_EQ(Screen.SurfacesMade, 1);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 0;
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Screen.Copies, 2);
    EXPECT_EQ(Published().SettledCount, 1u);
}

struct GateCase {
    const char* Name;
    bool Analysis;
    int Side;
    CaptureWorker::Pass Expected;
    int Pause;
};

class CaptureWorkerGateTest : public CaptureWorkerTest,
                              public ::testing::WithParamInterface<GateCase> {};

TEST_P(CaptureWorkerGateTest, CapturesOnlyWithAnalysisAndASide) {
    const GateCase& c = GetParam();
    CaptureWorker worker(Params(), Screen);
    SharedState.MoveAnalysisEnabled = c.Analysis;
    SharedState.PlayerSide = c.Side;
    const CaptureWorker::Pass pass = worker.RunPass();
    EXPECT_EQ(pass, c.Expected);
    EXPECT_EQ(worker.PauseAfter(pass), c.Pause);
    const bool captured = c.Expected == CaptureWorker::Pass::Published;
    EXPECT_EQ(Screen.Copies > 0, captured);
    EXPECT_EQ(Published().Newest.Text, captured ? u"W:e2e4" : u"old");
}

INSTANTIATE_TEST_SUITE_P(
    Gates, CaptureWorkerGateTest,
    ::testing::Values(GateCase{"AnalysisOff", false, 0, CaptureWorker::Pass::AnalysisOff, 500},
                      GateCase{"NoSide", true, -1, CaptureWorker::Pass::NoSide, 10},
                      GateCase{"SideTwo", true, 2, CaptureWorker::Pass::NoSide, 10},
                      GateCase{"White", true, 0, CaptureWorker::Pass::Published, 10}),
    [](const ::testing::TestParamInfo<GateCase>& p) { return std::string(p.param.Name); });

// One pass over the painted board: what it publishes.
struct PassCase {
    const char* Name;
    int Side;
    bool EmptyRectangle; // XMax at XMin
    const char16_t* Result;
    bool Copied; // whether the pass copied anything of the screen
};

class CaptureWorkerPassTest : public CaptureWorkerTest,
                              public ::testing::WithParamInterface<PassCase> {};

TEST_P(CaptureWorkerPassTest, PublishesWhatTheRectangleShows) {
    const PassCase& c = GetParam();
    if (c.EmptyRectangle)
        SharedState.XMax = static_cast<std::int32_t>(SharedState.XMin);
    CaptureWorker worker(Params(), Screen);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = c.Side;
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().Newest.Text, c.Result);
    EXPECT_EQ(Screen.Copies > 0, c.Copied);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, CaptureWorkerPassTest,
    ::testing::Values(
        // The board seen from black: the same squares are d7 and d5.
        PassCase{"ReadsTheSidesNamesFromTheSnapshot", 1, false, u"W:d7d5", true},
        PassCase{"EmptyRectanglePublishesNoMoveWithoutCopying", 0, true, u"-", false}),
    [](const ::testing::TestParamInfo<PassCase>& p) { return std::string(p.param.Name); });

TEST_F(CaptureWorkerTest, FailedCopyPublishesNothingInsteadOfAnOldPicture) {
    CaptureWorker worker(Params(), Screen);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 0;
    ASSERT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    ASSERT_EQ(Published().Newest.Text, u"W:e2e4");
    // The screen changes, but the next copy fails: the surface still holds the old move.
    Screen.Paint([](ImageBuffer& s) { PaintBoard(s, false); });
    SharedState.AnalysisResult.Publish(ScreenReading{{}, u"kept"});
    Screen.FailCopies = true;
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::CaptureFailed);
    EXPECT_EQ(Published().Newest.Text, u"kept");
    Screen.FailCopies = false;
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().Newest.Text, u"-");
}

TEST_F(CaptureWorkerTest, RectangleTallerThanTheSurfaceReadsWhiteBeyondIt) {
    // The surface is as tall as a 300-pixel screen; the 400-pixel board copied into it ends
    // at its 300th row, and the squares below read white: they become candidates, so no move
    // is read instead of a stale one.
    FakeScreen small(ScreenRect{0, 0, 640, 300});
    small.Paint([](ImageBuffer& s) { PaintBoard(s, true); });
    CaptureWorker worker(Params(), small);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 0;
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().Newest.Text, u"-");
}

TEST_F(CaptureWorkerTest, ScreenLeftOfThePrimaryMonitorIsCopiedAtItsCoordinates) {
    FakeScreen wide(ScreenRect{-1920, 0, 3840, 1080});
    wide.Paint([](ImageBuffer& s) {
        ImageBuffer board(640, 480);
        PaintBoard(board, true);
        // The same board, now at screen (-1820, 50): image x = screen x + 1920.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                s.SetPixel(x, y, ImagePixelReader(board.View()).ReadPixel(x, y));
    });
    SharedState.XMin = -1820;
    SharedState.XMax = -1420;
    CaptureWorker worker(Params(), wide);
    SharedState.MoveAnalysisEnabled = true;
    SharedState.PlayerSide = 0;
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Published);
    EXPECT_EQ(Published().Newest.Text, u"W:e2e4");
}

// Named for the ThreadSanitizer run.
class CaptureWorkerConcurrencyTest : public CaptureWorkerTest {
  protected:
    void SetUp() override {
        CaptureWorkerTest::SetUp();
        PlatformSeams seams = InstalledPlatform();
        seams.Capture = &Screen;
        InstallPlatform(seams);
    }
    // Waits (bounded) until the published result is `expected`.
    bool WaitForResult(const std::u16string& expected) {
        for (int i = 0; i < 400; ++i) {
            {
                CSingleLock lock(*Lock);
                if (Published().Newest.Text == expected)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
};

TEST_F(CaptureWorkerConcurrencyTest, ThreadPublishesFollowsTheScreenAndStopsWhenReleased) {
    auto worker = RunCaptureWorker(Params());
    {
        CSingleLock lock(*Lock);
        SharedState.MoveAnalysisEnabled = true;
    }
    SharedState.PlayerSide = 0;
    EXPECT_TRUE(WaitForResult(u"W:e2e4"));
    Screen.Paint([](ImageBuffer& s) { PaintBoard(s, false); });
    EXPECT_TRUE(WaitForResult(u"-"));
    // Released while passes run: the thread is joined, after which nothing copies.
    worker.reset();
    const int copies = Screen.Copies;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Screen.Copies, copies);
}

std::vector<std::string> HandedOver() {
    return FakeEboardLibrary::Current().Moves();
}

// The whole road inside the program: the dialog starts the real worker thread; closing and
// destroying the dialog while passes run stops it before the dialog (and its share of
// StateLock) is gone. Named for the ThreadSanitizer run.
class DialogWorkerConcurrencyTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        SetCaptureWorkerStart({}); // the real thread
        Screen.Paint([](ImageBuffer& s) { PaintBoard(s, true); });
    }
};

TEST_F(DialogWorkerConcurrencyTest, TickTakesInTheWorkersResultAndCloseStopsTheWorker) {
    HeadlessWindow& w = Start();
    SharedState.XMin = 100;
    SharedState.YMin = 50;
    SharedState.XMax = 500;
    SharedState.YMax = 450;
    Dialog->DlgColor1 = kLight;
    Dialog->DlgColor2 = kDark;
    ASSERT_TRUE(w.Click(IDC_MOVE_ANALYSIS));
    SharedState.PlayerSide = 0;
    bool seen = false; // the first road: the result reaches AnalysisResult
    for (int i = 0; i < 400 && !seen; ++i) {
        w.FireTimer(kTickTimerId);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        CSingleLock lock(*Dialog->StateLock);
        seen = SharedState.AnalysisResult.Read().Newest.Text == u"W:e2e4";
    }
    EXPECT_TRUE(seen);
    // Black's reply e7-e5 on the screen, settled by the worker, crosses on the worker's
    // wake-up message without waiting for the tick's two samples.
    FakeEboardLibrary::Current().Reset();
    FakeEboardLibrary::InstallInSharedState();
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
    Screen.Paint([](ImageBuffer& s) {
        PaintBoard(s, false);
        s.FillRect(100 + 4 * 50, 50 + 1 * 50, 50, 50, kTint);
        s.FillRect(100 + 4 * 50, 50 + 3 * 50, 50, 50, kTint);
        s.FillRect(100 + 4 * 50 + 10, 50 + 3 * 50 + 10, 30, 30, 0x000000);
    });
    SharedState.PlayerSide = -1;
    w.FireTimer(kTickTimerId); // the position has come: "Play White" is enabled
    ASSERT_TRUE(w.Click(IDC_PLAY_WHITE));
    w.FireTimer(kTickTimerId);      // the side reaches the dialog's options
    EXPECT_EQ(w.Timers.size(), 1u); // the tick's timer alone: nothing polls for the worker
    for (int i = 0; i < 400 && HandedOver().empty(); ++i) {
        w.DeliverPosted();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(HandedOver(), std::vector<std::string>{"Black e5"});
    EXPECT_EQ(w.TextOf(IDC_ANALYSIS_TEXT), u"B:e7e5");

    // Closed while the worker captures every 10 ms.
    w.Close();
    Dialog.reset();
    const int copies = Screen.Copies;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Screen.Copies, copies);
}

} // namespace
} // namespace quorvel::test

// Following the board: a replayed move is never clicked where the board no longer is; the
// move is kept, the board is looked for and, found once, taken for the session, and the kept
// move replayed on it if it is recent enough; the status line says what happened; road 2
// hands nothing over while the board is away; the capture worker notices a board gone for a
// second.
#include "DialogTestFixture.h"
#include "FakeEboardLibrary.h"

#include "board/BoardWatch.h"
#include "board/SquareInput.h"
#include "eboard/MoveReplay.h"
#include "eboard/OpponentDispatch.h"
#include "eboard/PositionIntake.h"
#include "recognition/CaptureWorker.h"
#include "ui/FollowBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel::test {
namespace {

constexpr std::uint32_t kLight = 0x00B5D9F0;
constexpr std::uint32_t kDark = 0x00638AB5;
constexpr std::uint32_t kPage = 0x00404040;
constexpr std::int32_t kSize = 480;
constexpr std::int32_t kX = 300;
constexpr std::int32_t kY = 200;

// A board as a site draws it, pieces on the outer ranks, at (x, y) of the screen.
void DrawBoard(ImageBuffer& image, std::int32_t x, std::int32_t y, std::int32_t size = kSize,
               std::uint32_t light = kLight, std::uint32_t dark = kDark) {
    const std::int32_t s = size / 8;
    for (std::int32_t row = 0; row < 8; ++row) {
        for (std::int32_t col = 0; col < 8; ++col) {
            image.FillRect(x + col * s, y + row * s, s, s, (row + col) % 2 == 0 ? light : dark);
            if (row < 2 || row > 5)
                image.FillRect(x + col * s + s / 4, y + row * s + s / 8, s / 2, s - s / 4,
                               row < 2 ? 0x00202020 : 0x00F0F0F0);
        }
    }
}

class FollowBoardTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Failures go to standard output: not captured here.
        ::testing::internal::GetCapturedStdout();
        SetWatchClock([this] { return Now; });
        PaintPage([](ImageBuffer& s) { DrawBoard(s, kX, kY); });
        Start();
        SharedState.XMin = kX;
        SharedState.YMin = kY;
        SharedState.XMax = kX + kSize;
        SharedState.YMax = kY + kSize;
        SharedState.Color1 = kLight;
        SharedState.Color2 = kDark;
        // The tick publishes the dialog's colours.
        Dialog->DlgColor1 = kLight;
        Dialog->DlgColor2 = kDark;
        StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
        ASSERT_TRUE(Window->Click(IDC_PLAY_WHITE));
        Tick();
    }
    void TearDown() override {
        SetWatchClock({});
        ::testing::internal::CaptureStdout();
        DialogTest::TearDown();
    }
    template <class Paint> void PaintPage(Paint paint) {
        Screen.Paint([&](ImageBuffer& s) {
            s.FillRect(0, 0, s.Width(), s.Height(), kPage);
            paint(s);
        });
    }
    void Tick() { ASSERT_TRUE(Window->FireTimer(kTickTimerId)); }
    // Ticks until the next search has run.
    void TicksUntilSearched() {
        for (int i = 0; i < kFollowSearchTicks; ++i)
            Tick();
    }
    // The pixels where button presses went down.
    std::vector<std::pair<int, int>> Presses() const {
        std::vector<std::pair<int, int>> at;
        for (const RecordedInput& e : Sink.Events())
            if (e.Type == RecordedInput::Down)
                at.emplace_back(Denormalise(e.A, 1920), Denormalise(e.B, 1080));
        return at;
    }
    // The centre of a square (file 1 = a, rank 1) of the board drawn at (x, y), white below.
    static std::pair<int, int> Centre(int file, int rank, int x = kX, int y = kY) {
        const int s = kSize / 8;
        return {x + (file - 1) * s + s / 2, y + (8 - rank) * s + s / 2};
    }
    // The user's e4, clicked while the board is where it was set: the rectangle is trusted.
    void FirstMoveLands() {
        WhiteMoveCallback("Pe2-e4");
        ASSERT_EQ(Presses().size(), 2u);
        Sink.Clear();
    }

    WatchClock::time_point Now = WatchClock::time_point{} + std::chrono::hours(1);
};

TEST_F(FollowBoardTest, MoveForABoardThatLeftMakesNoInputAndIsKept) {
    FirstMoveLands();
    // The page scrolls by 40 px.
    PaintPage([](ImageBuffer& s) { DrawBoard(s, kX, kY - 40); });
    WhiteMoveCallback("Pd2-d4");
    EXPECT_TRUE(Sink.Events().empty());
    EXPECT_TRUE(BoardLost());
    EXPECT_EQ(SharedState.DgtMoveText.Get(), u"d2-d4");
    const std::optional<KeptMove> kept = TakeKeptMove();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Text, "Pd2-d4");
}

TEST_F(FollowBoardTest, BoardNeverSeenAtItsRectangleIsClickedAsSet) {
    // A theme the watch cannot read: it cannot tell the board gone, so it clicks as before.
    SharedState.Color1 = 0x00FFFFFF;
    SharedState.Color2 = 0x00000000;
    Dialog->DlgColor1 = 0x00FFFFFF;
    Dialog->DlgColor2 = 0x00000000;
    WhiteMoveCallback("Pe2-e4");
    EXPECT_EQ(Presses().size(), 2u);
    EXPECT_FALSE(BoardLost());
}

struct KeptCase {
    const char* Name;
    int AgeMs;
    bool Replayed;
};

class FollowBoardKeptTest : public FollowBoardTest,
                            public ::testing::WithParamInterface<KeptCase> {};

TEST_P(FollowBoardKeptTest, BoardFoundAgainTakesTheRectangleAndTheKeptMoveByAge) {
    FirstMoveLands();
    PaintPage([](ImageBuffer& s) { DrawBoard(s, kX + 100, kY - 40); });
    WhiteMoveCallback("Pd2-d4");
    ASSERT_TRUE(BoardLost());
    Now += std::chrono::milliseconds(GetParam().AgeMs);
    Tick();

    EXPECT_FALSE(BoardLost());
    EXPECT_EQ(SharedState.XMin, kX + 100);
    EXPECT_EQ(SharedState.YMin, kY - 40);
    EXPECT_EQ(SharedState.XMax, kX + 100 + kSize);
    EXPECT_EQ(SharedState.YMax, kY - 40 + kSize);
    EXPECT_EQ(Window->TextOf(IDC_XMIN), u"400");
    if (GetParam().Replayed) {
        EXPECT_EQ(Presses(), (std::vector<std::pair<int, int>>{Centre(4, 2, kX + 100, kY - 40),
                                                               Centre(4, 4, kX + 100, kY - 40)}));
        EXPECT_EQ(Window->TextOf(IDC_STATUS), u"Board moved to 400, 160 (480 x 480).");
    } else {
        EXPECT_TRUE(Sink.Events().empty());
        EXPECT_EQ(Window->TextOf(IDC_STATUS), u"The board was away: make d2-d4 by hand.");
    }
    EXPECT_FALSE(TakeKeptMove());
    // Not saved: the preset keeps the rectangle it had.
    EXPECT_NE(StoredInt(u"Preset0.XMin"), std::optional<std::int32_t>(kX + 100));
}

INSTANTIATE_TEST_SUITE_P(Ages, FollowBoardKeptTest,
                         ::testing::Values(KeptCase{"Recent", 2900, true},
                                           KeptCase{"TooOld", 3100, false}),
                         [](const auto& p) { return std::string(p.param.Name); });

// The notice of a move dropped asks the player to act: it stays past the five seconds of a
// note, until the next move crosses or a button is pressed.
struct HeldCase {
    const char* Name;
    bool ByMove; // the user's next move crosses (else a check box is clicked)
};

class FollowBoardHeldTest : public FollowBoardTest,
                            public ::testing::WithParamInterface<HeldCase> {};

TEST_P(FollowBoardHeldTest, DroppedMovesNoticeStaysUntilTheNextMoveOrAButton) {
    FirstMoveLands();
    PaintPage([](ImageBuffer& s) { DrawBoard(s, kX + 100, kY - 40); });
    WhiteMoveCallback("Pd2-d4");
    ASSERT_TRUE(BoardLost());
    Now += std::chrono::milliseconds(3100);
    Tick();
    const std::u16string dropped = u"The board was away: make d2-d4 by hand.";
    ASSERT_EQ(Window->TextOf(IDC_STATUS), dropped);
    for (int i = 0; i < 2 * kStatusNoteTicks; ++i)
        Tick();
    EXPECT_EQ(Window->TextOf(IDC_STATUS), dropped);

    Sink.Clear();
    if (GetParam().ByMove) {
        StableBoardCallback("rnbqkbnr/pppppppp/8/8/3PP3/8/PPP2PPP/RNBQKBNR");
        WhiteMoveCallback("Ng1-f3");
        EXPECT_EQ(Presses(), (std::vector<std::pair<int, int>>{Centre(7, 1, kX + 100, kY - 40),
                                                               Centre(6, 3, kX + 100, kY - 40)}));
    } else {
        ASSERT_TRUE(Window->Click(IDC_DRAG_AND_DROP));
    }
    Tick();
    EXPECT_EQ(Window->TextOf(IDC_STATUS), u"You are playing WHITE.");
}

INSTANTIATE_TEST_SUITE_P(Ends, FollowBoardHeldTest,
                         ::testing::Values(HeldCase{"NextMove", true}, HeldCase{"Button", false}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(FollowBoardTest, NoBoardOrTwoClickNothingAndSaySo) {
    FirstMoveLands();
    PaintPage([](ImageBuffer&) {}); // the tab switched: no board at all
    WhiteMoveCallback("Pd2-d4");
    ASSERT_TRUE(BoardLost());
    Tick();
    EXPECT_EQ(Window->TextOf(IDC_STATUS), kBoardNotVisibleText);
    Tick(); // between searches the line stays
    EXPECT_EQ(Window->TextOf(IDC_STATUS), kBoardNotVisibleText);

    PaintPage([](ImageBuffer& s) {
        DrawBoard(s, 700, 50);
        DrawBoard(s, 1400, 550);
    });
    TicksUntilSearched();
    EXPECT_EQ(Window->TextOf(IDC_STATUS), kTwoBoardsText);
    EXPECT_TRUE(BoardLost());
    EXPECT_TRUE(Sink.Events().empty());
    EXPECT_EQ(SharedState.XMin, kX);

    // A board of another theme alone is not this one either.
    PaintPage([](ImageBuffer& s) { DrawBoard(s, 600, 100, kSize, 0x00D2EEEE, 0x00569676); });
    TicksUntilSearched();
    EXPECT_EQ(Window->TextOf(IDC_STATUS), kBoardNotVisibleText);
    EXPECT_TRUE(Sink.Events().empty());
}

TEST_F(FollowBoardTest, NothingIsHandedOverWhileTheBoardIsAway) {
    FakeEboardLibrary::Current().Reset();
    FakeEboardLibrary::InstallInSharedState();
    FirstMoveLands();
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
    PaintPage([](ImageBuffer&) {});
    WhiteMoveCallback("Pd2-d4");
    ASSERT_TRUE(BoardLost());
    std::u16string box;
    DispatchMemory memory;
    EXPECT_EQ(
        DispatchSettledMove(ScreenReading{LitSquaresOfResult(u"B:e7e5"), u"B:e7e5"}, box, memory)
            .Outcome,
        DispatchOutcome::Nothing);
    EXPECT_TRUE(FakeEboardLibrary::Current().Moves().empty());
    // Found again: the same reading is a move once more.
    BoardFoundAt(CurrentWatchedBoard());
    EXPECT_EQ(
        DispatchSettledMove(ScreenReading{LitSquaresOfResult(u"B:e7e5"), u"B:e7e5"}, box, memory)
            .Outcome,
        DispatchOutcome::HandedOver);
    EXPECT_EQ(FakeEboardLibrary::Current().Moves().size(), 1u);
}

// The capture worker over the same screen: a board covered for a second is gone; shown
// again, it is back.
TEST_F(FollowBoardTest, WorkerMarksTheBoardGoneAfterASecondWithoutIt) {
    CaptureWorker worker(std::make_unique<CaptureParams>(MakeCaptureParams(Dialog->StateLock)),
                         Screen);
    SharedState.MoveAnalysisEnabled = true;
    worker.RunPass(); // the board seen: trusted
    PaintPage([](ImageBuffer& s) {
        DrawBoard(s, kX, kY);
        s.FillRect(kX, kY, kSize / 2, kSize, 0x00F8F8F8); // a window over its left half
    });
    worker.RunPass();
    // Not gone yet, but what the rectangle shows is no board: nothing is read as a move.
    EXPECT_FALSE(BoardLost());
    EXPECT_TRUE(BoardAway());
    std::u16string box;
    DispatchMemory memory;
    EXPECT_EQ(
        DispatchSettledMove(ScreenReading{LitSquaresOfResult(u"B:e7e5"), u"B:e7e5"}, box, memory)
            .Outcome,
        DispatchOutcome::Nothing);
    Now += std::chrono::milliseconds(900);
    worker.RunPass();
    EXPECT_FALSE(BoardLost());
    Now += std::chrono::milliseconds(200);
    EXPECT_EQ(worker.RunPass(), CaptureWorker::Pass::Unchanged); // the cover stays put
    EXPECT_TRUE(BoardLost());

    PaintPage([](ImageBuffer& s) { DrawBoard(s, kX, kY); });
    worker.RunPass();
    EXPECT_FALSE(BoardLost());
    EXPECT_FALSE(BoardAway());
}

} // namespace
} // namespace quorvel::test

// The board watch's verdict before a replayed move's first input, by how the rectangle came
// ("Find", "Set", the follow search, a preset never seen, none at all, one off the screen or
// too small for a board) and whether the board is there when the move comes: a board just
// seen is trusted and looked at, a board never seen is looked at once, and a rectangle that
// cannot hold a board is never clicked; the status line says what happened.
#include "DialogTestFixture.h"

#include "board/BoardWatch.h"
#include "eboard/MoveReplay.h"
#include "eboard/PositionIntake.h"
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

void DrawBoard(ImageBuffer& image, std::int32_t x, std::int32_t y, std::uint32_t light = kLight,
               std::uint32_t dark = kDark) {
    const std::int32_t s = kSize / 8;
    for (std::int32_t row = 0; row < 8; ++row) {
        for (std::int32_t col = 0; col < 8; ++col) {
            image.FillRect(x + col * s, y + row * s, s, s, (row + col) % 2 == 0 ? light : dark);
            if (row < 2 || row > 5)
                image.FillRect(x + col * s + s / 4, y + row * s + s / 8, s / 2, s - s / 4,
                               row < 2 ? 0x00202020 : 0x00F0F0F0);
        }
    }
}

enum class Came { Found, Set, Followed, Preset, PresetOtherColours, Empty, OffScreen, TooSmall };

struct VerdictCase {
    const char* Name;
    Came How;
    bool BoardThere; // the board shows at the rectangle when the move comes (else it scrolled)
    int Presses;     // button presses made for e2-e4
    const char16_t* Status;
    bool OtherTheme = false; // a board of another look shows there instead (another tab)
};

class BoardVerdictTest : public DialogTest, public ::testing::WithParamInterface<VerdictCase> {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        ::testing::internal::GetCapturedStdout();
        SetWatchClock([this] { return Now; });
    }
    void TearDown() override {
        SetWatchClock({});
        ::testing::internal::CaptureStdout();
        DialogTest::TearDown();
    }
    void PaintPage(bool board, std::int32_t x = kX, std::int32_t y = kY, bool other = false) {
        Screen.Paint([&](ImageBuffer& s) {
            s.FillRect(0, 0, s.Width(), s.Height(), kPage);
            if (board && other)
                DrawBoard(s, x, y, 0x00D2EEEE, 0x00569676);
            else if (board)
                DrawBoard(s, x, y);
        });
    }
    void Preset(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                std::uint32_t light = kLight, std::uint32_t dark = kDark) {
        PutInt(u"Preset0.XMin", x);
        PutInt(u"Preset0.YMin", y);
        PutInt(u"Preset0.XMax", x + w);
        PutInt(u"Preset0.YMax", y + h);
        PutInt(u"Preset0.Color1", static_cast<std::int32_t>(light));
        PutInt(u"Preset0.Color2", static_cast<std::int32_t>(dark));
    }
    void Tick() { ASSERT_TRUE(Window->FireTimer(kTickTimerId)); }
    int Presses() const {
        int n = 0;
        for (const RecordedInput& e : Sink.Events())
            n += e.Type == RecordedInput::Down ? 1 : 0;
        return n;
    }

    WatchClock::time_point Now = WatchClock::time_point{} + std::chrono::hours(1);
};

TEST_P(BoardVerdictTest, FirstMoveIsClickedOnlyOnABoardThere) {
    const VerdictCase& c = GetParam();
    PaintPage(true);
    switch (c.How) {
    case Came::Preset:
    case Came::Set:
        Preset(kX, kY, kSize, kSize);
        break;
    case Came::Followed:
        // Saved where the board was before the page scrolled by 60 px.
        Preset(kX, kY + 60, kSize, kSize);
        break;
    case Came::PresetOtherColours:
        Preset(kX, kY, kSize, kSize, 0x00FFFFFF, 0x00000000);
        break;
    case Came::OffScreen:
        Preset(2000, kY, kSize, kSize);
        break;
    case Came::TooSmall:
        Preset(kX, kY, 56, 56);
        break;
    case Came::Found:
    case Came::Empty:
        break;
    }
    HeadlessWindow& w = Start();
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    Tick();
    if (c.How == Came::Found) {
        ASSERT_TRUE(w.Click(IDC_FIND));
    }
    if (c.How == Came::Set) {
        // Corners clicked a few pixels inside the board: the refinement finds its edges.
        WriteBoardRect([] {
            SharedState.XMin = kX + 3;
            SharedState.YMin = kY + 4;
            SharedState.XMax = kX + kSize - 2;
            SharedState.YMax = kY + kSize - 3;
        });
        SharedState.CalibrationState = CalibrationStep::BottomRightTaken;
        Tick();
        ASSERT_EQ(SharedState.XMin, kX);
        ASSERT_EQ(SharedState.YMax, kY + kSize);
    }
    ASSERT_TRUE(w.Click(IDC_PLAY_WHITE)); // a side may be chosen whatever the board
    Tick();
    if (c.How == Came::Followed) {
        // The first move finds no board at the saved place; the search finds it 60 px up and
        // takes the rectangle, and the move kept meanwhile lands there.
        WhiteMoveCallback("Pe2-e4");
        ASSERT_EQ(Presses(), 0);
        ASSERT_TRUE(BoardLost());
        Tick();
        ASSERT_EQ(SharedState.YMin, kY);
        ASSERT_EQ(Presses(), 2);
        Sink.Clear();
        Tick(); // found: the next loss is searched for at once
        StableBoardCallback("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
    }
    // The page scrolls by 40 px, or stays.
    PaintPage(true, kX, c.BoardThere ? kY : kY - 40, c.OtherTheme);
    const char* move = c.How == Came::Followed ? "Pd2-d4" : "Pe2-e4";
    WhiteMoveCallback(move);
    EXPECT_EQ(Presses(), c.Presses);
    EXPECT_EQ(SharedState.DgtMoveText.Get(), c.How == Came::Followed ? u"d2-d4" : u"e2-e4");
    const bool usable = c.How != Came::Empty && c.How != Came::OffScreen && c.How != Came::TooSmall;
    // A move not clicked on a rectangle that could hold a board is kept for the board found
    // again; with no board known there is nothing to keep it for.
    EXPECT_EQ(BoardLost(), usable && c.Presses == 0);
    if (usable && c.Presses == 0) {
        const std::optional<KeptMove> kept = TakeKeptMove();
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->Text, move);
        KeepMove(*kept);
    }
    // A few ticks: the search finds the board 40 px up, too late for the move (four seconds).
    Now += std::chrono::seconds(4);
    Tick();
    if (c.Status != nullptr) {
        EXPECT_EQ(w.TextOf(IDC_STATUS), c.Status);
    }
}

constexpr char16_t kPlaying[] = u"You are playing WHITE.";
constexpr char16_t kDropped[] = u"The board was away: make e2-e4 by hand.";
constexpr char16_t kDroppedD4[] = u"The board was away: make d2-d4 by hand.";

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardVerdictTest,
    ::testing::Values(
        VerdictCase{"FoundThere", Came::Found, true, 2, nullptr},
        VerdictCase{"FoundAway", Came::Found, false, 0, kDropped},
        // Seen by "Find" in its look: another board in the same place is not it.
        VerdictCase{"FoundOtherTheme", Came::Found, true, 0, kBoardNotVisibleText, true},
        VerdictCase{"SetThere", Came::Set, true, 2, nullptr},
        VerdictCase{"SetAway", Came::Set, false, 0, kDropped},
        VerdictCase{"FollowedThere", Came::Followed, true, 2, nullptr},
        VerdictCase{"FollowedAway", Came::Followed, false, 0, kDroppedD4},
        VerdictCase{"PresetNeverSeenThere", Came::Preset, true, 2, kPlaying},
        VerdictCase{"PresetNeverSeenAway", Came::Preset, false, 0, kDropped},
        // Colours the rows do not show: the finder's look tells a board from none.
        VerdictCase{"PresetOtherColoursThere", Came::PresetOtherColours, true, 2, kPlaying},
        VerdictCase{"PresetOtherColoursAway", Came::PresetOtherColours, false, 0,
                    kBoardNotVisibleText},
        VerdictCase{"EmptyBoardThere", Came::Empty, true, 0, kNoBoardKnownText},
        VerdictCase{"OffScreen", Came::OffScreen, true, 0, kNoBoardKnownText},
        VerdictCase{"TooSmall", Came::TooSmall, true, 0, kNoBoardKnownText}),
    [](const auto& p) { return std::string(p.param.Name); });

// The whole rectangle is looked at once: the moves after it go by that verdict, with no
// copy of the board each (a library calling back every millisecond would pay for each).
TEST_F(BoardVerdictTest, ARectangleIsLookedAtOnce) {
    PaintPage(true, kX, kY - 40);
    Preset(kX, kY, kSize, kSize);
    HeadlessWindow& w = Start();
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    Tick();
    ASSERT_TRUE(w.Click(IDC_PLAY_WHITE));
    WhiteMoveCallback("Pe2-e4");
    ASSERT_TRUE(BoardLost());
    const int surfaces = Screen.SurfacesMade.load();
    const int copies = Screen.Copies.load();
    for (const char* move : {"Pd2-d4", "Pg1-f3", "Pc2-c4"})
        WhiteMoveCallback(move);
    EXPECT_EQ(Presses(), 0);
    EXPECT_TRUE(BoardLost());
    EXPECT_EQ(Screen.SurfacesMade.load(), surfaces);
    // Only the sixteen rows of each move.
    EXPECT_EQ(Screen.Copies.load() - copies, 3 * 16);
}

// The rule itself, at its edges: eight pixels a square each way, wholly on the screen.
TEST(UsableBoardRectTest, EightPixelsASquareWhollyOnTheScreen) {
    struct Row {
        WatchedBoard Board;
        bool Usable;
    };
    const Row rows[] = {
        {{0, 0, 0, 0}, false},
        {{100, 100, 164, 164}, true},
        {{100, 100, 163, 164}, false},
        {{100, 100, 164, 163}, false},
        {{200, 100, 100, 500}, false}, // edges crossed
        {{0, 0, 1920, 1080}, true},
        {{-1, 0, 500, 500}, false},
        {{1500, 600, 1921, 1000}, false},
        {{1500, 600, 1900, 1081}, false},
        {{-2147483647, 0, 2147483647, 1000}, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(UsableBoardRect(r.Board, 0, 0, 1920, 1080), r.Usable)
            << r.Board.XMin << "," << r.Board.YMin << " " << r.Board.XMax << "," << r.Board.YMax;
    }
    // A screen left of and above the primary monitor, and one not measured yet.
    EXPECT_TRUE(UsableBoardRect({-1200, -300, -700, 200}, -1280, -400, 3200, 1480));
    EXPECT_FALSE(UsableBoardRect({100, 100, 580, 580}, 0, 0, 0, 0));
}

// A textured board whose colours its rows do not show and whose picture the finder does not
// know (a sheen, a hatch): clicked as set while the worker reads it as it learned it, not once
// its read is far off the look, and never for a flat look.
class LookedBoardVerdictTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        ResetBoardWatch();
        // A grained picture the size of a board with no square edges: no board to the finder.
        Screen.Paint([](ImageBuffer& s) {
            s.FillRect(0, 0, s.Width(), s.Height(), kPage);
            for (std::int32_t y = kY; y < kY + kSize; ++y)
                for (std::int32_t x = kX; x < kX + kSize; ++x)
                    s.SetPixel(x, y,
                               0x00808080 + static_cast<std::uint32_t>((x * 7 + y * 13) % 23));
        });
        WriteBoardRect([] {
            SharedState.XMin = kX;
            SharedState.YMin = kY;
            SharedState.XMax = kX + kSize;
            SharedState.YMax = kY + kSize;
            SharedState.Color1 = kLight;
            SharedState.Color2 = kDark;
        });
    }
    void TearDown() override {
        ResetBoardWatch();
        DialogTest::TearDown();
    }
};

TEST_F(LookedBoardVerdictTest, ClickedWhileTheWorkerReadsItAsLearned) {
    const WatchedBoard board = CurrentWatchedBoard();
    struct Step {
        const char* Name;
        bool Noted, Textured, AsLearned;
        bool Shown;
    };
    const Step steps[] = {
        {"no look yet: the finder decides", false, false, false, false},
        {"read as learned", true, true, true, true},
        {"far off its look", true, true, false, false},
        {"as learned again", true, true, true, true},
        {"a flat look goes by its colours", true, false, true, false},
    };
    for (const Step& step : steps) {
        if (step.Noted)
            NoteLookedBoard(board, step.Textured, step.AsLearned);
        EXPECT_EQ(BoardShownBeforeInput(), step.Shown) << step.Name;
        EXPECT_EQ(BoardLost(), !step.Shown) << step.Name;
    }
    // A look of another rectangle says nothing about this one.
    NoteLookedBoard(WatchedBoard{kX + 40, kY, kX + kSize + 40, kY + kSize, kLight, kDark}, true,
                    true);
    EXPECT_FALSE(BoardShownBeforeInput());
}

} // namespace
} // namespace quorvel::test

// A new game starts clean: "Stop", a side chosen and the e-board reporting the starting
// position each end the last game's memory, so nothing of one game holds back or repeats
// a move of the next.
#include "DialogTestFixture.h"
#include "FakeEboardLibrary.h"
#include "eboard/MoveReplay.h"
#include "eboard/NewGame.h"
#include "eboard/PositionIntake.h"

namespace quorvel::test {
namespace {

// The moves handed over.
std::vector<std::string> Played() {
    return FakeEboardLibrary::Current().Moves();
}

constexpr const char* kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";
constexpr const char* kAfterNf3 = "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R";

class NewGameTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        FakeEboardLibrary::Current().Reset();
        Start();
        FakeEboardLibrary::InstallInSharedState();
        ASSERT_TRUE(Window->Click(IDC_MOVE_ANALYSIS));
        StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    }
    void Tick() { ASSERT_TRUE(Window->FireTimer(kTickTimerId)); }
    void ChooseSide(int button) {
        Tick(); // the e-board has reported: the side buttons are enabled
        ASSERT_TRUE(Window->Click(button));
    }
    // The screen shows `result` for two ticks.
    void Shows(const std::u16string& result) {
        SharedState.AnalysisResult.Publish(ScreenReading{LitSquaresOfResult(result), result});
        Tick();
        Tick();
    }
    // The e-board's squares set without a report (a report of the starting position would
    // start a new game by itself).
    void Squares(std::string_view placement) {
        SharedState.BoardSquares.Change([placement](SharedPosition::Squares& squares) {
            for (std::size_t i = 0; i < 64; ++i)
                squares[i] = placement[i];
        });
    }
};

enum class Trigger { Stop, SideChosen, StartingPosition };

class NewGameTriggerTest : public NewGameTest, public ::testing::WithParamInterface<Trigger> {
  protected:
    // A new game, which the user plays as black; the e-board keeps its last position unless
    // the trigger is the report of the starting position.
    void NewGameAsBlack() {
        switch (GetParam()) {
        case Trigger::Stop:
            ASSERT_TRUE(Window->IsEnabled(IDC_STOP));
            ASSERT_TRUE(Window->Click(IDC_STOP));
            SharedState.PlayerSide = 1;
            break;
        case Trigger::SideChosen:
            SharedState.PlayerSide = -1;
            Tick(); // enables the side buttons
            ASSERT_TRUE(Window->Click(IDC_PLAY_BLACK));
            break;
        case Trigger::StartingPosition:
            SharedState.PlayerSide = 1;
            StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
            break;
        }
    }
};

// The user opened 1.e4 as white; in the next game, as black, the opponent opens 1.e4: it
// is the opponent's move, handed over at once, not the user's remembered one.
TEST_P(NewGameTriggerTest, TheUsersLastMoveOfTheLastGameHoldsNothingBack) {
    ChooseSide(IDC_PLAY_WHITE);
    WhiteMoveCallback("Pe2-e4");
    StableBoardCallback(kAfterE4);
    Shows(u"W:e2e4");
    ASSERT_TRUE(Played().empty());

    NewGameAsBlack();
    Squares(kStartingPlacement);
    Shows(u"-");
    Shows(u"W:e2e4");
    EXPECT_EQ(Played(), (std::vector<std::string>{"White e4"}));
}

// The last game's knight move, handed over and repeated, still lit when the new game
// starts: read against the old position it would pass for the knight going back, against
// the starting position for the new game's first move. Once the new board is shown, the
// same move in the new game is handed over.
TEST_P(NewGameTriggerTest, TheLastHandOverIsNeitherRepeatedNorHeldBack) {
    ChooseSide(IDC_PLAY_BLACK);
    Shows(u"W:g1f3");
    ASSERT_EQ(Played(), (std::vector<std::string>{"White Nf3"}));
    StableBoardCallback(kAfterNf3);

    NewGameAsBlack();
    Shows(u"W:g1f3");
    EXPECT_EQ(Played().size(), 1u);

    Squares(kStartingPlacement);
    Shows(u"-");
    Shows(u"W:g1f3");
    EXPECT_EQ(Played(), (std::vector<std::string>{"White Nf3", "White Nf3"}));
    Shows(u"W:g1f3");
    EXPECT_EQ(Played().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Triggers, NewGameTriggerTest,
                         ::testing::Values(Trigger::Stop, Trigger::SideChosen,
                                           Trigger::StartingPosition),
                         [](const ::testing::TestParamInfo<Trigger>& p) {
                             switch (p.param) {
                             case Trigger::Stop:
                                 return "Stop";
                             case Trigger::SideChosen:
                                 return "SideChosen";
                             default:
                                 return "StartingPosition";
                             }
                         });

TEST_F(NewGameTest, OnlyAReturnToTheStartingPositionStartsANewGame) {
    const std::uint32_t before = SharedState.GameNumber;
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    EXPECT_EQ(SharedState.GameNumber, before);
    StableBoardCallback(kAfterE4);
    EXPECT_EQ(SharedState.GameNumber, before);
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    EXPECT_EQ(SharedState.GameNumber, before + 1);
}

} // namespace
} // namespace quorvel::test

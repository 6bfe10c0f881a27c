// The screen ahead of the e-board: the user moved with the mouse on the site, or the
// e-board's report comes late. What the screen shows on the lit squares (a piece on the
// destination, none on the source) keeps the user's own move from being handed over, and
// a piece going back is handed over once the user has moved in between, however that move
// arrived.
#include "FakeEboardLibrary.h"
#include "TestSupport.h"
#include "eboard/MoveReplay.h"
#include "eboard/OpponentDispatch.h"
#include "eboard/PositionIntake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel::test {
namespace {

// The moves handed over.
std::vector<std::string> Played() {
    return FakeEboardLibrary::Current().Moves();
}

class ScreenAheadTest : public SharedStateTest {
  protected:
    void SetUp() override {
        SharedStateTest::SetUp();
        FakeEboardLibrary::Current().Reset();
        FakeEboardLibrary::InstallInSharedState();
    }
    // The screen shows these lit squares, the ones with a piece marked, for two ticks, with
    // the rules' text the recogniser makes of them: its squares in board order from a8
    // (the marker and the order play no part here), "-" unless exactly two are lit.
    DispatchOutcome Shows(const char16_t* rulesText, std::initializer_list<const char*> lit,
                          std::initializer_list<const char*> withPiece) {
        ScreenSquares squares = LitSquares(lit);
        squares.Occupied = LitSquares(withPiece).Lit;
        const std::vector<ScreenReading> history(2, ScreenReading{squares, rulesText});
        return DispatchOpponentMove(history, AnalysisText, Memory).Outcome;
    }

    std::u16string AnalysisText;
    DispatchMemory Memory;
};

struct AheadCase {
    const char* Name;
    const char* Placement; // the e-board's position
    int Side;
    const char16_t* RulesText; // the recogniser's of the lit squares
    std::vector<const char*> Lit;
    std::vector<const char*> WithPiece;
    DispatchOutcome Outcome;
    const char* Played; // "Black e4", "" for nothing
};

class ScreenAheadCaseTest : public ScreenAheadTest,
                            public ::testing::WithParamInterface<AheadCase> {};

TEST_P(ScreenAheadCaseTest, ReadsTheScreensMoveTheWayItWasMade) {
    const AheadCase& c = GetParam();
    StableBoardCallback(c.Placement);
    SharedState.PlayerSide = c.Side;
    ScreenSquares squares = LitSquares({});
    for (const char* name : c.Lit)
        squares.Lit |= LitSquares({name}).Lit;
    for (const char* name : c.WithPiece)
        squares.Occupied |= LitSquares({name}).Lit;
    const std::vector<ScreenReading> history(2, ScreenReading{squares, c.RulesText});
    EXPECT_EQ(DispatchOpponentMove(history, AnalysisText, Memory).Outcome, c.Outcome);
    EXPECT_EQ(Played(),
              c.Played[0] == 0 ? std::vector<std::string>{} : std::vector<std::string>{c.Played});
}

// Before 2.exd5 of the user (white): the black pawn still on d5 on the e-board.
constexpr const char* kBeforeExd5 = "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR";
// Before Ra7-e7+ of the user (white).
constexpr const char* kBeforeRe7 = "4k3/R7/8/8/8/8/8/4K3";

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenAheadCaseTest,
    ::testing::Values(
        // The user's capture made with the mouse reads on the e-board as black's pawn taking
        // back on e4; the screen shows the piece on d5.
        AheadCase{"UsersCaptureWithTheMouse",
                  kBeforeExd5,
                  0,
                  u"W:d5e4",
                  {"e4", "d5"},
                  {"d5"},
                  DispatchOutcome::UsersOwnMove,
                  ""},
        // The user's rook check with the mouse, the king glowing beside it: on the e-board
        // the king could step to e7, but the screen shows it still on e8.
        AheadCase{"UsersCheckWithTheMouse",
                  kBeforeRe7,
                  0,
                  u"-",
                  {"a7", "e7", "e8"},
                  {"e7", "e8"},
                  DispatchOutcome::Nothing,
                  ""},
        // The opponent's capture on the same squares: the piece shows on e4.
        AheadCase{"OpponentsCapture",
                  kBeforeExd5,
                  0,
                  u"W:d5e4",
                  {"e4", "d5"},
                  {"e4"},
                  DispatchOutcome::HandedOver,
                  "Black e4"},
        // Nothing to go by (a square misread): the position's reading stands.
        AheadCase{"NoPieceSeen",
                  kBeforeExd5,
                  0,
                  u"W:d5e4",
                  {"e4", "d5"},
                  {},
                  DispatchOutcome::HandedOver,
                  "Black e4"}),
    [](const ::testing::TestParamInfo<AheadCase>& p) { return std::string(p.param.Name); });

constexpr const char* kAfterNf3 = "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R";
constexpr const char* kAfterNf3E5 = "rnbqkbnr/pppp1ppp/8/4p3/8/5N2/PPPPPPPP/RNBQKB1R";

// 1.Nf3, handed over and repeated; the user answers 1...e5; the knight goes back to g1.
// However the user's move arrived, the way back is a new move.
TEST_F(ScreenAheadTest, PieceGoingBackAfterAMoveThatCameOnlyAsAPosition) {
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    SharedState.PlayerSide = 1;
    ASSERT_EQ(Shows(u"W:f3g1", {"g1", "f3"}, {"f3"}), DispatchOutcome::HandedOver);
    StableBoardCallback(kAfterNf3);
    StableBoardCallback(kAfterNf3E5); // no move callback
    Shows(u"W:e7e5", {"e7", "e5"}, {"e5"});
    EXPECT_EQ(Shows(u"W:f3g1", {"g1", "f3"}, {"g1"}), DispatchOutcome::HandedOver);
    EXPECT_EQ(Played(), (std::vector<std::string>{"White Nf3", "White Ng1"}));
}

TEST_F(ScreenAheadTest, PieceGoingBackAfterAMoveMadeOnlyOnTheScreen) {
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    SharedState.PlayerSide = 1;
    ASSERT_EQ(Shows(u"W:f3g1", {"g1", "f3"}, {"f3"}), DispatchOutcome::HandedOver);
    StableBoardCallback(kAfterNf3); // the user repeats 1.Nf3, then plays e5 with the mouse
    EXPECT_EQ(Shows(u"W:e7e5", {"e7", "e5"}, {"e5"}), DispatchOutcome::UsersOwnMove);
    EXPECT_EQ(Shows(u"W:f3g1", {"g1", "f3"}, {"g1"}), DispatchOutcome::HandedOver);
    EXPECT_EQ(Played(), (std::vector<std::string>{"White Nf3", "White Ng1"}));
}

// The handed-over knight move still lit, read the other way round while it slides, before
// the user has moved: never a piece going back.
TEST_F(ScreenAheadTest, HandedOverMoveStillShownIsNotRepeated) {
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    SharedState.PlayerSide = 1;
    ASSERT_EQ(Shows(u"W:f3g1", {"g1", "f3"}, {"f3"}), DispatchOutcome::HandedOver);
    StableBoardCallback(kAfterNf3);
    EXPECT_NE(Shows(u"W:f3g1", {"g1", "f3"}, {"g1"}), DispatchOutcome::HandedOver);
    EXPECT_EQ(Played(), (std::vector<std::string>{"White Nf3"}));
}

} // namespace
} // namespace quorvel::test

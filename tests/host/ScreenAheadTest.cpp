// The screen ahead of the e-board: the user moved with the mouse on the site, or the
// e-board's report comes late. What the screen shows on the lit squares (a piece on the
// destination, none on the source) keeps the user's own move from being handed over, and
// a piece going back is handed over once the user has moved in between, however that move
// arrived.
#include "TestSupport.h"
#include "eboard/MoveReplay.h"
#include "eboard/OpponentDispatch.h"
#include "eboard/PositionIntake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel::test {
namespace {

std::vector<std::string>& Played() {
    static std::vector<std::string> moves;
    return moves;
}
int UseSan(unsigned char) {
    return 0;
}
int Play(const char* move) {
    Played().push_back(move);
    return 0;
}
int Clock(const char*, int) {
    return 0;
}

// The rules' text beside the squares: with two lit squares there always is one; its marker
// and order play no part here.
std::u16string RulesText(const ScreenSquares& squares) {
    if (squares.LitCount() != 2)
        return u"-";
    std::u16string text = u"W:";
    for (std::int32_t i = 0; i < 64; ++i)
        if (squares.IsLit(i)) {
            text += static_cast<char16_t>(u'a' + i % 8);
            text += static_cast<char16_t>(u'0' + 8 - i / 8);
        }
    return text;
}

class ScreenAheadTest : public SharedStateTest {
  protected:
    void SetUp() override {
        SharedStateTest::SetUp();
        Played().clear();
        SharedState._DGTDLL_UseSAN = &UseSan;
        SharedState._DGTDLL_PlayWhiteMove = &Play;
        SharedState._DGTDLL_PlayBlackMove = &Play;
        SharedState._DGTDLL_DisplayClockMessage = &Clock;
    }
    // The screen shows these lit squares, the ones with a piece marked, for two ticks.
    DispatchOutcome Shows(std::initializer_list<const char*> lit,
                          std::initializer_list<const char*> withPiece) {
        ScreenSquares squares = LitSquares(lit);
        squares.Occupied = LitSquares(withPiece).Lit;
        const std::vector<ScreenReading> history(2, ScreenReading{squares, RulesText(squares)});
        return DispatchOpponentMove(history, AnalysisText, Memory).Outcome;
    }

    std::u16string AnalysisText;
    DispatchMemory Memory;
};

struct AheadCase {
    const char* Name;
    const char* Placement; // the e-board's position
    int Side;
    std::vector<const char*> Lit;
    std::vector<const char*> WithPiece;
    DispatchOutcome Outcome;
    const char* Played; // "" for nothing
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
    const std::vector<ScreenReading> history(2, ScreenReading{squares, RulesText(squares)});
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
                  {"e4", "d5"},
                  {"d5"},
                  DispatchOutcome::UsersOwnMove,
                  ""},
        // The user's rook check with the mouse, the king glowing beside it: on the e-board
        // the king could step to e7, but the screen shows it still on e8.
        AheadCase{"UsersCheckWithTheMouse",
                  kBeforeRe7,
                  0,
                  {"a7", "e7", "e8"},
                  {"e7", "e8"},
                  DispatchOutcome::Nothing,
                  ""},
        // The opponent's capture on the same squares: the piece shows on e4.
        AheadCase{"OpponentsCapture",
                  kBeforeExd5,
                  0,
                  {"e4", "d5"},
                  {"e4"},
                  DispatchOutcome::HandedOver,
                  "e4"},
        // Nothing to go by (a square misread): the position's reading stands.
        AheadCase{
            "NoPieceSeen", kBeforeExd5, 0, {"e4", "d5"}, {}, DispatchOutcome::HandedOver, "e4"}),
    [](const ::testing::TestParamInfo<AheadCase>& p) { return std::string(p.param.Name); });

constexpr const char* kAfterNf3 = "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R";
constexpr const char* kAfterNf3E5 = "rnbqkbnr/pppp1ppp/8/4p3/8/5N2/PPPPPPPP/RNBQKB1R";

// 1.Nf3, handed over and repeated; the user answers 1...e5; the knight goes back to g1.
// However the user's move arrived, the way back is a new move.
TEST_F(ScreenAheadTest, PieceGoingBackAfterAMoveThatCameOnlyAsAPosition) {
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    SharedState.PlayerSide = 1;
    ASSERT_EQ(Shows({"g1", "f3"}, {"f3"}), DispatchOutcome::HandedOver);
    StableBoardCallback(kAfterNf3);
    StableBoardCallback(kAfterNf3E5); // no move callback
    Shows({"e7", "e5"}, {"e5"});
    EXPECT_EQ(Shows({"g1", "f3"}, {"g1"}), DispatchOutcome::HandedOver);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Nf3", "Ng1"}));
}

TEST_F(ScreenAheadTest, PieceGoingBackAfterAMoveMadeOnlyOnTheScreen) {
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    SharedState.PlayerSide = 1;
    ASSERT_EQ(Shows({"g1", "f3"}, {"f3"}), DispatchOutcome::HandedOver);
    StableBoardCallback(kAfterNf3); // the user repeats 1.Nf3, then plays e5 with the mouse
    EXPECT_EQ(Shows({"e7", "e5"}, {"e5"}), DispatchOutcome::UsersOwnMove);
    EXPECT_EQ(Shows({"g1", "f3"}, {"g1"}), DispatchOutcome::HandedOver);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Nf3", "Ng1"}));
}

// The handed-over knight move still lit, read the other way round while it slides, before
// the user has moved: never a piece going back.
TEST_F(ScreenAheadTest, HandedOverMoveStillShownIsNotRepeated) {
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    SharedState.PlayerSide = 1;
    ASSERT_EQ(Shows({"g1", "f3"}, {"f3"}), DispatchOutcome::HandedOver);
    StableBoardCallback(kAfterNf3);
    EXPECT_NE(Shows({"g1", "f3"}, {"g1"}), DispatchOutcome::HandedOver);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Nf3"}));
}

} // namespace
} // namespace quorvel::test

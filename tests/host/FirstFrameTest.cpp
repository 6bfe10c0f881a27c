// The first-frame hand-over: which captures showing newly lit squares hand the opponent's
// move over at once, which wait for the piece to land, and that none is handed over twice.
#include "FakeEboardLibrary.h"
#include "TestSupport.h"
#include "eboard/FirstFrame.h"
#include "eboard/OpponentDispatch.h"
#include "eboard/MoveReplay.h"
#include "eboard/PositionIntake.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace quorvel::test {
namespace {

using Clock = std::chrono::steady_clock;

// The hand-over's calls, in order.
std::vector<std::string> LibraryCalls() {
    return FakeEboardLibrary::Current().HandOverNames();
}

// The squares named, as bits.
std::uint64_t Bits(const std::vector<const char*>& names) {
    std::uint64_t bits = 0;
    for (const char* name : names)
        bits |= LitSquares({name}).Lit;
    return bits;
}

// The moves the library was given, without the UseSAN calls around them.
std::vector<std::string> Moves() {
    return FakeEboardLibrary::Current().Moves();
}

class FirstFrameTest : public SharedStateTest {
  protected:
    void SetUp() override {
        SharedStateTest::SetUp();
        FakeEboardLibrary::Current().Reset();
        FakeEboardLibrary::InstallInSharedState();
    }
    void Position(const char* placement) { StableBoardCallback(placement); }
    // A capture of the rules' pair in `result`, more lit squares, and the lit squares that
    // show a piece.
    static ScreenSquares Shown(const std::u16string& result,
                               const std::vector<const char*>& alsoLit,
                               const std::vector<const char*>& withPiece) {
        ScreenSquares squares = LitSquaresOfResult(result);
        squares.Lit |= Bits(alsoLit);
        if (squares.Lit != LitSquaresOfResult(result).Lit)
            squares.RulesSource = -1;
        squares.Occupied = Bits(withPiece) & squares.Lit;
        return squares;
    }
    DispatchResult FirstFrame(const std::u16string& result, const ScreenSquares& squares) {
        return DispatchFirstFrame(ScreenReading{squares, result}, AnalysisText, Memory);
    }
    DispatchResult Confirmed(const std::u16string& result, const ScreenSquares& squares) {
        return DispatchSettledMove(ScreenReading{squares, result}, AnalysisText, Memory);
    }

    std::u16string AnalysisText;
    DispatchMemory Memory;
};

struct FirstFrameCase {
    const char* Name;
    const char* Placement; // the e-board's position before the screen's move
    int Side;              // the user's
    const char16_t* Result;
    std::vector<const char*> AlsoLit;
    std::vector<const char*> FirstWithPiece;  // the first frame's occupied squares
    std::vector<const char*> LandedWithPiece; // once the piece has landed
    const char* AtOnce;                       // handed over on the first frame
    const char* Finally;                      // handed over once it landed, in all
    // The user's last move as the e-board reported it ("" none): the opponent is to move.
    const char* UsersLast = "";
};

// "g3f2" as the packed move the e-board's callback leaves.
std::uint32_t Reported(const char* move) {
    const std::string_view squares(move);
    return UserMove::Pack(1, Sq(squares.substr(0, 2)).Index(), Sq(squares.substr(2, 2)).Index());
}

class FirstFrameTableTest : public FirstFrameTest,
                            public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(FirstFrameTableTest, HandsOverAtOnceOnlyWhereOneReadingFits) {
    const FirstFrameCase& c = GetParam();
    Position(c.Placement);
    SharedState.PlayerSide = c.Side;
    if (c.UsersLast[0] != '\0')
        SharedState.LastUserMove = Reported(c.UsersLast);
    const ScreenSquares first = Shown(c.Result, c.AlsoLit, c.FirstWithPiece);
    const DispatchResult atOnce = FirstFrame(c.Result, first);
    const std::vector<std::string> none;
    if (c.AtOnce[0] == '\0') {
        EXPECT_NE(atOnce.Outcome, DispatchOutcome::HandedOver);
        EXPECT_EQ(Moves(), none);
    } else {
        EXPECT_EQ(atOnce.Outcome, DispatchOutcome::HandedOver);
        EXPECT_EQ(Moves(), std::vector<std::string>{c.AtOnce});
        EXPECT_EQ(LibraryCalls(), (std::vector<std::string>{"UseSAN 1", c.AtOnce, "UseSAN 0"}));
    }
    // The piece slides on, then lands; the worker confirms each picture.
    Confirmed(c.Result, first);
    FirstFrame(c.Result, first);
    const ScreenSquares landed = Shown(c.Result, c.AlsoLit, c.LandedWithPiece);
    Confirmed(c.Result, landed);
    Confirmed(c.Result, landed);
    if (c.Finally[0] == '\0')
        EXPECT_EQ(Moves(), none);
    else
        EXPECT_EQ(Moves(), std::vector<std::string>{c.Finally}); // once
}

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
constexpr const char* kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";
constexpr const char* kAfterE4D5 = "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR";
constexpr const char* kItalian = "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R";
constexpr const char* kScotch = "r1bqkbnr/pppp1ppp/2n5/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R";
constexpr const char* kAfterE4D5Nc3 = "rnbqkbnr/ppp1pppp/8/3p4/4P3/2N5/PPPP1PPP/R1BQKBNR";
constexpr const char* kQueenOnG4 = "rnb1kbnr/pppppppp/8/8/6q1/8/PPPPPPPP/RNBQKBNR";
// From the real game of the end-to-end tests: before 23. Nxb6+ and before 25. Qxg8.
constexpr const char* kBeforeNxb6 = "2k3rr/pp1N4/1qnbpn2/3p4/Q2P3p/P1PBB3/3N1pP1/R3R2K";
constexpr const char* kBeforeQxg8 = "Q5rr/1pk5/1pnbpn2/3p4/3P3p/P1PBB3/3N1pP1/R3R2K";

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstFrameTableTest,
    ::testing::Values(
        // Lit squares mid-animation, the piece still on its source, the destination empty.
        FirstFrameCase{"PawnStillOnItsSource",
                       kStart,
                       1,
                       u"W:e2e4",
                       {},
                       {"e2"},
                       {"e4"},
                       "White e4",
                       "White e4"},
        FirstFrameCase{"KnightStillOnItsSource",
                       kStart,
                       1,
                       u"W:g1f3",
                       {},
                       {"g1"},
                       {"f3"},
                       "White Nf3",
                       "White Nf3"},
        FirstFrameCase{"ReadReversedBlackKnight",
                       kAfterE4,
                       0,
                       u"B:f6g8",
                       {},
                       {"g8"},
                       {"f6"},
                       "Black nf6",
                       "Black nf6"},
        FirstFrameCase{
            "PieceHalfway", kStart, 1, u"W:e2e4", {}, {}, {"e4"}, "White e4", "White e4"},
        FirstFrameCase{"CastlingKingAndRookSliding",
                       kItalian,
                       1,
                       u"W:e1h1",
                       {},
                       {"e1", "h1"},
                       {},
                       "White Kg1",
                       "White Kg1"},
        FirstFrameCase{"CastlingKingSquares",
                       kItalian,
                       1,
                       u"W:e1g1",
                       {},
                       {"e1"},
                       {"g1"},
                       "White Kg1",
                       "White Kg1"},
        // A capture the user's piece could not have made the other way round.
        FirstFrameCase{"KnightTakesAPawnThatCannotTakeBack",
                       kScotch,
                       0,
                       u"B:c6d4",
                       {},
                       {"c6", "d4"},
                       {"d4"},
                       "Black nd4",
                       "Black nd4"},
        // Two readings: the user's pawn could have taken on d5 (the screen ahead of the
        // e-board); the occupancy decides once the piece has landed.
        FirstFrameCase{"OpponentsCaptureWaitsForTheLanding",
                       kAfterE4D5,
                       0,
                       u"B:d5e4",
                       {},
                       {"d5", "e4"},
                       {"e4"},
                       "",
                       "Black e4"},
        FirstFrameCase{"UsersCaptureShownAheadOfTheEboard",
                       kAfterE4D5,
                       0,
                       u"W:e4d5",
                       {},
                       {"d5"},
                       {"d5"},
                       "",
                       ""},
        // The user's own move shown before the e-board has it: never handed over.
        FirstFrameCase{"UsersOwnMoveShownAhead", kStart, 0, u"W:e2e4", {}, {"e4"}, {"e4"}, "", ""},
        FirstFrameCase{
            "UsersOwnMoveMidAnimation", kStart, 0, u"W:e2e4", {}, {"e2"}, {"e4"}, "", ""},
        // The same capture once the e-board has the user's move: the opponent is to move,
        // so no capture of the user's can be on the screen ahead of the e-board.
        FirstFrameCase{"OpponentsCaptureAfterTheUsersMoveReported",
                       kAfterE4D5Nc3,
                       0,
                       u"B:d5e4",
                       {},
                       {"d5", "e4"},
                       {"e4"},
                       "Black e4",
                       "Black e4",
                       "b1c3"},
        FirstFrameCase{"QueenTakesARookThatCouldTakeBackUserToMove",
                       kBeforeQxg8,
                       1,
                       u"W:a8g8",
                       {},
                       {"a8", "g8"},
                       {"g8"},
                       "",
                       "White Qg8"},
        FirstFrameCase{"QueenTakesARookThatCouldTakeBackOpponentToMove",
                       kBeforeQxg8,
                       1,
                       u"W:a8g8",
                       {},
                       {"a8", "g8"},
                       {"g8"},
                       "White Qg8",
                       "White Qg8",
                       "c8c7"},
        // More than two lit squares: the checked king glows, a piece is selected, a premove
        // is shown. The move whose landed picture the position would choose goes at once.
        FirstFrameCase{"UsersKingLitBesideTheMove",
                       kStart,
                       1,
                       u"W:e2e4",
                       {"e8"},
                       {"e2", "e8"},
                       {"e4", "e8"},
                       "White e4",
                       "White e4"},
        FirstFrameCase{"CheckGlowKnightTakesWithCheck",
                       kBeforeNxb6,
                       1,
                       u"W:d7b6",
                       {"c8"},
                       {"d7", "b6", "c8"},
                       {"b6", "c8"},
                       "White Nb6",
                       "White Nb6",
                       "g3f2"},
        // The checked king could have taken the knight: with the user to move that is a
        // second reading.
        FirstFrameCase{"CheckGlowKingCouldTakeUserToMove",
                       kBeforeNxb6,
                       1,
                       u"W:d7b6",
                       {"c8"},
                       {"d7", "b6", "c8"},
                       {"b6", "c8"},
                       "",
                       "White Nb6"},
        FirstFrameCase{"PremoveBesideTheMove",
                       kStart,
                       1,
                       u"W:g1f3",
                       {"b8", "c6"},
                       {"g1", "b8"},
                       {"f3", "b8"},
                       "White Nf3",
                       "White Nf3"},
        // The user's queen, selected, reaches both squares the knight could go to: two
        // moves fit the lit squares, and the landed picture cannot tell either.
        FirstFrameCase{"TwoMovesFitTheLitSquares",
                       kQueenOnG4,
                       1,
                       u"W:g1f3",
                       {"h3", "g4"},
                       {"g1", "g4"},
                       {"f3", "g4"},
                       "",
                       ""},
        // A pair the position cannot place.
        FirstFrameCase{
            "PositionCannotPlaceThePair", kStart, 1, u"W:e2e5", {}, {"e2"}, {"e5"}, "", ""}),
    [](const ::testing::TestParamInfo<FirstFrameCase>& p) { return std::string(p.param.Name); });

// A piece going back over the squares of a move handed over earlier: its first frame looks
// like that old move shown again (the screen behind the e-board), so it waits for the piece
// to land, and is then handed over once.
TEST_F(FirstFrameTest, PieceGoingBackWaitsForTheLanding) {
    SharedState.PlayerSide = 1;
    Position(kStart);
    ASSERT_EQ(FirstFrame(u"W:g1f3", Shown(u"W:g1f3", {}, {"g1"})).Outcome,
              DispatchOutcome::HandedOver);
    // The user repeats it and answers e5; the screen shows the user's move.
    Position("rnbqkbnr/pppp1ppp/8/4p3/8/5N2/PPPPPPPP/RNBQKB1R");
    SharedState.LastUserMove = UserMove::Pack(1, Sq("e7").Index(), Sq("e5").Index());
    EXPECT_EQ(Confirmed(u"B:e7e5", Shown(u"B:e7e5", {}, {"e5"})).Outcome,
              DispatchOutcome::UsersOwnMove);
    // The knight goes back: lit f3 and g1, still on f3.
    const ScreenSquares first = Shown(u"W:f3g1", {}, {"f3"});
    EboardPosition position;
    position.Squares = SharedState.BoardSquares.Snapshot();
    EXPECT_FALSE(JudgeFirstFrame(first, 1, position, KnownMoves{}, Memory, true).AtOnce);
    EXPECT_NE(FirstFrame(u"W:f3g1", first).Outcome, DispatchOutcome::HandedOver);
    EXPECT_EQ(Moves(), std::vector<std::string>{"White Nf3"});
    EXPECT_EQ(Confirmed(u"W:f3g1", Shown(u"W:f3g1", {}, {"g1"})).Outcome,
              DispatchOutcome::HandedOver);
    EXPECT_EQ(Confirmed(u"W:f3g1", Shown(u"W:f3g1", {}, {"g1"})).Outcome, DispatchOutcome::Nothing);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"White Nf3", "White Ng1"}));
}

// The old move shown again (a takeback, a page reloaded) after the user has moved: the
// e-board has it already, the screen shows the piece on its destination; nothing goes.
TEST_F(FirstFrameTest, OldMoveShownAgainIsNeverHandedOver) {
    SharedState.PlayerSide = 1;
    Position(kStart);
    FirstFrame(u"W:g1f3", Shown(u"W:g1f3", {}, {"g1"}));
    Position("rnbqkbnr/pppp1ppp/8/4p3/8/5N2/PPPPPPPP/RNBQKB1R");
    SharedState.LastUserMove = UserMove::Pack(1, Sq("e7").Index(), Sq("e5").Index());
    Confirmed(u"B:e7e5", Shown(u"B:e7e5", {}, {"e5"}));
    const ScreenSquares old = Shown(u"W:g1f3", {}, {"f3"});
    EXPECT_NE(FirstFrame(u"W:g1f3", old).Outcome, DispatchOutcome::HandedOver);
    Confirmed(u"W:g1f3", old);
    Confirmed(u"W:g1f3", old);
    EXPECT_EQ(Moves(), std::vector<std::string>{"White Nf3"});
}

// Without a whole position there is nothing to read the first frame against.
TEST_F(FirstFrameTest, NoPositionNoFirstFrameHandOver) {
    SharedState.PlayerSide = 1;
    EXPECT_EQ(FirstFrame(u"W:e2e4", Shown(u"W:e2e4", {}, {"e2"})).Outcome,
              DispatchOutcome::Nothing);
    EXPECT_TRUE(LibraryCalls().empty());
}

// A hand-over gives the user the move; the user's move reported gives it back.
TEST_F(FirstFrameTest, HandOverGivesTheUserTheMove) {
    SharedState.PlayerSide = 1;
    Position(kStart);
    EXPECT_EQ(SharedState.Turn, kTurnUnknown);
    FirstFrame(u"W:e2e4", Shown(u"W:e2e4", {}, {"e2"}));
    EXPECT_EQ(SharedState.Turn, kTurnUser);
    // The user (black) answers on the e-board.
    SharedState.PlayerSide = 1;
    BlackMoveCallback("pe7-e5");
    EXPECT_EQ(SharedState.Turn, kTurnOpponent);
}

// The user's move reported as a new position alone gives the opponent the move once the
// dispatch next looks at the screen.
TEST_F(FirstFrameTest, UsersMoveAsAPositionGivesTheOpponentTheMove) {
    SharedState.PlayerSide = 1;
    Position(kStart);
    const ScreenSquares shown = Shown(u"W:e2e4", {}, {"e4"});
    ASSERT_EQ(Confirmed(u"W:e2e4", shown).Outcome, DispatchOutcome::HandedOver);
    EXPECT_EQ(SharedState.Turn, kTurnUser);
    Position(kAfterE4); // the user repeats it: still the user's move
    Confirmed(u"W:e2e4", shown);
    EXPECT_EQ(SharedState.Turn, kTurnUser);
    Position("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR"); // and answers e5
    Confirmed(u"W:e2e4", shown);
    EXPECT_EQ(SharedState.Turn, kTurnOpponent);
}

// The user's move made on the screen before the e-board reports it gives the opponent the
// move as well: the worker keeps its quick pace for the reply.
TEST_F(FirstFrameTest, UsersMoveShownAheadOfTheEboardGivesTheOpponentTheMove) {
    SharedState.PlayerSide = 1;
    Position(kStart);
    ASSERT_EQ(FirstFrame(u"W:e2e4", Shown(u"W:e2e4", {}, {"e2"})).Outcome,
              DispatchOutcome::HandedOver);
    Position(kAfterE4); // the user repeats it
    Confirmed(u"W:e2e4", Shown(u"W:e2e4", {}, {"e4"}));
    EXPECT_EQ(SharedState.Turn, kTurnUser);
    // The page shows the user's pawn landed; the e-board has not reported it yet.
    EXPECT_EQ(Confirmed(u"B:e7e5", Shown(u"B:e7e5", {}, {"e5"})).Outcome,
              DispatchOutcome::UsersOwnMove);
    EXPECT_EQ(SharedState.Turn, kTurnOpponent);
    EXPECT_EQ(Moves(), std::vector<std::string>{"White e4"});
}

// The opponent's promotion repeated on the e-board is no move of the user's, though the
// queen stands where the handed-over move left a pawn: the user's capture of it, shown on
// the screen before the e-board reports it, still has the queen's reading beside it and
// waits for the landed picture, which shows it is the user's.
TEST_F(FirstFrameTest, PromotionRepeatedOnTheEboardLeavesTheUserToMove) {
    SharedState.PlayerSide = 0;
    Position("6Qr/1pk5/1pnbpn2/3p4/3P3p/P1PBB3/3N1pP1/R3R2K");
    SharedState.LastUserMove = Reported("a8g8");
    ASSERT_EQ(FirstFrame(u"B:f2e1", Shown(u"B:f2e1", {}, {"f2", "e1"})).Outcome,
              DispatchOutcome::HandedOver);
    Position("6Qr/1pk5/1pnbpn2/3p4/3P3p/P1PBB3/3N2P1/R3q2K"); // repeated, as a queen
    EXPECT_NE(FirstFrame(u"W:a1e1", Shown(u"W:a1e1", {}, {"a1", "e1"})).Outcome,
              DispatchOutcome::HandedOver);
    EXPECT_EQ(Confirmed(u"W:a1e1", Shown(u"W:a1e1", {}, {"e1"})).Outcome,
              DispatchOutcome::UsersOwnMove);
    EXPECT_EQ(Moves(), std::vector<std::string>{"Black e1"});
}

// The user's move reported as a new position alone leaves the opponent to move too: the
// queen's capture of a rook that could have taken it goes at once.
TEST_F(FirstFrameTest, UsersMoveAsAPositionAloneLeavesTheOpponentToMove) {
    SharedState.PlayerSide = 1;
    Position("2k3rr/1p6/1pnbpn2/3p4/Q2P3p/P1PBB3/3N1pP1/R3R2K");
    SharedState.LastUserMove = Reported("a7b6");
    ASSERT_EQ(FirstFrame(u"W:a4a8", Shown(u"W:a4a8", {"c8"}, {"a4", "c8"})).Outcome,
              DispatchOutcome::HandedOver);
    Position("Q1k3rr/1p6/1pnbpn2/3p4/3P3p/P1PBB3/3N1pP1/R3R2K"); // repeated
    const ScreenSquares capture = Shown(u"W:a8g8", {}, {"a8", "g8"});
    EXPECT_NE(FirstFrame(u"W:a8g8", capture).Outcome, DispatchOutcome::HandedOver);
    Position(kBeforeQxg8); // Kc7, reported as a position alone
    EXPECT_EQ(FirstFrame(u"W:a8g8", capture).Outcome, DispatchOutcome::HandedOver);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"White Qa8", "White Qg8"}));
}

// The user plays on the screen, the e-board a second behind: the opponent's reply comes
// before the e-board has the user's move, so the report that follows the hand-over is of
// the move before it, and the user is still to move. The user's capture of the rook that
// could have taken the queen, shown on the screen ahead, is never the rook's move.
TEST_F(FirstFrameTest, ReportOfTheMoveBeforeAHandOverLeavesTheUserToMove) {
    SharedState.PlayerSide = 0;
    Position("2k3rr/pp6/1Nnbpn2/3p4/Q2P3p/P1PBB3/3N1pP1/R3R2K");
    SharedState.LastUserMove = Reported("d7b6");
    ASSERT_EQ(FirstFrame(u"B:a7b6", Shown(u"B:a7b6", {}, {"a7", "b6"})).Outcome,
              DispatchOutcome::HandedOver);
    Position("2k3rr/1p6/1pnbpn2/3p4/Q2P3p/P1PBB3/3N1pP1/R3R2K"); // repeated
    // The user's Qa8+ on the screen, then the page's Kc7 before the e-board reports it.
    EXPECT_EQ(Confirmed(u"W:a4a8", Shown(u"W:a4a8", {}, {"a8"})).Outcome,
              DispatchOutcome::UsersOwnMove);
    ASSERT_EQ(FirstFrame(u"B:c8c7", Shown(u"B:c8c7", {}, {"c8"})).Outcome,
              DispatchOutcome::HandedOver);
    EXPECT_TRUE(Memory.ScreenAhead);
    // Qa8 reported now, then Kc7 repeated; the user's Qxg8 is on the screen already.
    SharedState.LastUserMove = UserMove::Pack(2, Sq("a4").Index(), Sq("a8").Index());
    Position("Q1k3rr/1p6/1pnbpn2/3p4/3P3p/P1PBB3/3N1pP1/R3R2K");
    Position(kBeforeQxg8);
    EXPECT_NE(FirstFrame(u"W:a8g8", Shown(u"W:a8g8", {}, {"a8", "g8"})).Outcome,
              DispatchOutcome::HandedOver);
    EXPECT_EQ(Confirmed(u"W:a8g8", Shown(u"W:a8g8", {}, {"g8"})).Outcome,
              DispatchOutcome::UsersOwnMove);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"Black b6", "Black kc7"}));
}

// Either road hands the move to the library the same way: UseSAN 1, play, UseSAN 0, each
// call followed by a pause of at least 10 ms before the library hears anything more.
TEST_F(FirstFrameTest, HandOverKeepsTheLibrarysOrderAndPauses) {
    SharedState.PlayerSide = 1;
    struct Road {
        const char* Name;
        bool FirstFrame;
        const char16_t* Result;
        const char* WithPiece; // the source on the first frame, the destination once landed
        const char* Played;
    };
    for (const Road road : {Road{"first frame", true, u"W:e2e4", "e2", "White e4"},
                            Road{"landed picture", false, u"W:g1f3", "f3", "White Nf3"}}) {
        SCOPED_TRACE(road.Name);
        Memory = DispatchMemory{};
        FakeEboardLibrary::Current().Reset();
        Position(kStart);
        const ScreenSquares shown = Shown(road.Result, {}, {road.WithPiece});
        const DispatchResult result =
            road.FirstFrame ? FirstFrame(road.Result, shown) : Confirmed(road.Result, shown);
        // Without a library thread the call runs on this one: its last pause is over too.
        const Clock::time_point returned = Clock::now();
        ASSERT_EQ(result.Outcome, DispatchOutcome::HandedOver);
        ASSERT_EQ(LibraryCalls(), (std::vector<std::string>{"UseSAN 1", road.Played, "UseSAN 0"}));
        const std::vector<FakeEboardLibrary::Call> calls = FakeEboardLibrary::Current().HandOver();
        std::vector<Clock::time_point> next;
        for (std::size_t i = 1; i < calls.size(); ++i)
            next.push_back(calls[i].Time);
        next.push_back(returned);
        for (std::size_t i = 0; i < next.size(); ++i)
            EXPECT_GE(next[i] - calls[i].Time, std::chrono::milliseconds(10))
                << "after " << calls[i].Name;
    }
}

} // namespace
} // namespace quorvel::test

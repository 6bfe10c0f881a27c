// The dispatch with the screen's whole placement: the opponent's move read from the pieces
// crosses once whether or not it is lit (a premove the site plays at once, no last-move
// light), never the user's; lit squares that tell another move hold it back; a takeback or
// a new game on the screen crosses nothing; boards that differ are said with their squares
// after two seconds, and nothing crosses until they agree again.
#include "FenPlacement.h"
#include "FakeEboardLibrary.h"
#include "TestSupport.h"
#include "eboard/MoveReplay.h"
#include "eboard/OpponentDispatch.h"
#include "eboard/PlacementDispatch.h"
#include "eboard/PositionIntake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel::test {
namespace {

// The moves handed over.
std::vector<std::string> Calls() {
    return FakeEboardLibrary::Current().Moves();
}

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
constexpr const char* kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";
constexpr const char* kAfterE4E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR";
// 1.e4 and the user's Nf3 made on the e-board before 1...e5 came.
constexpr const char* kAfterE4Nf3 = "rnbqkbnr/pppppppp/8/8/4P3/5N2/PPPP1PPP/RNBQKB1R";
constexpr const char* kAfterE4E5Nf3 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R";

// A settled reading: the placement `fen` and the lit squares of `result` ("-" for none).
ScreenSquares Screen(const std::string& fen, const std::u16string& result = u"-") {
    ScreenSquares squares = LitSquaresOfResult(result);
    const std::string all = FenSquares(fen);
    for (std::size_t i = 0; i < 64; ++i)
        squares.Placement.Squares[i] = all[i];
    return squares;
}

EboardPosition Eboard() {
    EboardPosition position;
    position.Squares = SharedState.BoardSquares.Snapshot();
    return position;
}

class PlacementDispatchTest : public SharedStateTest {
  protected:
    void SetUp() override {
        SharedStateTest::SetUp();
        FakeEboardLibrary::Current().Reset();
        FakeEboardLibrary::InstallInSharedState();
    }
    void Position(const char* fen) { StableBoardCallback(fen); }
    // One settled reading, a little later than the one before.
    DispatchOutcome Settled(const ScreenSquares& squares, const std::u16string& result = u"-") {
        Now += 20;
        return DispatchSettledMove(ScreenReading{squares, result}, AnalysisText, Memory, Now)
            .Outcome;
    }
    // The same reading once more after it has stood long enough.
    DispatchOutcome Stands(const ScreenSquares& squares, const std::u16string& result = u"-") {
        Now += kPlacementStandsMs;
        return Settled(squares, result);
    }
    std::u16string Status(const ScreenSquares& squares, std::int64_t ms) {
        return PlacementStatus(squares, SharedState.PlayerSide, Eboard(), Memory.Placement, ms);
    }

    std::u16string AnalysisText;
    DispatchMemory Memory;
    std::int64_t Now = 1000;
};

TEST_F(PlacementDispatchTest, AnUnlitMoveCrossesOnceFromThePieces) {
    Position(kStart);
    SharedState.PlayerSide = 1;
    EXPECT_EQ(Settled(Screen(kStart)), DispatchOutcome::Nothing);
    // Not at once: a piece still sliding reads as standing between its squares.
    EXPECT_EQ(Settled(Screen(kAfterE4)), DispatchOutcome::Nothing);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Stands(Screen(kAfterE4)), DispatchOutcome::HandedOver);
    EXPECT_EQ(Calls(), std::vector<std::string>{"White e4"});
    // The same picture again, and the same move once its light comes.
    EXPECT_EQ(Settled(Screen(kAfterE4)), DispatchOutcome::Seen);
    EXPECT_EQ(Settled(Screen(kAfterE4, u"W:e2e4"), u"W:e2e4"), DispatchOutcome::Seen);
    EXPECT_EQ(Calls().size(), 1u);
    // The user repeats it on the e-board: the boards agree, nothing more crosses.
    Position(kAfterE4);
    EXPECT_EQ(Settled(Screen(kAfterE4, u"W:e2e4"), u"W:e2e4"), DispatchOutcome::Nothing);
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(PlacementDispatchTest, APremovePlayedAtOnceHandsOverTheOpponentsMoveNotTheUsers) {
    // The user plays white: 1.e4 e5 2.Nf3, the Nf3 made on the e-board before 1...e5.
    Position(kAfterE4Nf3);
    SharedState.PlayerSide = 0;
    // The site plays the premove at once: its light shows g1-f3, the user's own move.
    EXPECT_NE(Settled(Screen(kAfterE4E5Nf3, u"W:g1f3"), u"W:g1f3"), DispatchOutcome::HandedOver);
    EXPECT_EQ(Stands(Screen(kAfterE4E5Nf3, u"W:g1f3"), u"W:g1f3"), DispatchOutcome::HandedOver);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Black e5"});
    EXPECT_EQ(Settled(Screen(kAfterE4E5Nf3, u"W:g1f3"), u"W:g1f3"), DispatchOutcome::Seen);
    Position(kAfterE4E5Nf3);
    EXPECT_NE(Settled(Screen(kAfterE4E5Nf3, u"W:g1f3"), u"W:g1f3"), DispatchOutcome::HandedOver);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Black e5"});
}

TEST_F(PlacementDispatchTest, LitSquaresOfAnotherMoveHoldItBack) {
    Position(kAfterE4);
    SharedState.PlayerSide = 0;
    // At first perhaps a piece still sliding: nothing yet, not the lit move either.
    EXPECT_EQ(Settled(Screen(kAfterE4E5, u"B:d7d5"), u"B:d7d5"), DispatchOutcome::Nothing);
    const DispatchResult result = DispatchSettledMove(
        ScreenReading{Screen(kAfterE4E5, u"B:d7d5"), u"B:d7d5"}, AnalysisText, Memory, Now + 1000);
    EXPECT_EQ(result.Outcome, DispatchOutcome::Disagrees);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(DisagreementText(result), u"Pieces show e7e5, lit squares d7d5: nothing sent.");
}

TEST_F(PlacementDispatchTest, ATakebackOrANewGameOnTheScreenCrossesNothingAndIsSaid) {
    struct Case {
        const char* What;
        const char* Screen;
        const char16_t* Said;
    };
    // The e-board has 1.e4 e5 2.Nf3, the screen showed it first.
    const Case cases[] = {
        {"one move back", kAfterE4E5, u"Move taken back on screen: nothing sent."},
        {"two moves back", kAfterE4, u"Two moves taken back on screen: nothing sent."},
        {"the start", kStart, u"New game on screen: nothing sent."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        FakeEboardLibrary::Current().Reset();
        Memory = DispatchMemory{};
        SharedState.PlayerSide = 1;
        Position(kAfterE4);
        Settled(Screen(kAfterE4));
        Position(kAfterE4E5);
        Settled(Screen(kAfterE4E5));
        Position(kAfterE4E5Nf3);
        EXPECT_EQ(Status(Screen(kAfterE4E5Nf3), 0), u"");
        EXPECT_EQ(Settled(Screen(c.Screen)), DispatchOutcome::Nothing);
        EXPECT_EQ(Status(Screen(c.Screen), 1000), u"");
        EXPECT_EQ(Status(Screen(c.Screen), 1000 + kBoardsDifferMs), c.Said);
        EXPECT_EQ(Settled(Screen(c.Screen)), DispatchOutcome::Nothing);
        EXPECT_TRUE(Calls().empty());
    }
}

TEST_F(PlacementDispatchTest, AnEarlierPositionBeforeTheScreenCaughtUpIsNoTakeback) {
    // The user's move is on the e-board; the screen has not shown it yet.
    Position(kStart);
    SharedState.PlayerSide = 0;
    Settled(Screen(kStart));
    Position(kAfterE4);
    EXPECT_EQ(Status(Screen(kStart), 0), u"");
    EXPECT_EQ(Status(Screen(kStart), 5000), u"");
}

TEST_F(PlacementDispatchTest, BoardsThatDifferAreNamedAfterTwoSecondsAndHoldUntilTheyAgree) {
    // The user plays black; after 1.e4 the knight on b8 is knocked to c6 on the e-board.
    const char* misplaced = "r1bqkbnr/pppppppp/2n5/8/4P3/8/PPPP1PPP/RNBQKBNR";
    const char* afterNf3 = "rnbqkbnr/pppppppp/8/8/4P3/5N2/PPPP1PPP/RNBQKB1R";
    Position(misplaced);
    SharedState.PlayerSide = 1;
    EXPECT_EQ(Status(Screen(kAfterE4), 10000), u"");
    EXPECT_EQ(Status(Screen(kAfterE4), 10000 + kBoardsDifferMs - 1), u"");
    EXPECT_EQ(Status(Screen(kAfterE4), 10000 + kBoardsDifferMs),
              u"E-board differs at b8, c6: set up as on screen.");
    // White's Nf3, lit, which the misplaced board could take as well: held back.
    EXPECT_NE(Settled(Screen(afterNf3, u"W:g1f3"), u"W:g1f3"), DispatchOutcome::HandedOver);
    EXPECT_EQ(Status(Screen(afterNf3, u"W:g1f3"), 10000 + kBoardsDifferMs + 100),
              u"E-board differs at b8, c6, ...: set up as on screen.");
    EXPECT_NE(Settled(Screen(afterNf3, u"W:g1f3"), u"W:g1f3"), DispatchOutcome::HandedOver);
    EXPECT_TRUE(Calls().empty());
    // Put right: the note goes and the move crosses, once.
    Position(kAfterE4);
    EXPECT_EQ(Status(Screen(afterNf3, u"W:g1f3"), 10000 + kBoardsDifferMs + 200), u"");
    EXPECT_EQ(Settled(Screen(afterNf3, u"W:g1f3"), u"W:g1f3"), DispatchOutcome::HandedOver);
    EXPECT_EQ(Settled(Screen(afterNf3, u"W:g1f3"), u"W:g1f3"), DispatchOutcome::Seen);
    EXPECT_EQ(Calls(), std::vector<std::string>{"White Nf3"});
}

TEST_F(PlacementDispatchTest, AMoveWhileTheBoardsDifferWaitsUntilTheyAgree) {
    // The user plays white: after 1.e4 a pawn knocked from a2 to a3 on the e-board.
    const char* misplaced = "rnbqkbnr/pppppppp/8/8/4P3/P7/1PPP1PPP/RNBQKBNR";
    Position(misplaced);
    SharedState.PlayerSide = 0;
    EXPECT_EQ(Status(Screen(kAfterE4), 0), u"");
    EXPECT_EQ(Status(Screen(kAfterE4), kBoardsDifferMs),
              u"E-board differs at a3, a2: set up as on screen.");
    // The opponent answers 1...e5, lit: nothing crosses while the a-pawn is wrong.
    EXPECT_NE(Settled(Screen(kAfterE4E5, u"B:e7e5"), u"B:e7e5"), DispatchOutcome::HandedOver);
    EXPECT_NE(Status(Screen(kAfterE4E5, u"B:e7e5"), kBoardsDifferMs + 100), u"");
    EXPECT_NE(Settled(Screen(kAfterE4E5, u"B:e7e5"), u"B:e7e5"), DispatchOutcome::HandedOver);
    EXPECT_TRUE(Calls().empty());
    // The pawn put back: the opponent's move crosses, once.
    Position(kAfterE4);
    EXPECT_EQ(Status(Screen(kAfterE4E5, u"B:e7e5"), kBoardsDifferMs + 200), u"");
    EXPECT_EQ(Settled(Screen(kAfterE4E5, u"B:e7e5"), u"B:e7e5"), DispatchOutcome::HandedOver);
    EXPECT_EQ(Settled(Screen(kAfterE4E5, u"B:e7e5"), u"B:e7e5"), DispatchOutcome::Seen);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Black e5"});
}

TEST_F(PlacementDispatchTest, ASlidingPieceReadBetweenItsSquaresNeverCrosses) {
    // Black's queen from d8 to b6 is a queen on c7 halfway, for two reads of one frame.
    const char* halfway = "r1b1kbnr/ppq2ppp/2n1p3/2ppP3/3P4/2P2N2/PP3PPP/RNBQKB1R";
    const char* landed = "r1b1kbnr/pp3ppp/1qn1p3/2ppP3/3P4/2P2N2/PP3PPP/RNBQKB1R";
    Position("r1bqkbnr/pp3ppp/2n1p3/2ppP3/3P4/2P2N2/PP3PPP/RNBQKB1R");
    SharedState.PlayerSide = 0;
    EXPECT_EQ(Settled(Screen(halfway)), DispatchOutcome::Nothing);
    EXPECT_EQ(Settled(Screen(halfway)), DispatchOutcome::Nothing);
    EXPECT_EQ(Settled(Screen(landed)), DispatchOutcome::Nothing);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Stands(Screen(landed)), DispatchOutcome::HandedOver);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Black qb6"});
}

// The user plays 1.e4 with the mouse and the site answers 1...e5 at once, before the e-board
// reports e4: the reply crosses from the lit squares, read against the starting position.
// Once the e-board has e4 (a move callback or a position alone), the pieces show that same
// reply on the e-board's new position: it is the move handed over, not another. So too where
// no pieces are learned and the lit squares alone tell the move.
struct CaughtUpCase {
    const char* Name;
    bool ByMoveCallback;
    bool PiecesLearned;
};

class PlacementCaughtUpTest : public PlacementDispatchTest,
                              public ::testing::WithParamInterface<CaughtUpCase> {
  protected:
    // The screen with the placement `fen` and the lit squares of `result`; without learned
    // pieces, the lit squares alone.
    ScreenSquares Shows(const char* fen, const std::u16string& result) const {
        return GetParam().PiecesLearned ? Screen(fen, result) : LitSquaresOfResult(result);
    }
};

TEST_P(PlacementCaughtUpTest, AReplyHandedOverAheadIsNotHandedOverAgainOnceTheEboardCatchesUp) {
    Position(kStart);
    SharedState.PlayerSide = 0;
    EXPECT_EQ(Settled(Shows(kAfterE4E5, u"B:e7e5"), u"B:e7e5"), DispatchOutcome::HandedOver);
    ASSERT_EQ(Calls(), std::vector<std::string>{"Black e5"});
    if (GetParam().ByMoveCallback)
        WhiteMoveCallback("Pe2-e4");
    Position(kAfterE4);
    EXPECT_NE(Settled(Shows(kAfterE4E5, u"B:e7e5"), u"B:e7e5"), DispatchOutcome::HandedOver);
    EXPECT_NE(Stands(Shows(kAfterE4E5, u"B:e7e5"), u"B:e7e5"), DispatchOutcome::HandedOver);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Black e5"});
    // The user repeats e5 and answers Nf3 on the screen: the next reply crosses as ever.
    Position(kAfterE4E5);
    const char* afterNf3Nc6 = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R";
    EXPECT_EQ(Stands(Shows(afterNf3Nc6, u"B:b8c6"), u"B:b8c6"), DispatchOutcome::HandedOver);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Black e5", "Black nc6"}));
}

INSTANTIATE_TEST_SUITE_P(
    Reported, PlacementCaughtUpTest,
    ::testing::Values(CaughtUpCase{"ByAPositionAlone", false, true},
                      CaughtUpCase{"ByAMoveCallback", true, true},
                      CaughtUpCase{"ByAPositionAloneWithoutPieces", false, false},
                      CaughtUpCase{"ByAMoveCallbackWithoutPieces", true, false}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(PlacementDispatchTest, WithoutLearnedPiecesTheLitSquaresDecideAsBefore) {
    Position(kStart);
    SharedState.PlayerSide = 1;
    EXPECT_EQ(Settled(LitSquaresOfResult(u"W:e2e4"), u"W:e2e4"), DispatchOutcome::HandedOver);
    EXPECT_EQ(Calls(), std::vector<std::string>{"White e4"});
    EXPECT_EQ(Status(LitSquaresOfResult(u"W:e2e4"), 100000), u"");
}

} // namespace
} // namespace quorvel::test

#include "FakeEboardLibrary.h"
#include "TestSupport.h"
#include "common/Text.h"
#include "eboard/OpponentDispatch.h"
#include "eboard/MoveReplay.h"
#include "eboard/PositionIntake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel::test {
namespace {

// The e-board library's hand-over calls, in order.
std::vector<std::string> LibraryCalls() {
    return FakeEboardLibrary::Current().HandOverNames();
}

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

class OpponentDispatchTest : public SharedStateTest {
  protected:
    void SetUp() override {
        SharedStateTest::SetUp();
        FakeEboardLibrary::Current().Reset();
        FakeEboardLibrary::InstallInSharedState();
    }
    void Position(const char* placement) { StableBoardCallback(placement); }
    // One tick's intake of `result`, as the timer tick makes it.
    DispatchResult Tick(const std::u16string& result) {
        return Tick(result, LitSquaresOfResult(result));
    }
    DispatchResult Tick(const std::u16string& result, const ScreenSquares& squares) {
        History.push_back(ScreenReading{squares, result});
        while (History.size() > 2)
            History.erase(History.begin());
        if (History.size() < 2)
            return DispatchResult{};
        return DispatchOpponentMove(History, AnalysisText, Memory);
    }
    // The same result on two ticks.
    DispatchResult Settled(const std::u16string& result) {
        Tick(result);
        return Tick(result);
    }

    std::vector<ScreenReading> History;
    std::u16string AnalysisText;
    DispatchMemory Memory;
};

TEST_F(OpponentDispatchTest, SettledNewOpponentMoveIsHandedOverOnceWithPausedUseSan) {
    Position(kStart);
    SharedState.PlayerSide = 1;                                   // the user plays black
    EXPECT_EQ(Tick(u"W:e2e4").Outcome, DispatchOutcome::Nothing); // one sample only
    const DispatchResult first = Tick(u"W:e2e4");
    EXPECT_EQ(first.Outcome, DispatchOutcome::HandedOver);
    EXPECT_EQ(LibraryCalls(), (std::vector<std::string>{"UseSAN 1", "White e4", "UseSAN 0"}));
    EXPECT_EQ(AnalysisText, u"W:e2e4");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Tick(u"W:e2e4").Outcome, DispatchOutcome::Nothing);
    EXPECT_EQ(LibraryCalls().size(), 3u);
}

TEST_F(OpponentDispatchTest, ResultSeenOnOneTickOnlyWaitsForTheNext) {
    Position(kStart);
    SharedState.PlayerSide = 1;
    Tick(u"-");
    EXPECT_EQ(Tick(u"W:e2e4").Outcome, DispatchOutcome::Nothing);
    EXPECT_TRUE(LibraryCalls().empty());
    EXPECT_EQ(Tick(u"W:e2e4").Outcome, DispatchOutcome::HandedOver);
}

struct ReadingCase {
    const char* Name;
    const char* Placement;
    int Side;
    const char16_t* Result; // as the recogniser wrote it
    const char* Expected;   // the library call, or "" for none
};

class OpponentDispatchReadingTest : public OpponentDispatchTest,
                                    public ::testing::WithParamInterface<ReadingCase> {};

// The e-board's position names the mover and the direction, whatever the recogniser's
// brightness guess said.
TEST_P(OpponentDispatchReadingTest, HandsOverTheMoveThePositionReads) {
    const ReadingCase& c = GetParam();
    Position(c.Placement);
    SharedState.PlayerSide = c.Side;
    Settled(c.Result);
    if (c.Expected[0] == '\0') {
        EXPECT_TRUE(LibraryCalls().empty());
    } else {
        ASSERT_EQ(LibraryCalls().size(), 3u);
        EXPECT_EQ(LibraryCalls()[1], c.Expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpponentDispatchReadingTest,
    ::testing::Values(
        ReadingCase{"BlackKnight", kStart, 0, u"B:g8f6", "Black nf6"},
        ReadingCase{"KnightReadReversedMidAnimation", kStart, 0, u"B:f6g8", "Black nf6"},
        ReadingCase{"WhiteBishopReadAsBlack", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR", 1,
                    u"B:f1c4", "White Bc4"},
        ReadingCase{"WhiteQueenReadAsBlackReversed",
                    "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR", 1, u"B:h5d1", "White Qh5"},
        ReadingCase{"CastlingAsKingAndRook", "r3k2r/8/8/8/8/8/8/R3K2R", 0, u"B:e8h8", "Black kg8"},
        ReadingCase{"UsersOwnMoveIsSilent", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", 0,
                    u"W:e2e4", ""},
        ReadingCase{"UsersOwnMoveReadAsOpponentsColourIsSilent",
                    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", 0, u"B:e2e4", ""},
        ReadingCase{"TwoEmptySquaresDisagree", kStart, 1, u"W:e4e5", ""}),
    [](const ::testing::TestParamInfo<ReadingCase>& p) { return std::string(p.param.Name); });

TEST_F(OpponentDispatchTest, DisagreementIsReportedAndNothingSent) {
    Position(kStart);
    SharedState.PlayerSide = 1;
    const DispatchResult r = Settled(u"W:e4e5");
    EXPECT_EQ(r.Outcome, DispatchOutcome::Disagrees);
    EXPECT_EQ(DisagreementText(r.Reading), u"E-board and screen differ (e4 e5): not sent.");
    EXPECT_TRUE(AnalysisText.empty());
}

TEST_F(OpponentDispatchTest, AnimationFlipOfTheSameMoveIsNotHandedOverTwice) {
    Position(kStart);
    SharedState.PlayerSide = 0;
    EXPECT_EQ(Settled(u"B:f6g8").Outcome, DispatchOutcome::HandedOver);
    // The animation ends: the recogniser now reads the move the right way round. The same
    // squares settle on the first tick; not new, the box follows the text.
    EXPECT_EQ(Tick(u"B:g8f6").Outcome, DispatchOutcome::Seen);
    EXPECT_EQ(Tick(u"B:g8f6").Outcome, DispatchOutcome::Nothing);
    EXPECT_EQ(LibraryCalls().size(), 3u);
    EXPECT_EQ(AnalysisText, u"B:g8f6");
}

// A castling highlighted by the king's and the rook's squares is handed over once, however
// the recogniser orders the two squares from one capture to the next.
TEST_F(OpponentDispatchTest, CastlingShownAsKingAndRookIsHandedOverOnce) {
    Position("r3k2r/pppppppp/8/8/8/P7/1PPPPPPP/R3K2R");
    SharedState.PlayerSide = 0;
    EXPECT_EQ(Settled(u"B:a8e8").Outcome, DispatchOutcome::HandedOver);
    for (int i = 0; i < 4; ++i) {
        Settled(u"B:e8a8");
        Settled(u"B:a8e8");
    }
    EXPECT_EQ(LibraryCalls(), (std::vector<std::string>{"UseSAN 1", "Black kc8", "UseSAN 0"}));
}

TEST_F(OpponentDispatchTest, RepeatedMoveOnTheEboardIsNotReadAsAKnightGoingBack) {
    Position(kStart);
    SharedState.PlayerSide = 0;
    Settled(u"B:g8f6");
    // The user repeats ...Nf6 on the e-board; the screen still shows it.
    Position("rnbqkb1r/pppppppp/5n2/8/8/8/PPPPPPPP/RNBQKBNR");
    Settled(u"-");
    EXPECT_EQ(Settled(u"B:g8f6").Outcome, DispatchOutcome::Nothing); // not new
    // The same squares under another text settle at once: seen, not read as a move again.
    EXPECT_EQ(Tick(u"W:g8f6").Outcome, DispatchOutcome::Seen);
    EXPECT_EQ(Tick(u"W:g8f6").Outcome, DispatchOutcome::Nothing);
    EXPECT_EQ(LibraryCalls().size(), 3u);
}

TEST_F(OpponentDispatchTest, SamePairAfterTheUsersNextMoveIsANewMove) {
    Position("rnbqkb1r/pppppppp/5n2/8/8/8/PPPPPPPP/RNBQKBNR");
    SharedState.PlayerSide = 0;
    Memory.HandedOver = HandOverMemory{};
    Memory.HandedOver->Shown = SquarePair{Sq("g8"), Sq("f6")}; // earlier
    Memory.HandedOver->UserMoves = 0;
    // The user plays a move on the e-board, the screen shows it; then the knight goes back
    // to g8.
    WhiteMoveCallback("Pa2-a3");
    EXPECT_EQ(Settled(u"W:a2a3").Outcome, DispatchOutcome::UsersOwnMove);
    EXPECT_EQ(Settled(u"B:f6g8").Outcome, DispatchOutcome::HandedOver);
    ASSERT_EQ(LibraryCalls().size(), 3u);
    EXPECT_EQ(LibraryCalls()[1], "Black ng8");
}

TEST_F(OpponentDispatchTest, UsersCaptureBeforeTheNewPositionArrivesIsNotTakenBack) {
    // White's queen takes on d8; the screen shows it before the e-board's new position:
    // against the old position the pair reads as black's rook taking on d1.
    Position("3r2k1/8/8/8/8/8/8/3Q2K1");
    SharedState.PlayerSide = 0;
    WhiteMoveCallback("Qd1-d8");
    EXPECT_EQ(Settled(u"W:d1d8").Outcome, DispatchOutcome::UsersOwnMove);
    EXPECT_TRUE(LibraryCalls().empty());
}

// With "Analyze Mode" both sides' moves come from the e-board and are replayed on the
// screen; none of them may go back to the library.
TEST_F(OpponentDispatchTest, AnalyzeModeMovesFromTheEboardAreNeverHandedBack) {
    Position(kStart);
    SharedState.PlayerSide = 0;
    SharedState.Analyze = 1;
    WhiteMoveCallback("Pe2-e4");
    Position("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
    BlackMoveCallback("Pe7-e5"); // the opponent's move, made on the e-board by the user
    EXPECT_EQ(Settled(u"B:e7e5").Outcome, DispatchOutcome::UsersOwnMove);
    Position("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR");
    BlackMoveCallback("Pf8-c5"); // read backwards against the old position, too
    EXPECT_EQ(Settled(u"B:c5f8").Outcome, DispatchOutcome::UsersOwnMove);
    EXPECT_TRUE(LibraryCalls().empty());
}

TEST_F(OpponentDispatchTest, WithoutPositionAnAcceptedMoveIsShownAndNeverHandedOver) {
    SharedState.PlayerSide = 1;
    EXPECT_EQ(Settled(u"W:e2e4").Outcome, DispatchOutcome::Dropped);
    EXPECT_EQ(AnalysisText, u"W:e2e4");
    Position(kStart);
    Settled(u"W:e2e4");
    EXPECT_TRUE(LibraryCalls().empty());
}

TEST_F(OpponentDispatchTest, NoMoveNoSideOrUnknownFormChangesNothing) {
    Position(kStart);
    SharedState.PlayerSide = 1;
    for (const char16_t* result : {u"-", u"W:e2", u"X:e2e4", u"W:e2e9", u"W:e2e2"}) {
        EXPECT_EQ(Settled(result).Outcome, DispatchOutcome::Nothing) << Narrow(result);
    }
    SharedState.PlayerSide = -1;
    EXPECT_EQ(Settled(u"W:e2e4").Outcome, DispatchOutcome::Nothing);
    EXPECT_TRUE(AnalysisText.empty());
    EXPECT_TRUE(LibraryCalls().empty());
}

TEST_F(OpponentDispatchTest, LibraryWithoutAHandOverEntryPointGetsNoCallAtAll) {
    Position(kStart);
    SharedState.PlayerSide = 1;
    SharedState._DGTDLL_UseSAN = nullptr;
    EXPECT_EQ(Settled(u"W:e2e4").Outcome, DispatchOutcome::Dropped);
    EXPECT_TRUE(LibraryCalls().empty());
    EXPECT_EQ(AnalysisText, u"W:e2e4");

    SharedState._DGTDLL_UseSAN = &FakeEboardLibrary::UseSan;
    SharedState._DGTDLL_DisplayClockMessage = nullptr;
    AnalysisText.clear(); // "Move Analysis" unchecked and checked again
    EXPECT_EQ(Tick(u"W:e2e4").Outcome, DispatchOutcome::Dropped);
    EXPECT_TRUE(LibraryCalls().empty());
}

TEST_F(OpponentDispatchTest, TypedTextInTheBoxTakesThePlaceOfTheRememberedMove) {
    Position(kStart);
    SharedState.PlayerSide = 1;
    AnalysisText = u"W:e2e4"; // as if typed by the user
    EXPECT_EQ(Settled(u"W:e2e4").Outcome, DispatchOutcome::Nothing);
    EXPECT_TRUE(LibraryCalls().empty());
}

// Before 3.Qh5+, the user playing black: once the queen lands the site lights the black
// king too, a third lit square, and the rules' text is "-".
constexpr const char* kBeforeQh5 = "rnbqkbnr/ppppp2p/5p2/6p1/3PP3/8/PPP2PPP/RNBQKBNR";

TEST_F(OpponentDispatchTest, CheckGlowAsAThirdLitSquareIsHandedOverOnce) {
    Position(kBeforeQh5);
    SharedState.PlayerSide = 1;
    const ScreenSquares lit = LitSquares({"d1", "h5", "e8"});
    EXPECT_EQ(Tick(u"-", lit).Outcome, DispatchOutcome::Nothing);
    EXPECT_EQ(Tick(u"-", lit).Outcome, DispatchOutcome::HandedOver);
    EXPECT_EQ(LibraryCalls(), (std::vector<std::string>{"UseSAN 1", "White Qh5", "UseSAN 0"}));
    EXPECT_EQ(AnalysisText, u"W:d1h5");
    // The glow stays while the user thinks; the move is not handed over again, nor when
    // the user picks up the king.
    EXPECT_EQ(Tick(u"-", lit).Outcome, DispatchOutcome::Nothing);
    const ScreenSquares picked = LitSquares({"d1", "h5", "e8", "f7"});
    Tick(u"-", picked);
    EXPECT_NE(Tick(u"-", picked).Outcome, DispatchOutcome::HandedOver);
    EXPECT_EQ(LibraryCalls().size(), 3u);
}

TEST_F(OpponentDispatchTest, LitSquaresThatChangeBetweenTicksAreNotSettled) {
    Position(kBeforeQh5);
    SharedState.PlayerSide = 1;
    Tick(u"-", LitSquares({"d1", "h5", "e8"}));
    EXPECT_EQ(Tick(u"-", LitSquares({"d1", "h5", "e8", "f7"})).Outcome, DispatchOutcome::Nothing);
    EXPECT_TRUE(LibraryCalls().empty());
    EXPECT_EQ(Tick(u"-", LitSquares({"d1", "h5", "e8", "f7"})).Outcome,
              DispatchOutcome::HandedOver);
}

TEST_F(OpponentDispatchTest, TwoMovesThatFitSendNothingAndSaySo) {
    // The user's picked-up queen on f4 could go to f6 and to h6: ...Nf6 and ...Nh6 both fit.
    Position("rnbqkbnr/pppppppp/8/8/5Q2/8/PPPPPPPP/RNB1KBNR");
    SharedState.PlayerSide = 0;
    const ScreenSquares lit = LitSquares({"g8", "f6", "h6", "f4"});
    Tick(u"-", lit);
    const DispatchResult result = Tick(u"-", lit);
    EXPECT_EQ(result.Outcome, DispatchOutcome::Ambiguous);
    EXPECT_TRUE(LibraryCalls().empty());
    EXPECT_TRUE(AnalysisText.empty());
    EXPECT_EQ(AmbiguityText(result), u"Two moves fit (g8f6, g8h6): nothing sent.");
}

} // namespace
} // namespace quorvel::test

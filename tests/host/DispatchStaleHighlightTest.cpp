// The opponent move dispatch across the user's next move, where the stress test's scripted
// game found two faults: the highlight of a move already handed over, read once more after
// "Move Analysis" was switched off and on, was taken for the piece going back; a piece
// that really goes back, on a theme where the way back reads exactly as the way out, was
// never handed over; and the same highlight, read the other way round once the move's
// slide had ended, was taken for the piece going back.
#include "FakeEboardLibrary.h"
#include "TestSupport.h"
#include "common/Text.h"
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

constexpr const char* kAfterNf3 = "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R";
constexpr const char* kAfterNf6 = "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R";
constexpr const char* kAfterNg1 = "rnbqkb1r/pppppppp/5n2/8/8/8/PPPPPPPP/RNBQKBNR";

class DispatchStaleHighlightTest : public SharedStateTest {
  protected:
    void SetUp() override {
        SharedStateTest::SetUp();
        FakeEboardLibrary::Current().Reset();
        FakeEboardLibrary::InstallInSharedState();
        SharedState.PlayerSide = 0;
        // 1. Nf3 on the e-board; the screen shows black's reply ...Nf6, handed over.
        WhiteMoveCallback("Ng1-f3");
        StableBoardCallback(kAfterNf3);
    }
    // The same result on two ticks, as the timer tick takes it in.
    DispatchOutcome Settled(const std::u16string& result) {
        const std::vector<ScreenReading> history(2,
                                                 ScreenReading{LitSquaresOfResult(result), result});
        return DispatchOpponentMove(history, AnalysisText, Memory).Outcome;
    }
    // The user repeats ...Nf6 on the e-board and plays 2. Ng1.
    void UsersReply() {
        BlackMoveCallback("Ng8-f6");
        StableBoardCallback(kAfterNf6);
        WhiteMoveCallback("Nf3-g1");
        StableBoardCallback(kAfterNg1);
    }

    std::u16string AnalysisText;
    DispatchMemory Memory;
};

TEST_F(DispatchStaleHighlightTest, HighlightStillShownAfterTheUsersMoveIsNotAPieceGoingBack) {
    ASSERT_EQ(Settled(u"B:g8f6"), DispatchOutcome::HandedOver);
    UsersReply();
    // The site still shows ...Nf6 while the user's move is on its way; "Move Analysis"
    // switched off and on forgets the accepted text.
    EXPECT_EQ(Settled(u"B:g8f6"), DispatchOutcome::Nothing);
    AnalysisText.clear();
    EXPECT_EQ(Settled(u"B:g8f6"), DispatchOutcome::Seen);
    EXPECT_EQ(Played(), std::vector<std::string>{"Black nf6"});
}

// A web board's move caught mid-animation reads the other way round; once the slide ends
// the same two squares read in the right order, by then after the user's move has arrived.
TEST_F(DispatchStaleHighlightTest, HighlightTurnedRoundAfterTheUsersMoveIsNotAPieceGoingBack) {
    ASSERT_EQ(Settled(u"B:f6g8"), DispatchOutcome::HandedOver);
    UsersReply();
    for (const char16_t* shown : {u"B:g8f6", u"W:g8f6", u"W:f6g8", u"B:f6g8"}) {
        EXPECT_NE(Settled(shown), DispatchOutcome::HandedOver) << Narrow(shown);
    }
    EXPECT_EQ(Played(), std::vector<std::string>{"Black nf6"});
}

TEST_F(DispatchStaleHighlightTest, PieceGoingBackIsHandedOverThoughItReadsAsItsWayOut) {
    ASSERT_EQ(Settled(u"B:f6g8"), DispatchOutcome::HandedOver); // no piece pixels to go by
    UsersReply();
    EXPECT_EQ(Settled(u"B:f6g8"), DispatchOutcome::Nothing); // still the old highlight
    // The screen shows the user's move, then black's knight going back to g8.
    EXPECT_EQ(Settled(u"W:f3g1"), DispatchOutcome::UsersOwnMove);
    EXPECT_EQ(Settled(u"B:f6g8"), DispatchOutcome::HandedOver);
    EXPECT_EQ(Settled(u"B:f6g8"), DispatchOutcome::Nothing);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Black nf6", "Black ng8"}));
}

TEST_F(DispatchStaleHighlightTest, SameTextAgainBeforeTheUserMovesIsStillTheMoveHandedOver) {
    ASSERT_EQ(Settled(u"B:g8f6"), DispatchOutcome::HandedOver);
    // Another pair flickers on the screen, then the same highlight again: the user has not
    // moved, so it is the move already handed over.
    EXPECT_EQ(Settled(u"W:e2e4"), DispatchOutcome::UsersOwnMove);
    EXPECT_NE(Settled(u"B:g8f6"), DispatchOutcome::HandedOver);
    EXPECT_NE(Settled(u"B:g8f6"), DispatchOutcome::HandedOver);
    EXPECT_EQ(Played(), std::vector<std::string>{"Black nf6"});
}

} // namespace
} // namespace quorvel::test

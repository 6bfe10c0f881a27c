// The dispatch's outcome as "What Quorvel sees" words it: each situation dispatched as the
// tick dispatches it (the same reading on two ticks), and the words said of its result.
#include "FakeEboardLibrary.h"
#include "TestSupport.h"
#include "eboard/DispatchVerdict.h"
#include "eboard/OpponentDispatch.h"
#include "eboard/PositionIntake.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace quorvel::test {
namespace {

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
constexpr const char* kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";

class DispatchVerdictTest : public SharedStateTest {
  protected:
    void SetUp() override {
        SharedStateTest::SetUp();
        FakeEboardLibrary::Current().Reset();
        FakeEboardLibrary::InstallInSharedState();
    }
    // The words said of the screen showing `result` with `lit` squares, settled.
    std::u16string WordsOf(const std::u16string& result, const ScreenSquares& lit) {
        const std::vector<ScreenReading> history(2, ScreenReading{lit, result});
        return DispatchVerdictText(DispatchOpponentMove(history, AnalysisText, Memory));
    }
    std::u16string WordsOf(const std::u16string& result) {
        return WordsOf(result, LitSquaresOfResult(result));
    }

    std::u16string AnalysisText;
    DispatchMemory Memory;
};

struct VerdictCase {
    const char* Name;
    const char* Position; // the e-board's, nullptr for none reported
    int Side;
    const char16_t* Result;
    std::vector<const char*> Lit; // beside the result's own squares
    const char16_t* Words;
};

class DispatchVerdictCaseTest : public DispatchVerdictTest,
                                public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(DispatchVerdictCaseTest, SaysWhatBecameOfTheReading) {
    const VerdictCase& c = GetParam();
    if (c.Position)
        StableBoardCallback(c.Position);
    SharedState.PlayerSide = c.Side;
    ScreenSquares lit = LitSquaresOfResult(c.Result);
    for (const char* name : c.Lit)
        lit.Lit |= LitSquares({name}).Lit;
    EXPECT_EQ(WordsOf(c.Result, lit), c.Words);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, DispatchVerdictCaseTest,
    ::testing::Values(
        VerdictCase{"NoMoveOnTheScreen", kStart, 1, u"-", {}, u"Nothing to hand to the e-board"},
        // The library is given the pawn's destination, a black piece in small letters.
        VerdictCase{"WhitePawnHandedOver", kStart, 1, u"W:e2e4", {}, u"Handed to the e-board: e4"},
        VerdictCase{
            "BlackKnightHandedOver", kStart, 0, u"B:g8f6", {}, u"Handed to the e-board: nf6"},
        // The user (white) has made 1.e4 on the e-board; the screen shows it.
        VerdictCase{"UsersOwnMove",
                    kAfterE4,
                    0,
                    u"W:e2e4",
                    {},
                    u"Your own move: not handed to the e-board"},
        // Two empty squares: no piece of the e-board's position can make that move.
        VerdictCase{"MoveTheEboardCannotHold",
                    kStart,
                    1,
                    u"W:e4e5",
                    {},
                    u"Not handed over: e4 e5 does not fit the e-board's position"},
        VerdictCase{"NoEboardPosition",
                    nullptr,
                    1,
                    u"W:e2e4",
                    {},
                    u"Not handed over: no e-board position or library"},
        // The user's picked-up queen on f4 could go to f6 and to h6: ...Nf6 and ...Nh6 fit.
        VerdictCase{"TwoMovesFit",
                    "rnbqkbnr/pppppppp/8/8/5Q2/8/PPPPPPPP/RNB1KBNR",
                    0,
                    u"-",
                    {"g8", "f6", "h6", "f4"},
                    u"Not handed over: two moves fit, g8 f6 or g8 h6"}),
    [](const ::testing::TestParamInfo<VerdictCase>& p) { return std::string(p.param.Name); });

TEST_F(DispatchVerdictTest, NoLibraryToHandTheMoveTo) {
    StableBoardCallback(kStart);
    SharedState.PlayerSide = 1;
    SharedState._DGTDLL_PlayWhiteMove = nullptr;
    EXPECT_EQ(WordsOf(u"W:e2e4"), u"Not handed over: no e-board position or library");
    EXPECT_TRUE(FakeEboardLibrary::Current().Moves().empty());
}

// The move handed over while its slide read it backwards, then read the right way round.
TEST_F(DispatchVerdictTest, MoveAlreadyHandedOver) {
    StableBoardCallback(kStart);
    SharedState.PlayerSide = 0;
    ASSERT_EQ(WordsOf(u"B:f6g8"), u"Handed to the e-board: nf6");
    EXPECT_EQ(WordsOf(u"B:g8f6"), u"Already handed to the e-board");
    EXPECT_EQ(FakeEboardLibrary::Current().Moves(), std::vector<std::string>{"Black nf6"});
}

} // namespace
} // namespace quorvel::test

// Choosing the screen's last move among more than two lit squares: the sites light the king
// in check, a picked-up piece and its move dots, and a premove beside the last move.
#include "TestSupport.h"
#include "eboard/LitReading.h"
#include "eboard/OpponentMove.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quorvel::test {
namespace {

EboardPosition Board(const char* fen) {
    std::string squares;
    for (const char* p = fen; *p != 0; ++p) {
        if (*p >= '1' && *p <= '8')
            squares.append(static_cast<std::size_t>(*p - '0'), ' ');
        else if (*p != '/')
            squares += *p;
    }
    EXPECT_EQ(squares.size(), 64u) << fen;
    return EboardPosition::FromPlacement(squares);
}

struct LitCase {
    const char* Name;
    const char* Fen; // the e-board's position, before the opponent's move
    std::int32_t UserSide;
    std::vector<const char*> Lit;
    MoveVerdict Verdict;
    const char* Text;  // the chosen move; "" where there is none
    const char* Other; // Ambiguous: the second move, as source and destination
};

void PrintTo(const LitCase& c, std::ostream* os) {
    *os << c.Name;
}

ScreenSquares Lit(const std::vector<const char*>& names) {
    ScreenSquares squares;
    for (const char* name : names)
        squares.Lit |= Sq(name).Bit();
    return squares;
}

class ReadLitSquaresTest : public ::testing::TestWithParam<LitCase> {};

TEST_P(ReadLitSquaresTest, ChoosesTheMoveTheDecorationsFit) {
    const LitCase& c = GetParam();
    const LitReading reading = ReadLitSquares(Lit(c.Lit), c.UserSide, Board(c.Fen));
    EXPECT_EQ(reading.Reading.Verdict, c.Verdict);
    EXPECT_EQ(std::string(reading.Reading.Text.data()), c.Text);
    if (c.Verdict == MoveVerdict::OpponentMove) {
        // The pair it rests on is lit.
        const ScreenSquares lit = Lit(c.Lit);
        EXPECT_TRUE(lit.IsLit(reading.Shown.First.Index()));
        EXPECT_TRUE(lit.IsLit(reading.Shown.Second.Index()));
    }
    if (c.Verdict == MoveVerdict::Ambiguous) {
        EXPECT_EQ(std::string(reading.Other.SourceName.data()) +
                      reading.Other.DestinationName.data(),
                  c.Other);
    }
}

constexpr auto kMove = MoveVerdict::OpponentMove;
constexpr auto kNone = MoveVerdict::NotTwoSquares;

// Before 3.Qh5+: the black king on e8 glows once the queen lands.
constexpr const char* kBeforeQh5 = "rnbqkbnr/ppppp2p/5p2/6p1/3PP3/8/PPP2PPP/RNBQKBNR";
// Before 2...Bg4: the user (white) has a pawn on h3 that can take on g4.
constexpr const char* kBeforeBg4 = "rnbqkbnr/ppp1pppp/3p4/8/8/7P/PPPPPPP1/RNBQKBNR";
constexpr const char* kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";

const LitCase kCases[] = {
    {"CheckGlowOnTheUsersKing", kBeforeQh5, 1, {"d1", "h5", "e8"}, kMove, "W:d1h5", ""},
    {"CaptureWithCheckGlow",
     "rnbqkbnr/pppp1ppp/8/4p3/1P6/8/P1PPPPPP/RNBQKBNR",
     0,
     {"f8", "b4", "e1"},
     kMove,
     "B:f8b4",
     ""},
    // The user picked up the h3 pawn: c8-h3 is a bishop's move too, but would leave g4 lit
    // and empty with nothing of the user's to reach it.
    {"SelectedPieceBesideTheMove", kBeforeBg4, 0, {"c8", "g4", "h3"}, kMove, "B:c8g4", ""},
    {"SelectedPieceAndItsMoveDot", kBeforeBg4, 0, {"c8", "g4", "h3", "h4"}, kMove, "B:c8g4", ""},
    {"PremoveBesideTheMove", kAfterE4, 0, {"e7", "e5", "g1", "f3"}, kMove, "B:e7e5", ""},
    // The checked king picked up, with a dot on the square it could go to.
    {"CheckGlowAndTheKingsMoveDot", kBeforeQh5, 1, {"d1", "h5", "e8", "f7"}, kMove, "W:d1h5", ""},
    {"CastlingDrawnAsKingRookAndKingSquare",
     "r3k2r/8/8/8/8/8/8/R3K2R",
     0,
     {"e8", "g8", "h8"},
     kMove,
     "B:e8g8",
     ""},
    // The user's picked-up queen could go to f6 and to h6: either knight move fits.
    {"TwoMovesFit",
     "rnbqkbnr/pppppppp/8/8/5Q2/8/PPPPPPPP/RNB1KBNR",
     0,
     {"g8", "f6", "h6", "f4"},
     MoveVerdict::Ambiguous,
     "B:g8f6",
     "g8h6"},
    {"NothingFits",
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
     1,
     {"a3", "b5", "h5"},
     kNone,
     "",
     ""},
    {"MoreThanEightLit",
     kAfterE4,
     0,
     {"e7", "e5", "a3", "b3", "c3", "d3", "f3", "g3", "h3"},
     kNone,
     "",
     ""},
    {"OneLit", kAfterE4, 0, {"e5"}, kNone, "", ""},
    {"TwoLitAreThePairItself", kAfterE4, 0, {"e7", "e5"}, kMove, "B:e7e5", ""},
};
INSTANTIATE_TEST_SUITE_P(Sites, ReadLitSquaresTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LitCase>& p) { return p.param.Name; });

TEST(ReadLitSquares, AKnownPairLitAmongOthersIsThatMove) {
    // The user's own move, just made on the e-board, and the opponent's king glowing.
    const EboardPosition after = Board("rnbqkbnr/ppppp2p/5p2/6pQ/3PP3/8/PPP2PPP/RNB1KBNR");
    KnownMoves known;
    known.UsersLast = SquarePair{Sq("d1"), Sq("h5")};
    const LitReading users = ReadLitSquares(Lit({"d1", "h5", "e8"}), 0, after, known);
    EXPECT_EQ(users.Reading.Verdict, MoveVerdict::UsersOwnMove);

    KnownMoves handed;
    handed.HandedOver = SquarePair{Sq("h5"), Sq("d1")};
    const LitReading seen =
        ReadLitSquares(Lit({"d1", "h5", "e8"}), 1,
                       Board("rnbqkbnr/ppppp2p/5p2/6p1/3PP3/8/PPP2PPP/RNBQKBNR"), handed);
    EXPECT_EQ(seen.Reading.Verdict, MoveVerdict::OpponentMoveSeen);
}

TEST(ReadLitSquares, NeedsASideAndAPositionForMoreThanTwo) {
    EXPECT_EQ(ReadLitSquares(Lit({"d1", "h5", "e8"}), -1, Board(kBeforeQh5)).Reading.Verdict,
              MoveVerdict::NoSide);
    EXPECT_EQ(ReadLitSquares(Lit({"d1", "h5", "e8"}), 1, EboardPosition{}).Reading.Verdict,
              MoveVerdict::PositionUnknown);
}

struct AfterCase {
    const char* Name;
    const char* Before;
    const char* From;
    const char* To;
    const char* After;
};

class AfterMoveTest : public ::testing::TestWithParam<AfterCase> {};

TEST_P(AfterMoveTest, MakesTheMove) {
    const AfterCase& c = GetParam();
    EXPECT_EQ(AfterMove(Board(c.Before), Sq(c.From), Sq(c.To)).Squares, Board(c.After).Squares);
}

const AfterCase kAfterCases[] = {
    {"PawnPush", "4k3/8/8/8/8/8/4P3/4K3", "e2", "e4", "4k3/8/8/8/4P3/8/8/4K3"},
    {"Capture", "4k3/8/8/3p4/4P3/8/8/4K3", "e4", "d5", "4k3/8/8/3P4/8/8/8/4K3"},
    {"ShortCastling", "4k3/8/8/8/8/8/8/4K2R", "e1", "g1", "4k3/8/8/8/8/8/8/5RK1"},
    {"LongCastling", "r3k3/8/8/8/8/8/8/4K3", "e8", "c8", "2kr4/8/8/8/8/8/8/4K3"},
    {"EnPassant", "4k3/8/8/3Pp3/8/8/8/4K3", "d5", "e6", "4k3/8/4P3/8/8/8/8/4K3"},
};
INSTANTIATE_TEST_SUITE_P(Moves, AfterMoveTest, ::testing::ValuesIn(kAfterCases),
                         [](const ::testing::TestParamInfo<AfterCase>& p) { return p.param.Name; });

} // namespace
} // namespace quorvel::test

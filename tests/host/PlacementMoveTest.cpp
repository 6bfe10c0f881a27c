// The screen's whole placement read against the e-board's: the opponent's move from the
// pieces alone (a premove played at once, no highlight), a takeback, a new game, a board
// that differs and where.
#include "FenPlacement.h"
#include "eboard/PlacementMove.h"

#include "SquareNames.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel::test {
namespace {

EboardPosition Position(const std::string& fen) {
    return EboardPosition::FromPlacement(FenSquares(fen));
}

// The screen's placement; `unknown` names squares read as unknown, such as "a1 h8".
ScreenPlacement Screen(const std::string& fen, const std::string& unknown = "") {
    // Both boards are built from the same FEN expansion, so square i of the screen and square i of
    // the e-board are the same square. A case then differs only where its two placements or its
    // unknown list make it differ.
    ScreenPlacement screen;
    const std::string squares = FenSquares(fen);
    for (std::size_t i = 0; i < 64; ++i)
        screen.Squares[i] = squares[i];
    // Each name takes two characters and one separator, hence the step of 3: "a1 h8" is read at 0
    // and 3. Comparing i + 1 with the size keeps the last substr whole and lets an empty list skip
    // the loop without an unsigned subtraction wrapping round.
    for (std::size_t i = 0; i + 1 < unknown.size(); i += 3)
        screen.Squares[static_cast<std::size_t>(Sq(unknown.substr(i, 2)).Index())] =
            ScreenPlacement::kUnknown;
    return screen;
}

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

struct MoveCase {
    const char* What;
    // 0 when the user plays white, 1 when black; the move to be read belongs to the other colour.
    int UserSide;
    const char* Eboard;
    const char* Screen;
    // Names in the form Screen() takes, exactly one space between them.
    const char* Unknown;
    const char* Move; // "" when no move is read
    // The piece in FEN case, so 'q' for black and 'N' for white; 0 when the move promotes nothing.
    char Promoted;
};

class PlacementMoveCases : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PlacementMoveCases, ReadsTheOpponentsMoveFromThePieces) {
    const MoveCase& c = GetParam();
    const PlacementReading reading =
        ReadPlacementAgainst(Screen(c.Screen, c.Unknown), c.UserSide, Position(c.Eboard));
    const std::string move = c.Move;
    // These rows only rule out an opponent's move. Which other verdict comes back is left open,
    // and the move fields are not looked at.
    if (move.empty()) {
        EXPECT_NE(reading.Verdict, PlacementVerdict::OpponentMove) << c.What;
        return;
    }
    ASSERT_EQ(reading.Verdict, PlacementVerdict::OpponentMove) << c.What;
    // The two names joined give the form of the table: "e7" and "e5" make "e7e5". Castling is told
    // by the king's squares alone (e8g8), en passant by the capturing pawn's (e5f6), though more
    // squares than those two change.
    EXPECT_EQ(std::string(reading.Move.SourceName.data()) + reading.Move.DestinationName.data(),
              move)
        << c.What;
    EXPECT_EQ(reading.Promoted, c.Promoted) << c.What;
}

// Each row differs from its e-board placement by what the screen shows in addition. En passant,
// for one, changes three squares: e5 and f5 empty, f6 filled. The rows with an empty move keep the
// rule from the other side: a change of the user's own colour, an illegal path or two moved pieces
// must not pass as the opponent's move.
INSTANTIATE_TEST_SUITE_P(
    Table, PlacementMoveCases,
    ::testing::Values(
        MoveCase{"a pawn's first move, no highlight needed", 1, kStart,
                 "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "", "e2e4", 0},
        MoveCase{"unknown squares the move does not touch", 1, kStart,
                 "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "a8 h8 c7", "e2e4", 0},
        MoveCase{"the destination unknown: not read", 1, kStart,
                 "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "e4", "", 0},
        // The user's Nf3 went to the site as a premove before 1...e5 came; the site played
        // it at once: the e-board has 1.e4 and Nf3, the screen also 1...e5.
        MoveCase{"a premove played at once after the opponent's move", 0,
                 "rnbqkbnr/pppppppp/8/8/4P3/5N2/PPPP1PPP/RNBQKB1R",
                 "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R", "", "e7e5", 0},
        MoveCase{"a capture", 0, "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR",
                 "rnbqkbnr/ppp1pppp/8/8/4p3/8/PPPP1PPP/RNBQKBNR", "", "d5e4", 0},
        MoveCase{"castling short", 0, "rnbqk2r/pppp1ppp/5n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1",
                 "rnbq1rk1/pppp1ppp/5n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1", "", "e8g8", 0},
        MoveCase{"en passant", 1, "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR",
                 "rnbqkbnr/ppp1p1pp/5P2/3p4/8/8/PPPP1PPP/RNBQKBNR", "", "e5f6", 0},
        MoveCase{"a capture promoting to a queen", 0, "1r2kbnr/p4ppp/8/8/8/8/PPPPPPpP/RNBQKB1R",
                 "1r2kbnr/p4ppp/8/8/8/8/PPPPPP1P/RNBQKB1q", "", "g2h1", 'q'},
        MoveCase{"an underpromotion", 1, "8/1P6/8/8/8/2k5/8/4K3", "1N6/8/8/8/8/2k5/8/4K3", "",
                 "b7b8", 'N'},
        MoveCase{"the user's own piece moved: no move of the opponent's", 0, kStart,
                 "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "", "", 0},
        MoveCase{"a bishop through a pawn: no legal move", 1, kStart,
                 "rnbqkbnr/pppppppp/8/8/8/4B3/PPPPPPPP/RN1QKBNR", "", "", 0},
        MoveCase{"two pieces moved", 1, kStart, "rnbqkbnr/pppppppp/8/8/3PP3/8/PPP2PPP/RNBQKBNR", "",
                 "", 0}));

// Unknown squares count neither for nor against: d4 and e5 are unread here, and the other 62
// match.
TEST(PlacementMoveTest, TheSameBoardAgrees) {
    EXPECT_EQ(ReadPlacementAgainst(Screen(kStart, "d4 e5"), 0, Position(kStart)).Verdict,
              PlacementVerdict::Agrees);
}

TEST(PlacementMoveTest, TooFewSquaresReadOrNoSideSayNothing) {
    // Nine unknown squares leave 55 read, which is too few for a verdict even though all of those
    // match; the table above still reads a move with three unknown.
    const std::string many = "a1 b1 c1 d1 e1 f1 g1 h1 a3";
    EXPECT_EQ(ReadPlacementAgainst(Screen(kStart, many), 0, Position(kStart)).Verdict,
              PlacementVerdict::NotRead);
    EXPECT_EQ(ReadPlacementAgainst(Screen(kStart), -1, Position(kStart)).Verdict,
              PlacementVerdict::NotRead);
    // A default-constructed position holds no placement, so there is nothing to compare the screen
    // with.
    EXPECT_EQ(ReadPlacementAgainst(Screen(kStart), 0, EboardPosition{}).Verdict,
              PlacementVerdict::NotRead);
}

// The displaced pawn is white and so is the user, so the difference cannot be explained as an
// opponent's move and comes back as squares.
TEST(PlacementMoveTest, AMisplacedPieceIsNamed) {
    // The user's e-board has the e4 pawn knocked onto e3.
    const PlacementReading reading =
        ReadPlacementAgainst(Screen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR"), 0,
                             Position("rnbqkbnr/pppppppp/8/8/8/4P3/PPPP1PPP/RNBQKBNR"));
    ASSERT_EQ(reading.Verdict, PlacementVerdict::Differs);
    // Both ends are named, the square that lacks the pawn and the one that wrongly holds it, in
    // board order from a8: rank 4 comes before rank 3.
    EXPECT_EQ(std::string(DifferingSquaresText(reading.Differing).data()), "e4, e3");
}

TEST(PlacementMoveTest, ANewGameOnTheScreenIsRecognised) {
    // No earlier positions are passed, so the starting placement is enough by itself for this
    // verdict.
    const PlacementReading reading = ReadPlacementAgainst(
        Screen(kStart), 1, Position("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR"));
    EXPECT_EQ(reading.Verdict, PlacementVerdict::NewGame);
}

TEST(PlacementMoveTest, ATakebackOfOneOrTwoMovesIsRecognised) {
    const char* const ply1 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";
    const char* const ply2 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR";
    const char* const ply3 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R";
    EarlierPositions earlier;
    // Newest first: the entry at index 0 is one ply behind the e-board, index 1 two plies.
    // Swapping them would swap the PliesBack values expected below.
    earlier.Plies = {Position(ply2), Position(ply1)};
    PlacementReading reading = ReadPlacementAgainst(Screen(ply2), 1, Position(ply3), earlier);
    EXPECT_EQ(reading.Verdict, PlacementVerdict::TakeBack);
    EXPECT_EQ(reading.PliesBack, 1);
    reading = ReadPlacementAgainst(Screen(ply1), 1, Position(ply3), earlier);
    EXPECT_EQ(reading.Verdict, PlacementVerdict::TakeBack);
    EXPECT_EQ(reading.PliesBack, 2);
    // Three moves back is no takeback it knows of: the squares are named.
    reading = ReadPlacementAgainst(Screen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", ""), 1,
                                   Position(ply3), earlier);
    // The placement three plies back is the starting position, so it reads as a new game although
    // the list of earlier positions does not hold it.
    EXPECT_EQ(reading.Verdict, PlacementVerdict::NewGame);
}

TEST(PlacementMoveTest, TheSquaresTextStopsAtItsLimit) {
    EXPECT_EQ(std::string(DifferingSquaresText(0).data()), "");
    // With all 64 bits set the text names squares up to the limit, then marks the rest with "...";
    // without a second argument the limit is eight.
    EXPECT_EQ(std::string(DifferingSquaresText(~std::uint64_t{0}, 3).data()), "a8, b8, c8, ...");
    EXPECT_EQ(std::string(DifferingSquaresText(~std::uint64_t{0}).data()),
              "a8, b8, c8, d8, e8, f8, g8, h8, ...");
}

} // namespace
} // namespace quorvel::test

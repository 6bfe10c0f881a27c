/*
 * Checks how ChessPosition reads and writes placements, applies moves and puts them into words,
 * mostly by comparing the whole placement text after a move, so a stray change on another square
 * also fails. Squares are given by name through Sq, and most moves go through Play, which leaves
 * the promotion piece at its default. Each test builds its own position, but the moves within one
 * build on each other, so their order matters.
 */
#include "ChessPosition.h"

#include <gtest/gtest.h>

using namespace quorvel_tools;

namespace {

// A mistyped name gives -1, which Apply refuses as "bad-square", so the mistake shows up as a
// failed move.
int Sq(const char* name) {
    return ParseSquare(name);
}

// Changes the position passed in; callers rely on that to play several moves in a row.
MoveOutcome Play(ChessPosition& p, const char* from, const char* to) {
    return p.Apply(Sq(from), Sq(to));
}

// The index counts from a8 along each rank and then down: (8 - rank) * 8 + file, with the a-file
// as 0. So a7 is 8 and h1 is 7 * 8 + 7 = 63.
TEST(ChessPosition, SquareIndexFollowsPlacementOrder) {
    EXPECT_EQ(Sq("a8"), 0);
    EXPECT_EQ(Sq("h8"), 7);
    EXPECT_EQ(Sq("a7"), 8);
    EXPECT_EQ(Sq("h1"), 63);
    EXPECT_EQ(SquareName(Sq("e2")), "e2");
    // Empty, too short, file and rank out of range on either side, and an upper-case file, which
    // is not accepted.
    for (const char* bad : {"", "e", "i2", "e9", "E2", "e0"}) {
        EXPECT_EQ(ParseSquare(bad), -1) << bad;
    }
}

TEST(ChessPosition, StartPlacementRoundTrips) {
    const ChessPosition p = ChessPosition::Start();
    EXPECT_EQ(p.Placement(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    EXPECT_EQ(p.At(Sq("e1")), 'K');
    EXPECT_EQ(p.At(Sq("d8")), 'q');
    EXPECT_EQ(p.At(Sq("e4")), ' ');
}

// The cases are an empty text, too few ranks, a last rank of seven squares, a digit above 8, a
// last rank of nine squares and an unknown letter.
TEST(ChessPosition, MalformedPlacementLeavesPositionUnchanged) {
    for (const char* bad : {"", "8/8/8", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN",
                            "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR",
                            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNRR",
                            "rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR"}) {
        // A full board is the starting point because several cases go wrong only after valid
        // ranks; a reader that wrote as it went would leave a partly changed board.
        ChessPosition p = ChessPosition::Start();
        EXPECT_FALSE(p.SetPlacement(bad)) << bad;
        EXPECT_EQ(p.Placement(), ChessPosition::Start().Placement()) << bad;
    }
}

TEST(ChessPosition, PlainMoveAndCapture) {
    ChessPosition p = ChessPosition::Start();
    MoveOutcome m = Play(p, "e2", "e4");
    ASSERT_TRUE(m.Ok);
    EXPECT_EQ(m.Piece, 'P');
    EXPECT_FALSE(m.Capture);
    EXPECT_EQ(ChessPosition::MoveText(m, Sq("e2"), Sq("e4")), "Pe2-e4");
    ASSERT_TRUE(Play(p, "d7", "d5").Ok);
    // Needs both moves before it: they put the white pawn on e4 and the black one on d5, which
    // makes the text use "x" instead of "-".
    m = Play(p, "e4", "d5");
    ASSERT_TRUE(m.Capture);
    EXPECT_EQ(ChessPosition::MoveText(m, Sq("e4"), Sq("d5")), "Pe4xd5");
    EXPECT_EQ(p.Placement(), "rnbqkbnr/ppp1pppp/8/3P4/8/8/PPPP1PPP/RNBQKBNR");
}

// Each refusal has its own reason. Moving e2 to e2 must say "same-square", although the
// destination also holds a piece of the mover's colour.
TEST(ChessPosition, RefusedMovesChangeNothing) {
    ChessPosition p = ChessPosition::Start();
    const std::string before = p.Placement();
    EXPECT_STREQ(Play(p, "e4", "e5").Error, "empty-source");
    EXPECT_STREQ(Play(p, "e1", "e2").Error, "own-piece-on-destination");
    EXPECT_STREQ(p.Apply(Sq("e2"), Sq("e2")).Error, "same-square");
    EXPECT_STREQ(p.Apply(-1, 3).Error, "bad-square");
    EXPECT_EQ(p.Placement(), before);
}

// A king moving two files from its home square brings the rook on that side to the square it
// crossed: e1 to g1 puts the h1 rook on f1. The other three rooks must stay where they are.
TEST(ChessPosition, CastlingMovesTheRookOnBothWings) {
    struct Case {
        const char* placement;
        const char* from;
        const char* to;
        const char* after;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R", "e1", "g1", "r3k2r/8/8/8/8/8/8/R4RK1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R", "e1", "c1", "r3k2r/8/8/8/8/8/8/2KR3R"},
        {"r3k2r/8/8/8/8/8/8/R3K2R", "e8", "g8", "r4rk1/8/8/8/8/8/8/R3K2R"},
        {"r3k2r/8/8/8/8/8/8/R3K2R", "e8", "c8", "2kr3r/8/8/8/8/8/8/R3K2R"},
    };
    for (const Case& c : cases) {
        ChessPosition p;
        ASSERT_TRUE(p.SetPlacement(c.placement));
        const MoveOutcome m = Play(p, c.from, c.to);
        EXPECT_TRUE(m.Castle) << c.from << c.to;
        EXPECT_EQ(p.Placement(), c.after) << c.from << c.to;
    }
}

// The white pawn lands on the empty d6, yet the move counts as a capture and the pawn on d5
// disappears.
TEST(ChessPosition, EnPassantRemovesThePawnOnlyRightAfterTheDoubleStep) {
    ChessPosition p;
    ASSERT_TRUE(p.SetPlacement("4k3/3p4/8/4P3/8/8/8/4K3"));
    ASSERT_TRUE(Play(p, "d7", "d5").Ok);
    const MoveOutcome m = Play(p, "e5", "d6");
    EXPECT_TRUE(m.EnPassant);
    EXPECT_TRUE(m.Capture);
    EXPECT_EQ(p.Placement(), "4k3/8/3P4/8/8/8/8/4K3");

    // One move later the chance is gone: the diagonal step takes nothing.
    ASSERT_TRUE(p.SetPlacement("4k3/3p4/8/4P3/8/8/8/4K3"));
    ASSERT_TRUE(Play(p, "d7", "d5").Ok);
    // Any move in between ends the chance. White then moves twice in a row, which Apply accepts:
    // it does not keep track of whose turn it is.
    ASSERT_TRUE(Play(p, "e1", "e2").Ok);
    const MoveOutcome late = Play(p, "e5", "d6");
    EXPECT_FALSE(late.EnPassant);
    // Both pawns remain, on d6 and d5, so the diagonal step was carried out as a plain move.
    EXPECT_EQ(p.Placement(), "4k3/8/3P4/3p4/8/8/4K3/8");
}

// Covers a promotion that also captures and one that does not. The text names the queen in upper
// case, while the board holds 'Q' for white and 'q' for black.
TEST(ChessPosition, PromotionMakesAQueenOfTheMoversColour) {
    ChessPosition p;
    ASSERT_TRUE(p.SetPlacement("1n2k3/P7/8/8/8/8/6p1/4K3"));
    MoveOutcome m = Play(p, "a7", "b8");
    EXPECT_TRUE(m.Promotion);
    EXPECT_EQ(ChessPosition::MoveText(m, Sq("a7"), Sq("b8")), "Pa7xb8=Q");
    m = Play(p, "g2", "g1");
    EXPECT_TRUE(m.Promotion);
    EXPECT_EQ(p.Placement(), "1Q2k3/8/8/8/8/8/8/4K1q1");
}

TEST(ChessPosition, PromotionMakesThePieceAskedFor) {
    struct Case {
        char Asked;
        char Made;
    };
    // Either letter case is accepted, and a piece that cannot be promoted to, or none at all,
    // falls back to a queen.
    const Case cases[] = {{'N', 'N'}, {'n', 'N'}, {'R', 'R'}, {'b', 'B'},
                          {'Q', 'Q'}, {'K', 'Q'}, {'P', 'Q'}, {0, 'Q'}};
    for (const Case& c : cases) {
        ChessPosition p;
        ASSERT_TRUE(p.SetPlacement("4k3/P7/8/8/8/8/6p1/4K3"));
        MoveOutcome m = p.Apply(Sq("a7"), Sq("a8"), c.Asked);
        EXPECT_TRUE(m.Promotion) << c.Asked;
        EXPECT_EQ(m.PromotedTo, c.Made) << c.Asked;
        EXPECT_EQ(p.At(Sq("a8")), c.Made) << c.Asked;
        EXPECT_EQ(ChessPosition::MoveText(m, Sq("a7"), Sq("a8")), std::string("Pa7-a8=") + c.Made);
        m = p.Apply(Sq("g2"), Sq("g1"), c.Asked);
        // PromotedTo is upper case, but the piece on the board takes the mover's colour: asking
        // for 'N' puts 'n' on g1.
        EXPECT_EQ(p.At(Sq("g1")), static_cast<char>(std::tolower(c.Made))) << c.Asked;
    }
    // Named on a move that does not promote, the piece changes nothing.
    ChessPosition p = ChessPosition::Start();
    const MoveOutcome m = p.Apply(Sq("e2"), Sq("e4"), 'N');
    EXPECT_FALSE(m.Promotion);
    EXPECT_EQ(m.PromotedTo, 0);
    EXPECT_EQ(p.At(Sq("e4")), 'P');
    EXPECT_EQ(ChessPosition::MoveText(m, Sq("e2"), Sq("e4")), "Pe2-e4");
}

} // namespace

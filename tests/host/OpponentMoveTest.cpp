#include "common/Text.h"
#include "eboard/OpponentMove.h"
#include "eboard/SanMove.h"
#include "recognition/BoardAnalysis.h"

#include "SquareNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string>

namespace quorvel::test {
namespace {

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
constexpr const char* kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";
// Kings and rooks alone on their home squares, so both wings are open for both sides and one board
// serves the eight successful castling cases.
constexpr const char* kCastlingBoard = "r3k2r/8/8/8/8/8/8/R3K2R";

// An e-board position from a FEN placement (ranks 8 to 1, digits for empty squares).
EboardPosition Board(const char* fen) {
    // Squares run from a8 to h1, so a square's index is (8 - rank) * 8 + file, with file a as 0.
    // For kAfterE4 the fifth rank string "4P3" becomes four spaces, P and three spaces, which puts
    // the pawn at index 36, e4.
    std::string squares;
    for (const char* p = fen; *p != 0; ++p) {
        if (*p >= '1' && *p <= '8')
            squares.append(static_cast<std::size_t>(*p - '0'), ' ');
        else if (*p != '/')
            squares += *p;
    }
    // A mistyped placement fails here with its text. EXPECT is needed because the ASSERT macros
    // return without a value and cannot be used in a function that returns one.
    EXPECT_EQ(squares.size(), 64u) << fen;
    return EboardPosition::FromPlacement(squares);
}

SquarePair Pair(const char* a, const char* b) {
    return SquarePair{Sq(a), Sq(b)};
}

std::string Text(const MoveReading& reading) {
    // Reads up to the first zero byte, so a reading without a move compares equal to "".
    return reading.Text.data();
}

// Two characters and a terminator. Square names and the name fields of a reading share this form,
// so both can be compared as strings.
std::string Name(const std::array<char, 3>& name) {
    return name.data();
}

// Directed verdicts carry a move; the others carry none.
bool HasMove(MoveVerdict verdict) {
    return verdict == MoveVerdict::OpponentMove || verdict == MoveVerdict::UsersOwnMove ||
           verdict == MoveVerdict::OpponentMoveSeen;
}

// One pair of squares and everything ReadOpponentMove must report for it. The same expectations
// hold for both orders of the pair.
struct ReadCase {
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits or underscores.
    const char* Name;
    const char* Fen;
    // 0 when the user plays white, 1 when the user plays black; the opponent has the other colour.
    std::int32_t UserSide;
    const char* SquareA;
    const char* SquareB;
    MoveVerdict Verdict;
    const char* Text; // "" where the verdict carries no move
    char Piece;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure;
// without it the struct would be shown as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.Name;
}

std::string CaseName(const ::testing::TestParamInfo<ReadCase>& param) {
    return param.param.Name;
}

class ReadOpponentMoveTest : public ::testing::TestWithParam<ReadCase> {};

// Each pair is read in both orders: the recogniser's scan order must not matter.
TEST_P(ReadOpponentMoveTest, ReadsThePairAgainstThePosition) {
    const ReadCase& c = GetParam();
    const EboardPosition position = Board(c.Fen);
    for (const SquarePair& pair : {Pair(c.SquareA, c.SquareB), Pair(c.SquareB, c.SquareA)}) {
        SCOPED_TRACE(std::string(Name(pair.First.Name())) + "," + Name(pair.Second.Name()));
        const MoveReading reading = ReadOpponentMove(pair, c.UserSide, position);
        EXPECT_EQ(reading.Verdict, c.Verdict);
        EXPECT_EQ(Text(reading), c.Text);
        EXPECT_EQ(reading.Piece, c.Piece);
        if (HasMove(c.Verdict)) {
            const std::string text = c.Text;
            EXPECT_EQ(reading.Mover, text[0]);
            EXPECT_EQ(Name(reading.SourceName), text.substr(2, 2));
            EXPECT_EQ(Name(reading.DestinationName), text.substr(4, 2));
            EXPECT_EQ(reading.Source, Sq(text.substr(2, 2)));
            EXPECT_EQ(reading.Destination, Sq(text.substr(4, 2)));
        } else {
            EXPECT_EQ(reading.Mover, 0);
            // No direction: the squares as they were given.
            EXPECT_EQ(reading.SourceName, pair.First.Name());
            EXPECT_EQ(reading.DestinationName, pair.Second.Name());
        }
    }
}

constexpr auto kMove = MoveVerdict::OpponentMove;
constexpr auto kOwn = MoveVerdict::UsersOwnMove;
constexpr auto kSeen = MoveVerdict::OpponentMoveSeen;
constexpr auto kDisagrees = MoveVerdict::Disagrees;

// Here the position is from before the move: the opponent's piece still stands on its source.
// Castling is reported by the king's own step even when the rook's square is highlighted, so e1
// with h1 gives W:e1g1 and e1 with a1 gives W:e1c1. In the en passant cases the destination is
// empty and the user's pawn stands beside the source, for example black d4 to e3 past the white
// pawn on e4.
const ReadCase kOpponentMoves[] = {
    {"KnightMove", kAfterE4, 0, "g8", "f6", kMove, "B:g8f6", 'n'},
    {"PawnPush", kStart, 1, "e2", "e4", kMove, "W:e2e4", 'P'},
    {"PawnSingleStep", kAfterE4, 0, "d7", "d6", kMove, "B:d7d6", 'p'},
    {"PawnCapturesUsersPawn", "rnbqkbnr/ppp1pppp/8/3p4/4P3/2N5/PPPP1PPP/R1BQKBNR", 0, "d5", "e4",
     kMove, "B:d5e4", 'p'},
    {"KnightCapturesUsersQueen", "4k3/8/8/8/8/6q1/8/4KN2", 1, "f1", "g3", kMove, "W:f1g3", 'N'},
    // Light pieces where the brightness rule read the move as black's.
    {"WhiteBishopMove", "4k3/8/8/8/8/8/8/2B1K3", 1, "c1", "g5", kMove, "W:c1g5", 'B'},
    {"WhiteQueenMove", "4k3/8/8/8/8/8/8/3QK3", 1, "d1", "h5", kMove, "W:d1h5", 'Q'},
    {"WhiteQueenCapturesFile", "4k3/8/8/3p4/8/8/8/3QK3", 1, "d1", "d5", kMove, "W:d1d5", 'Q'},
    {"WhiteRookMove", "4k3/8/8/8/8/8/8/R3K3", 1, "a1", "a7", kMove, "W:a1a7", 'R'},
    {"BlackKingStep", "4k3/8/8/8/8/8/8/4K3", 0, "e8", "d7", kMove, "B:e8d7", 'k'},
    // Castling drawn as the king's and the rook's squares.
    {"WhiteShortKingRook", kCastlingBoard, 1, "e1", "h1", kMove, "W:e1g1", 'K'},
    {"WhiteLongKingRook", kCastlingBoard, 1, "e1", "a1", kMove, "W:e1c1", 'K'},
    {"BlackShortKingRook", kCastlingBoard, 0, "e8", "h8", kMove, "B:e8g8", 'k'},
    {"BlackLongKingRook", kCastlingBoard, 0, "e8", "a8", kMove, "B:e8c8", 'k'},
    // Castling drawn as the king's own squares.
    {"WhiteShortKingSquares", kCastlingBoard, 1, "e1", "g1", kMove, "W:e1g1", 'K'},
    {"WhiteLongKingSquares", kCastlingBoard, 1, "e1", "c1", kMove, "W:e1c1", 'K'},
    {"BlackShortKingSquares", kCastlingBoard, 0, "e8", "g8", kMove, "B:e8g8", 'k'},
    {"BlackLongKingSquares", kCastlingBoard, 0, "e8", "c8", kMove, "B:e8c8", 'k'},
    {"BlackEnPassant", "4k3/8/8/8/3pP3/8/8/4K3", 0, "d4", "e3", kMove, "B:d4e3", 'p'},
    {"WhiteEnPassant", "4k3/8/8/3Pp3/8/8/8/4K3", 1, "d5", "e6", kMove, "W:d5e6", 'P'},
    {"WhitePromotion", "6k1/4P3/8/8/8/8/8/4K3", 1, "e7", "e8", kMove, "W:e7e8", 'P'},
    {"WhitePromotionCapture", "3r2k1/4P3/8/8/8/8/8/4K3", 1, "e7", "d8", kMove, "W:e7d8", 'P'},
    {"BlackPromotion", "4k3/8/8/8/8/8/1p6/4K3", 0, "b2", "b1", kMove, "B:b2b1", 'p'},
};
INSTANTIATE_TEST_SUITE_P(OpponentMoves, ReadOpponentMoveTest, ::testing::ValuesIn(kOpponentMoves),
                         CaseName);

// In the first group the move is already on the board: the source is empty and the piece stands on
// the destination. Castling made with e1 and h1 highlighted leaves both empty, so it shows by the
// king on g1 and the rook on f1; the user's side then decides between kOwn and kSeen. The
// counterpart with a king on g1 but no rook on f1 must disagree. The remaining cases break one
// condition each, such as a blocked path, a wrong direction or a missing rook.
const ReadCase kNotOpponentMoves[] = {
    // The user's move, replayed on the screen and already on the e-board: silent.
    {"UsersPawnPush", kAfterE4, 0, "e2", "e4", kOwn, "W:e2e4", 'P'},
    {"UsersBlackReply", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR", 1, "e7", "e5", kOwn,
     "B:e7e5", 'p'},
    {"UsersCastlingKingRookMade", "r3k2r/8/8/8/8/8/8/R4RK1", 0, "e1", "h1", kOwn, "W:e1g1", 'K'},
    {"UsersLongCastlingKingRookMade", "2kr3r/8/8/8/8/8/8/R3K2R", 1, "e8", "a8", kOwn, "B:e8c8",
     'k'},
    {"OpponentsCastlingAlreadyRepeated", "r3k2r/8/8/8/8/8/8/R4RK1", 1, "e1", "h1", kSeen, "W:e1g1",
     'K'},
    // Pairs the position cannot hold as the opponent's move.
    {"TwoEmptySquares", kStart, 0, "e4", "e5", kDisagrees, "", 0},
    {"TwoEmptyCornerSquaresNotCastled", "4k3/8/8/8/8/8/8/6K1", 0, "e1", "h1", kDisagrees, "", 0},
    {"TwoOpponentPieces", kStart, 0, "g8", "f8", kDisagrees, "", 0},
    {"TwoUsersPieces", kStart, 0, "d2", "e2", kDisagrees, "", 0},
    {"KnightCannotReach", kStart, 0, "b8", "e2", kDisagrees, "", 0},
    {"BishopBlocked", "4k3/8/8/8/8/8/3P4/2B1K3", 1, "c1", "g5", kDisagrees, "", 0},
    {"PawnBackwards", "4k3/8/8/4p3/8/8/8/4K3", 0, "e5", "e6", kDisagrees, "", 0},
    {"PawnPushOntoPiece", "4k3/8/8/4p3/4P3/8/8/4K3", 1, "e4", "e5", kDisagrees, "", 0},
    {"PawnDoubleStepOffHomeRank", "4k3/8/8/8/8/4P3/8/4K3", 1, "e3", "e5", kDisagrees, "", 0},
    {"PawnDiagonalToEmptyWithoutPassedPawn", "4k3/8/8/8/3p4/8/8/4K3", 0, "d4", "e3", kDisagrees, "",
     0},
    {"LongCastlingBlocked", "rn2k2r/8/8/8/8/8/8/R3K2R", 0, "e8", "a8", kDisagrees, "", 0},
    {"LongCastlingKingSquaresBlocked", "rn2k2r/8/8/8/8/8/8/R3K2R", 0, "e8", "c8", kDisagrees, "",
     0},
    {"CastlingWithoutRook", "4k3/8/8/8/8/8/8/4K3", 1, "e1", "g1", kDisagrees, "", 0},
    {"KingAndRookOffHomeSquares", "4k3/8/8/8/8/8/8/3K3R", 1, "d1", "h1", kDisagrees, "", 0},
};
INSTANTIATE_TEST_SUITE_P(NotOpponentMoves, ReadOpponentMoveTest,
                         ::testing::ValuesIn(kNotOpponentMoves), CaseName);

TEST(ReadOpponentMove, PositionNeverReportedIsUnknown) {
    // A default position has no square reported. The names still come back in the given order, so
    // a caller can tell which squares were lit although no direction is known.
    const MoveReading reading = ReadOpponentMove(Pair("g8", "f6"), 0, EboardPosition{});
    EXPECT_EQ(reading.Verdict, MoveVerdict::PositionUnknown);
    EXPECT_EQ(Text(reading), "");
    EXPECT_EQ(reading.Piece, 0);
    EXPECT_EQ(Name(reading.SourceName), "g8");
    EXPECT_EQ(Name(reading.DestinationName), "f6");
}

TEST(ReadOpponentMove, PositionWithAnyUnreportedOrForeignSquareIsUnknown) {
    // Only a1 unreported (a short report) or holding a byte that is no piece: the rest of
    // the board would read as a move, but a partial position is not trusted.
    for (const char bad : {'\0', 'x', '/', '1'}) {
        EboardPosition position = Board(kAfterE4);
        // Index 56 is a1, (8 - 1) * 8 + 0, far from g8 and f6. The digit is written straight into
        // the squares, where it is not expanded as it would be in a FEN.
        position.Squares[56] = bad;
        EXPECT_FALSE(position.IsKnown()) << static_cast<int>(bad);
        EXPECT_EQ(ReadOpponentMove(Pair("g8", "f6"), 0, position).Verdict,
                  MoveVerdict::PositionUnknown)
            << static_cast<int>(bad);
    }
    EXPECT_TRUE(Board(kAfterE4).IsKnown());
    // An empty board is a complete report: a space means an empty square, while a zero byte means
    // a square that was not reported.
    EXPECT_TRUE(Board("8/8/8/8/8/8/8/8").IsKnown());
}

TEST(ReadOpponentMove, NeedsTwoDistinctSquaresAndASide) {
    const EboardPosition position = Board(kAfterE4);
    EXPECT_EQ(ReadOpponentMove(Pair("g8", "g8"), 0, position).Verdict, MoveVerdict::NotTwoSquares);
    EXPECT_EQ(ReadOpponentMove(SquarePair{Sq("g8"), Square::At(8, 1)}, 0, position).Verdict,
              MoveVerdict::NotTwoSquares);
    EXPECT_EQ(ReadOpponentMove(SquarePair{Square(), Sq("f6")}, 0, position).Verdict,
              MoveVerdict::NotTwoSquares);
    for (const std::int32_t side : {-1, 2}) {
        const MoveReading reading = ReadOpponentMove(Pair("g8", "f6"), side, position);
        EXPECT_EQ(reading.Verdict, MoveVerdict::NoSide) << side;
        EXPECT_EQ(Text(reading), "");
        EXPECT_EQ(Name(reading.SourceName), "");
    }
}

// A move the program knows settles a pair that the position alone reads otherwise: the
// user's last move, or the opponent's move handed over; its squares in either order.
struct KnownCase {
    const char* Name;
    const char* Position;  // the e-board's, as it stands when the pair is read
    const char* AloneText; // the pair's reading without the known move
    bool UsersLast;        // the known move is the user's last, else the one handed over
    const char* From;
    const char* To;
    MoveVerdict Verdict;
    const char* Text;
    char Piece;
};

class KnownMoveTest : public ::testing::TestWithParam<KnownCase> {};

TEST_P(KnownMoveTest, SettlesThePairEitherWayRound) {
    const KnownCase& c = GetParam();
    const EboardPosition position = Board(c.Position);
    EXPECT_EQ(Text(ReadOpponentMove(Pair(c.From, c.To), 0, position)), c.AloneText);
    KnownMoves known;
    (c.UsersLast ? known.UsersLast : known.HandedOver) = Pair(c.From, c.To);
    for (const SquarePair& pair : {Pair(c.From, c.To), Pair(c.To, c.From)}) {
        const MoveReading reading = ReadOpponentMove(pair, 0, position, known);
        EXPECT_EQ(reading.Verdict, c.Verdict);
        EXPECT_EQ(Text(reading), c.Text);
        EXPECT_EQ(reading.Piece, c.Piece);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ReadOpponentMove, KnownMoveTest,
    ::testing::Values(
        // While the e-board's new position is on its way, the user's capture Qd1xd8 reads
        // as the opponent's queen capturing back; the user's last move settles it.
        KnownCase{"UsersLastMoveWinsOverAStalePosition", "3qk3/8/8/8/8/8/8/3QK3", "B:d8d1", true,
                  "d1", "d8", MoveVerdict::UsersOwnMove, "W:d1d8", 'Q'},
        // Once the user has repeated the opponent's Ng8-f6, the pair reads as the knight
        // going back; the move handed over settles it until the user's next move.
        KnownCase{"HandedOverMoveIsNotReadAgainOnceRepeated",
                  "rnbqkb1r/pppppppp/5n2/8/4P3/8/PPPP1PPP/RNBQKBNR", "B:f6g8", false, "g8", "f6",
                  MoveVerdict::OpponentMoveSeen, "B:g8f6", 'n'}),
    [](const auto& p) { return std::string(p.param.Name); });

// The user's last move is the user's even with no position yet; another pair is read as
// before.
TEST(ReadOpponentMove, UsersLastMoveNeedsNoPositionAndHoldsOnlyItsPair) {
    KnownMoves known;
    known.UsersLast = Pair("d1", "d8");
    EXPECT_EQ(ReadOpponentMove(Pair("d8", "d1"), 0, EboardPosition{}, known).Verdict,
              MoveVerdict::UsersOwnMove);
    EXPECT_EQ(Text(ReadOpponentMove(Pair("d8", "d2"), 0, Board("3qk3/8/8/8/8/8/8/3QK3"), known)),
              "B:d8d2");
}

// Not yet repeated, the knight handed over is still found on its source.
TEST(ReadOpponentMove, HandedOverMoveNotYetRepeatedFindsThePieceOnItsSource) {
    KnownMoves known;
    known.HandedOver = Pair("g8", "f6");
    EXPECT_EQ(ReadOpponentMove(Pair("f6", "g8"), 0, Board(kAfterE4), known).Piece, 'n');
}

// The candidates of a pass made with the given screen side, named as the recogniser does.
CandidateList Candidates(std::initializer_list<ColorSquare> squares, std::int32_t side = 0) {
    CandidateList list;
    for (const ColorSquare& square : squares) {
        // Count is both the next free index and the number of squares used, so the entries stay
        // packed from the front in the order given.
        ColorSquare& added = list.Squares[static_cast<std::size_t>(list.Count++)];
        added = square;
        // Replaces any name the square came with, so that name, column, row and side agree. The
        // side must be the one later passed to the function under test.
        added.SquareName = GetSquareName(square.Column, square.Row, side);
    }
    return list;
}

// The reading of a recogniser pass: its two candidates as squares for the screen's side.
MoveReading ReadCandidates(const CandidateList& list, std::int32_t screenSide,
                           std::int32_t userSide, const EboardPosition& position) {
    return ReadOpponentMove(HighlightedSquares(list, screenSide).value_or(SquarePair{}), userSide,
                            position);
}

// The pixel counts default to zero because the pair depends on column and row alone; just the
// comparison with InferMove needs them.
ColorSquare At(std::int32_t column, std::int32_t row, std::int32_t bright = 0,
               std::int32_t dark = 0) {
    ColorSquare square;
    square.Column = column;
    square.Row = row;
    square.BrightCount = bright;
    square.DarkCount = dark;
    return square;
}

TEST(HighlightedSquares, NamesTheTwoCandidatesForTheScreensSide) {
    const auto white = HighlightedSquares(Candidates({At(4, 4), At(4, 6)}), 0);
    ASSERT_TRUE(white.has_value());
    EXPECT_EQ(white->First, Sq("e4"));
    EXPECT_EQ(white->Second, Sq("e2"));

    const auto turned = HighlightedSquares(Candidates({At(4, 1), At(4, 3)}, 1), 1);
    ASSERT_TRUE(turned.has_value());
    EXPECT_EQ(turned->First, Sq("d2"));
    EXPECT_EQ(turned->Second, Sq("d4"));

    // The recogniser and this reading name squares by one turn: every cell is a distinct
    // square, a turned screen is the other turned half round, and the recogniser's names are
    // those squares'.
    std::uint64_t seen = 0;
    for (std::int32_t row = 0; row < 8; ++row)
        for (std::int32_t column = 0; column < 8; ++column) {
            const Square upright = FromScreen(column, row, 0);
            seen |= upright.Bit();
            for (std::int32_t side : {1, -1})
                EXPECT_EQ(FromScreen(7 - column, 7 - row, side), upright) << column << "," << row;
            EXPECT_EQ(Narrow(GetSquareName(column, row, 0)), upright.Name().data());
        }
    EXPECT_EQ(seen, ~std::uint64_t{0});
}

TEST(HighlightedSquares, NoneUnlessExactlyTwoDistinctSquaresOnTheBoard) {
    EXPECT_FALSE(HighlightedSquares(Candidates({}), 0).has_value());
    EXPECT_FALSE(HighlightedSquares(Candidates({At(4, 4)}), 0).has_value());
    EXPECT_FALSE(HighlightedSquares(Candidates({At(4, 4), At(4, 6), At(0, 0)}), 0).has_value());
    EXPECT_FALSE(HighlightedSquares(Candidates({At(4, 4), At(8, 6)}), 0).has_value());
    EXPECT_FALSE(HighlightedSquares(Candidates({At(-1, 4), At(4, 6)}), 0).has_value());
    EXPECT_FALSE(HighlightedSquares(Candidates({At(4, 4), At(4, 4)}), 0).has_value());
    EXPECT_EQ(ReadCandidates(Candidates({At(4, 4)}), 0, 1, Board(kStart)).Verdict,
              MoveVerdict::NotTwoSquares);
}

// A white bishop on a light highlight shows more dark outline than white: the brightness
// rule reads "B:", and mid-animation it takes the wrong square as the destination. The
// position reads the move the same whatever the pixels.
TEST(ReadOpponentMoveFromCandidates, IgnoresBrightnessAndScanOrder) {
    const EboardPosition position = Board("4k3/8/8/8/8/8/8/2B1K3");
    // Side 0: g5 is column 6 row 3, c1 column 2 row 7.
    const CandidateList settled = Candidates({At(6, 3, 10, 30), At(2, 7)});
    const CandidateList animating = Candidates({At(6, 3), At(2, 7, 10, 30)});
    EXPECT_EQ(InferMove(settled), u"B:c1g5");
    EXPECT_EQ(InferMove(animating), u"B:g5c1");
    for (const CandidateList* list : {&settled, &animating}) {
        const MoveReading reading = ReadCandidates(*list, 0, 1, position);
        EXPECT_EQ(reading.Verdict, MoveVerdict::OpponentMove);
        EXPECT_EQ(Text(reading), "W:c1g5");
        EXPECT_EQ(reading.Piece, 'B');
        EXPECT_EQ(reading.Mover, 'W');
    }
}

TEST(ReadOpponentMoveFromCandidates, UserPlayingBlackWithTheBoardTurned) {
    // Side 1: h1 at the top left, so g1 is column 1 row 0 and f3 column 2 row 2.
    const CandidateList list = Candidates({At(1, 0), At(2, 2)}, 1);
    const MoveReading reading = ReadCandidates(list, 1, 1, Board(kStart));
    EXPECT_EQ(reading.Verdict, MoveVerdict::OpponentMove);
    EXPECT_EQ(Text(reading), "W:g1f3");
    EXPECT_EQ(reading.Piece, 'N');

    // Black's own reply e7-e5 on the same turned screen (e7: column 3 row 6, e5: row 4).
    const MoveReading own =
        ReadCandidates(Candidates({At(3, 4), At(3, 6)}, 1), 1, 1,
                       Board("rnbqkbnr/pppp1ppp/8/4p3/8/5N2/PPPPPPPP/RNBQKB1R"));
    EXPECT_EQ(own.Verdict, MoveVerdict::UsersOwnMove);
    EXPECT_EQ(Text(own), "B:e7e5");
}

// One piece letter with a destination, and the exact text expected for them.
struct SanCase {
    char Piece;
    const char* Destination;
    const char* Expected;
};

// The letter is copied in its own case, so a black knight gives "nf3". Pawns and any byte that is
// no piece letter give the destination alone, which is also what a reading with piece 0 would
// produce.
TEST(MakeSanMove, PieceLetterKeptForPiecesDestinationAloneOtherwise) {
    const SanCase cases[] = {
        {'N', "f3", "Nf3"}, {'n', "f3", "nf3"}, {'B', "f3", "Bf3"}, {'R', "f3", "Rf3"},
        {'Q', "f3", "Qf3"}, {'b', "f3", "bf3"}, {'r', "f3", "rf3"}, {'q', "f3", "qf3"},
        {'K', "g1", "Kg1"}, {'k', "g8", "kg8"}, {'P', "f3", "f3"},  {'p', "f3", "f3"},
        {' ', "f3", "f3"},  {'\0', "f3", "f3"}, {'x', "f3", "f3"},  {'?', "e8", "e8"},
    };
    for (const SanCase& c : cases) {
        char out[8];
        // Fills the buffer with a marker so that a write beyond the expected text shows up.
        std::memset(out, '#', sizeof out);
        MakeSanMove(out, c.Piece, c.Destination[0], c.Destination[1]);
        EXPECT_STREQ(out, c.Expected) << static_cast<int>(c.Piece);
        // Nothing written past the terminator.
        const std::size_t used = std::strlen(c.Expected) + 1;
        // For "f3" three bytes are used with the terminator, so the bytes at index 3 to 7 must
        // still hold the marker; for "Nf3" it is 4 to 7.
        for (std::size_t i = used; i < sizeof out; ++i) {
            EXPECT_EQ(out[i], '#') << static_cast<int>(c.Piece) << " at " << i;
        }
    }
    MakeSanMove(nullptr, 'N', 'f', '3'); // no buffer: nothing happens
}

TEST(MakeSanMove, FromReadings) {
    struct Case {
        const char* Fen;
        std::int32_t UserSide;
        const char* A;
        const char* B;
        const char* Expected;
    };
    // The pairs are given destination first, so the text must follow the direction that was read.
    // Castling comes out as a plain king move, e1 with h1 giving "Kg1", and a promotion as the
    // destination square without a new piece.
    const Case cases[] = {
        {kAfterE4, 0, "f6", "g8", "nf6"},
        {kStart, 1, "e4", "e2", "e4"},
        {kCastlingBoard, 1, "h1", "e1", "Kg1"},
        {kCastlingBoard, 0, "a8", "e8", "kc8"},
        {"6k1/4P3/8/8/8/8/8/4K3", 1, "e8", "e7", "e8"},
    };
    for (const Case& c : cases) {
        const MoveReading reading = ReadOpponentMove(Pair(c.A, c.B), c.UserSide, Board(c.Fen));
        // The piece and destination below mean something only for a directed reading, so a wrong
        // verdict ends the test here.
        ASSERT_EQ(reading.Verdict, MoveVerdict::OpponentMove) << c.Expected;
        // The longest text just fits: a piece letter, file, rank and the terminator.
        char out[4];
        MakeSanMove(out, reading.Piece, reading.DestinationName[0], reading.DestinationName[1]);
        EXPECT_STREQ(out, c.Expected);
    }
}

TEST(SquareNames, ParseAndPrint) {
    struct Named {
        const char* Text;
        std::int32_t File, Rank;
    };
    for (const Named& c : {Named{"e4", 4, 4}, Named{"a1", 0, 1}, Named{"h8", 7, 8}}) {
        const std::optional<Square> square = Square::FromName(std::string_view(c.Text));
        ASSERT_TRUE(square.has_value()) << c.Text;
        EXPECT_EQ(square->File(), c.File) << c.Text;
        EXPECT_EQ(square->Rank(), c.Rank) << c.Text;
    }
    EXPECT_EQ(Square::FromName(std::u16string_view(u"h8")), Square::At(7, 8));
    for (const char* bad : {"", "e", "e44", "i1", "a0", "a9", "E4", "4e", "-"}) {
        EXPECT_FALSE(Square::FromName(std::string_view(bad)).has_value()) << bad;
    }
    EXPECT_FALSE(Square::FromName(std::u16string_view(u"\u0165"
                                                      u"4"))
                     .has_value());
    EXPECT_FALSE(Square::FromName(std::u16string_view(u"W:e2e4")).has_value());

    EXPECT_EQ(Name(Square::At(4, 4).Name()), "e4");
    EXPECT_EQ(Name(Square().Name()), "??");
    EXPECT_EQ(Name(Square::At(0, 9).Name()), "??");
}

TEST(EboardPositionValue, SquareLayoutAndCopies) {
    const EboardPosition start = Board(kStart);
    EXPECT_EQ(start.At(Sq("a8")), 'r');
    EXPECT_EQ(start.At(Sq("e1")), 'K');
    EXPECT_EQ(start.At(Sq("e2")), 'P');
    EXPECT_EQ(start.At(Sq("e4")), ' ');
    EXPECT_EQ(start.Squares[52], 'P'); // e2
    EXPECT_EQ(start.At(Square::At(8, 1)), 0);

    char raw[64];
    std::memcpy(raw, start.Squares.data(), 64);
    EXPECT_EQ(EboardPosition::FromSquares(raw).Squares, start.Squares);

    // A short placement leaves the rest unreported.
    const EboardPosition shortText = EboardPosition::FromPlacement("rnbqkbnr");
    EXPECT_EQ(shortText.At(Sq("h8")), 'r');
    EXPECT_EQ(shortText.At(Sq("a7")), 0);
    EXPECT_FALSE(shortText.IsKnown());
}

TEST(MoveReadingText, WidensForTheDialog) {
    const MoveReading reading = ReadOpponentMove(Pair("e2", "e4"), 1, Board(kStart));
    EXPECT_EQ(reading.Text16(), u"W:e2e4");
    // A default reading has an empty text, which must widen to an empty string too.
    EXPECT_EQ(MoveReading{}.Text16(), u"");
}

} // namespace
} // namespace quorvel::test

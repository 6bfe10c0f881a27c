// Learning the pieces and reading a placement, on boards drawn by a web board library
// (tests/fixtures/placements): what is learned only from a capture that shows its
// placement, a kind never seen is unknown rather than guessed, looks of another board size
// read nothing.
#include "platform/Image.h"
#include "recognition/PlacementReading.h"
#include "state/ScreenSquares.h"

#include "SquareNames.h"

#include <gtest/gtest.h>

#include <utility>

#ifndef QUORVEL_NO_PROBE
#include "FenPlacement.h"
#include "ProbeCore.h"

#include <string>

namespace quorvel::test {
namespace {

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
// The starting position drawn by chessground with the fantasy pieces, seen from Black's side.
const char* const kStartImage = "start-cg-fantasy-eeeed2-480-1-black.png";
const char* const kGameImage = "immortal-Nxf6-49-cg-fantasy-eeeed2-480-1-black.png";
// A board of the 1750 game after 7.Nd5+, with no white queen on it, and the starting
// position, in the same setting (chessboard-element, pixel pieces, seen from White's side).
const char* const kNoWhiteQueen = "legal-Nd5-28-ce-pixel-eeeed2-320-1_25-white.png";
const char* const kNoWhiteQueenFen = "rn1q1bnr/ppp1kB1p/3p2p1/3NN3/4P3/8/PPPP1PPP/R1BbK2R";
const char* const kNoWhiteQueenStart = "start-ce-pixel-eeeed2-320-1_25-white.png";

std::array<char, 64> Squares(const std::string& fen) {
    return FenSquareArray(fen);
}

ImageBuffer Load(const char* name) {
    ImageBuffer image;
    std::string error;
    EXPECT_TRUE(probe::LoadPngImage(
        std::string(QUORVEL_SOURCE_DIR) + "/tests/fixtures/placements/" + name, image, error))
        << error;
    return image;
}

std::int32_t Learn(PieceLooks& looks, const ImageBuffer& image, const std::string& fen,
                   int side = 1) {
    return looks.Learn(ImagePixelReader(image.View()), image.Width(), image.Height(), side,
                       Squares(fen));
}

ScreenPlacement Read(const PieceLooks& looks, const ImageBuffer& image, int side = 1) {
    return ReadPlacement(ImagePixelReader(image.View()), image.Width(), image.Height(), side,
                         looks);
}

TEST(PieceLooksTest, LearnsTheTwelveKindsFromTheStartingPositionAndReadsItBack) {
    const ImageBuffer start = Load(kStartImage);
    PieceLooks looks;
    EXPECT_EQ(Learn(looks, start, kStart), 32);
    EXPECT_EQ(looks.KnownKinds(), 12);
    EXPECT_EQ(Read(looks, start).Fen(), kStart);
}

TEST(PieceLooksTest, NothingIsLearnedFromACaptureThatShowsAnotherPlacement) {
    const ImageBuffer board = Load(kGameImage);
    PieceLooks looks;
    // The screen is at a game's move, the placement given the start: far more than two
    // squares disagree.
    EXPECT_EQ(Learn(looks, board, kStart), 0);
    EXPECT_EQ(looks.KnownKinds(), 0);
    EXPECT_FALSE(Read(looks, board).IsRead());
}

TEST(PieceLooksTest, AKindNeverLearnedIsUnknownNotGuessed) {
    PieceLooks looks;
    ASSERT_GT(Learn(looks, Load(kNoWhiteQueen), kNoWhiteQueenFen, 0), 20);
    EXPECT_FALSE(looks.Knows('Q'));
    EXPECT_TRUE(looks.Knows('q'));
    const ScreenPlacement read = Read(looks, Load(kNoWhiteQueenStart), 0);
    const std::array<char, 64> truth = Squares(kStart);
    const auto d1 = static_cast<std::size_t>(Sq("d1").Index());
    EXPECT_EQ(read.Squares[d1], ScreenPlacement::kUnknown);
    for (std::size_t i = 0; i < 64; ++i) {
        if (read.Squares[i] != ScreenPlacement::kUnknown) {
            EXPECT_EQ(read.Squares[i], truth[i]) << "square " << i;
        }
    }
}

// The queens of the starting position stand on one square colour each; a queen promoted on
// b8 stands on the other (tinted by the last move). Pieces are learned from the start.
TEST(PieceLooksTest, AQueenSeenOnOneSquareColourIsReadOnTheOther) {
    const char* const promoted = "rQb1kb1r/pp2qppp/5n2/4p3/8/8/PPPP1PPP/RNBQKBNR";
    struct Case {
        const char* Start;
        const char* Board;
        int Side;
    };
    const Case cases[] = {
        {"start-cg-pirouetti-dee3e6-360-1_5-white.png",
         "passant-cxb8Q-20-cg-pirouetti-dee3e6-360-1_5-white.png", 0},
        {"start-ce-firi-f0d9b5-320-1_25-black.png",
         "passant-cxb8Q-77-ce-firi-f0d9b5-320-1_25-black.png", 1},
        {"start-ce-totoy-eeeed2-320-2-white.png",
         "passant-cxb8Q-83-ce-totoy-eeeed2-320-2-white.png", 0},
        {"start-cm-standard-f0d9b5-441-1-white.png",
         "passant-cxb8Q-98-cm-standard-f0d9b5-441-1-white.png", 0},
    };
    const auto b8 = static_cast<std::size_t>(Sq("b8").Index());
    for (const Case& c : cases) {
        PieceLooks looks;
        ASSERT_EQ(Learn(looks, Load(c.Start), kStart, c.Side), 32) << c.Start;
        const ScreenPlacement read = Read(looks, Load(c.Board), c.Side);
        EXPECT_EQ(read.Squares[b8], 'Q') << c.Board;
        EXPECT_EQ(read.Fen(), promoted) << c.Board;
    }
}

// A selected queen's move dots on empty squares of a set whose pawns are small discs: the
// dots are no pawns.
TEST(PieceLooksTest, MoveDotsAreNoPawns) {
    PieceLooks looks;
    ASSERT_EQ(Learn(looks, Load("start-ce-letter-eeeed2-320-2-black.png"), kStart, 1), 32);
    const ScreenPlacement read =
        Read(looks, Load("immortal-cxb5-33-ce-letter-eeeed2-320-2-black.png"), 1);
    const std::array<char, 64> truth =
        Squares("rnb1kb1r/p2p1ppp/5n2/1p3Nq1/4PpP1/3P4/PPP4P/RNBQ1KR1");
    for (const auto& [file, rank] : {std::pair{4, 2}, std::pair{5, 3}}) {
        const auto dot = static_cast<std::size_t>(Square::At(file, rank).Index());
        EXPECT_NE(read.Squares[dot], 'P') << file << rank;
    }
    for (std::size_t i = 0; i < 64; ++i)
        if (read.Squares[i] != ScreenPlacement::kUnknown) {
            EXPECT_EQ(read.Squares[i], truth[i]) << "square " << i;
        }
}

// A king in check stands on a red glow, strongest beneath the piece, that it was never
// learned on.
TEST(PieceLooksTest, AKingInCheckIsReadOnItsGlow) {
    struct Case {
        const char* Board;
        const char* Placement;
        std::int32_t File, Rank;
    };
    const Case cases[] = {
        {"passant-gxh1Q-32-cg-letter-eeeed2-320-1_5-white.png",
         "1rb1kb1r/pp2qppp/5n2/8/8/2N2N2/PPPPB2P/R1BQK2q", 4, 1},
        {"immortal-Nxg7-31-cg-letter-eeeed2-320-1_5-white.png",
         "r1b1k1nr/p2p1pNp/n2B4/1p1NP2P/6P1/3P1Q2/P1P1K3/q5b1", 4, 8},
    };
    PieceLooks looks;
    ASSERT_EQ(Learn(looks, Load("start-cg-letter-eeeed2-320-1_5-white.png"), kStart, 0), 32);
    for (const Case& c : cases) {
        const ScreenPlacement read = Read(looks, Load(c.Board), 0);
        const std::array<char, 64> truth = Squares(c.Placement);
        const auto king = static_cast<std::size_t>(Square::At(c.File, c.Rank).Index());
        EXPECT_EQ(read.Squares[king], truth[king]) << c.Board;
        EXPECT_EQ(read.Fen(), c.Placement) << c.Board;
    }
}

// A circle a player drew around a rook on h8 covers the square's edge and part of the piece.
TEST(PieceLooksTest, APieceInADrawnCircleIsRead) {
    const char* const placement = "rn1qkb1r/ppp2ppp/5n2/4p3/2B1P3/5Q2/PPP2PPP/RNB1K2R";
    PieceLooks looks;
    ASSERT_EQ(Learn(looks, Load("start-cm-staunty-f0d9b5-360-1_5-white.png"), kStart, 0), 32);
    const ScreenPlacement read =
        Read(looks, Load("opera-Nf6-103-cm-staunty-f0d9b5-360-1_5-white.png"), 0);
    EXPECT_EQ(read.Squares[static_cast<std::size_t>(Sq("h8").Index())], 'r');
    EXPECT_EQ(read.Fen(), placement);
}

TEST(PieceLooksTest, LooksOfAnotherBoardSizeReadNothing) {
    const ImageBuffer start = Load(kStartImage);
    PieceLooks looks;
    ASSERT_EQ(Learn(looks, start, kStart), 32);
    EXPECT_EQ(ReadPlacement(ImagePixelReader(start.View()), start.Width() - 8, start.Height() - 8,
                            1, looks)
                  .UnknownCount(),
              64);
}

TEST(PieceLooksTest, ABoardTooSmallToTellPiecesApartLearnsNothing) {
    ImageBuffer tiny(100, 100);
    PieceLooks looks;
    EXPECT_EQ(looks.Learn(ImagePixelReader(tiny.View()), 100, 100, 0, Squares(kStart)), 0);
    EXPECT_EQ(ReadPlacement(ImagePixelReader(tiny.View()), 100, 100, 0, looks).UnknownCount(), 64);
}

} // namespace
} // namespace quorvel::test

#endif

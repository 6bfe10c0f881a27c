// Reading a board with a grain (marble-like: every pixel off its square's colour by up to
// 40 per channel) against each square's learned plain look.
#include "GrainedBoard.h"
#include "platform/Image.h"
#include "recognition/BoardAnalysis.h"
#include "recognition/PlainLookLearning.h"

#include "SquareNames.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel::test {
namespace {

constexpr std::uint32_t kLight = kGrainLight;
constexpr std::uint32_t kDark = kGrainDark;
constexpr int kSize = 400;
constexpr int kStep = kSize / 8;

ImageBuffer Board(int tint, bool moved) {
    ImageBuffer image(kSize, kSize);
    PaintGrainedBoard(image, 0, 0, kSize, tint, moved);
    return image;
}

struct Reading {
    std::string Text;
    int Lit = 0;
    bool DestinationOccupied = false;
    bool SourceOccupied = false;
};

Reading Read(const ImageBuffer& image, const PlainLook* look) {
    std::u16string text;
    ScreenSquares squares;
    ReadBoardImage(ImagePixelReader(image.View()), kSize, kSize, 0, kLight, kDark, text, squares,
                   look);
    Reading r;
    r.Text.assign(text.begin(), text.end());
    r.Lit = squares.LitCount();
    r.DestinationOccupied = squares.IsOccupied(Sq("e4").Index());
    r.SourceOccupied = squares.IsOccupied(Sq("e2").Index());
    return r;
}

TEST(PlainLookTest, GrainedBoardReadsRightOnlyAgainstItsLearnedLook) {
    const ImageBuffer start = Board(0, false);
    const ImageBuffer moved = Board(40, true);
    // The two flat colours alone: most squares are lit, nothing is read.
    EXPECT_GT(Read(moved, nullptr).Lit, 8);

    PlainLook look;
    LearnPlainLook(ImagePixelReader(start.View()), kSize, kSize, look);
    ASSERT_NE(look.InUse(), nullptr);
    EXPECT_EQ(look.LearnedSquares(), ~std::uint64_t{0});
    const Reading r = Read(moved, &look);
    EXPECT_EQ(r.Text, "W:e2e4");
    EXPECT_EQ(r.Lit, 2);
    EXPECT_TRUE(r.DestinationOccupied);
    EXPECT_FALSE(r.SourceOccupied);
    // The starting position itself reads as no move.
    EXPECT_EQ(Read(start, &look).Text, "-");
    EXPECT_EQ(Read(start, &look).Lit, 0);
}

// Learned while a move is shown: the tinted squares are left out (read against the
// colours, so lit), and learned by the refresh once they are plain.
TEST(PlainLookTest, SquaresLitWhileLearningAreLearnedOnceTheyArePlain) {
    const ImageBuffer shown = Board(40, true);
    PlainLook look;
    LearnPlainLook(ImagePixelReader(shown.View()), kSize, kSize, look);
    // The first capture is taken as plain: on a picture a tint cannot be told from the
    // picture's own variety, so the move shown then is not read.
    EXPECT_TRUE(look.IsLearned(4, 4));
    EXPECT_TRUE(look.IsLearned(4, 6));
    EXPECT_TRUE(look.IsLearned(3, 4));
    EXPECT_EQ(Read(shown, &look).Text, "-");

    const ImageBuffer plain = Board(0, true); // the highlight gone, the pawn on e4
    Reading r = Read(plain, &look);
    EXPECT_EQ(r.Lit, 2); // moved off the tinted look they were learned with
    // One refresh, given the two lit (on-screen bits row * 8 + column), learns both.
    const std::uint64_t lit = std::uint64_t{1} << (4 * 8 + 4) | std::uint64_t{1} << (6 * 8 + 4);
    EXPECT_TRUE(RefreshPlainLook(ImagePixelReader(plain.View()), kSize, kSize, lit, look));
    EXPECT_TRUE(look.IsLearned(4, 4));
    EXPECT_TRUE(look.IsLearned(4, 6));
    r = Read(plain, &look);
    EXPECT_EQ(r.Text, "-");
    EXPECT_EQ(r.Lit, 0);
    // The next move's tint lights its squares again, and a refresh while they are lit does
    // not learn the tint.
    EXPECT_EQ(Read(shown, &look).Lit, 2);
    EXPECT_FALSE(RefreshPlainLook(ImagePixelReader(shown.View()), kSize, kSize, lit, look));
    EXPECT_EQ(Read(shown, &look).Text, "W:e2e4");
}

// A flat board's look is learned but never judged: its reading is the colours' own, even
// where the look would differ (a mark drawn on a square since the look was learned).
TEST(PlainLookTest, FlatBoardReadsAsByItsColours) {
    ImageBuffer image(kSize, kSize);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            image.FillRect(column * kStep, row * kStep, kStep, kStep,
                           (row + column) % 2 == 0 ? kLight : kDark);
    ImageBuffer learnedOn = image;
    // A square learned in a third colour (text over it when learned).
    learnedOn.FillRect(2 * kStep, 3 * kStep, kStep, kStep, 0x00808080);
    PlainLook look;
    LearnPlainLook(ImagePixelReader(learnedOn.View()), kSize, kSize, look);
    EXPECT_EQ(look.InUse(), nullptr);
    image.FillRect(2 * kStep, 3 * kStep, kStep, kStep, 0x00808080);
    image.FillRect(4 * kStep, 6 * kStep, kStep, kStep, kGrainTint);
    image.FillRect(4 * kStep, 4 * kStep, kStep, kStep, kGrainTint);
    image.FillRect(4 * kStep + 12, 4 * kStep + 12, 26, 26, 0x00FFFFFF);
    const Reading with = Read(image, &look);
    const Reading without = Read(image, nullptr);
    EXPECT_EQ(with.Text, without.Text);
    EXPECT_EQ(with.Lit, without.Lit);
    EXPECT_EQ(with.Lit, 3);
}

// On a flat board a last-move tint may turn a light square into the dark squares' very colour
// (the newspaper picture at some scalings): against its learned families a square must show
// its own family's colour to be plain.
TEST(PlainLookTest, FlatSquareShowingTheOtherFamilysColourIsLit) {
    ImageBuffer image(kSize, kSize);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            image.FillRect(column * kStep, row * kStep, kStep, kStep,
                           (row + column) % 2 == 0 ? kLight : kDark);
    PlainLook look;
    LearnPlainLook(ImagePixelReader(image.View()), kSize, kSize, look);
    ASSERT_EQ(look.InUse(), nullptr);
    // e2 and e4 are light squares; both now show the dark colour, the pawn on e4.
    image.FillRect(4 * kStep, 6 * kStep, kStep, kStep, kDark);
    image.FillRect(4 * kStep, 4 * kStep, kStep, kStep, kDark);
    GrainPiece(image, 0, 0, kStep, 4, 4);
    EXPECT_EQ(Read(image, nullptr).Lit, 0); // by the two colours alone: nothing lit
    const Reading r = Read(image, &look);
    EXPECT_EQ(r.Text, "W:e2e4");
    EXPECT_EQ(r.Lit, 2);
    EXPECT_TRUE(r.DestinationOccupied);
    EXPECT_FALSE(r.SourceOccupied);
}

// A board too small to have squares of 16 pixels, or a look of another size, learns or
// judges nothing out of bounds.
TEST(PlainLookTest, OddSizesLearnNothingAndReadSafely) {
    const ImageBuffer image = Board(0, false);
    PlainLook look;
    LearnPlainLook(ImagePixelReader(image.View()), 100, 100, look);
    EXPECT_EQ(look.LearnedSquares(), 0u);
    EXPECT_EQ(look.InUse(), nullptr);
    LearnPlainLook(ImagePixelReader(image.View()), kSize, kSize / 2, look); // cut by the edge
    EXPECT_EQ(look.LearnedSquares(), 0u);
    EXPECT_EQ(look.At(-1, 0), PlainLook::kUnknown);
    EXPECT_EQ(look.At(kSize, 0), PlainLook::kUnknown);
}

} // namespace
} // namespace quorvel::test

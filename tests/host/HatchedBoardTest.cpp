// A board whose dark squares carry a drawn hatch that the squares' band points all fall
// between (as the site's newspaper picture does at some scalings), so the band reads flat:
// the hatch on an empty lit square must not count as a piece, and a piece on a lit hatched
// square must still count.
#include "SquareNames.h"
#include "platform/Image.h"
#include "recognition/BoardAnalysis.h"
#include "recognition/PlainLookLearning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quorvel::test {
namespace {

constexpr int kSize = 384;
constexpr int kStep = kSize / 8; // 48: the band's points lie 6, 13, ..., 41 along, 4 in
constexpr std::uint32_t kLight = 0x00DCDCDC;
constexpr std::uint32_t kDark = 0x00C8C8C8;
constexpr std::uint32_t kLine = 0x00777777;
// A hatch line every 13 pixels, 3 wide, where (x - y) within the square is 5 to 7 modulo 13:
// every band point of a 48-pixel square lies at 2 to 4 or 9 to 11.
constexpr int kPitch = 13;

bool OnLine(int x, int y) {
    const int d = ((x % kStep) - (y % kStep) + 2 * kStep) % kPitch;
    return d >= 5 && d <= 7;
}

// The tint laid over a lit square: 30 % of mid grey (the newspaper picture's own).
std::uint32_t Tinted(std::uint32_t colour, bool lit) {
    if (!lit)
        return colour;
    std::uint32_t out = 0;
    for (int s = 0; s < 24; s += 8)
        out |= (((colour >> s & 0xFFu) * 70 + 0x80u * 30) / 100) << s;
    return out;
}

// A piece: a dark outline around a near-white body in the square's middle.
void Piece(ImageBuffer& image, int column, int row) {
    const int l = column * kStep, t = row * kStep;
    image.FillRect(l + kStep * 30 / 100, t + kStep * 20 / 100, kStep * 40 / 100, kStep * 64 / 100,
                   0x202020);
    image.FillRect(l + kStep * 34 / 100, t + kStep * 24 / 100, kStep * 32 / 100, kStep * 56 / 100,
                   0xF8F8F8);
}

// The starting position's shape (pieces on the two outer rows each side), White at the
// bottom; with `moved`, the d-pawn on d4 (on-screen column 3, row 6 to row 4: two dark
// squares) and both squares tinted.
ImageBuffer Board(bool moved) {
    ImageBuffer image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int column = x / kStep, row = y / kStep;
            const bool dark = (column + row) % 2 == 1;
            const bool lit = moved && column == 3 && (row == 6 || row == 4);
            image.SetPixel(x, y, Tinted(dark ? (OnLine(x, y) ? kLine : kDark) : kLight, lit));
        }
    for (int row : {0, 1, 6, 7})
        for (int column = 0; column < 8; ++column)
            if (!(moved && column == 3 && row == 6))
                Piece(image, column, row);
    if (moved)
        Piece(image, 3, 4);
    return image;
}

TEST(HatchedBoardTest, TheHatchOnAnEmptyLitSquareIsNoPieceAndAPieceOnOneIsStillSeen) {
    const ImageBuffer start = Board(false);
    const ImageBuffer moved = Board(true);
    const ImagePixelReader startReader(start.View());
    const ImagePixelReader movedReader(moved.View());
    PlainLook look;
    LearnPlainLook(startReader, kSize, kSize, look);
    // The fixture shows the fault: the band reads flat, and the hatch alone on the lit,
    // emptied source makes its middle differ as a piece's would.
    ASSERT_EQ(look.InUse(), nullptr);
    ASSERT_GE(PiecePointsOf(movedReader, kSize, kSize, 3, 6, kLight, kDark), kPiecePoints);
    // The dark family's pattern is learned, the light family shows none.
    ASSERT_NE(look.PatternAt(3, 6), nullptr);
    EXPECT_EQ(look.PatternAt(3, 5), nullptr);

    std::u16string text;
    ScreenSquares squares;
    ReadBoardImage(movedReader, kSize, kSize, 0, kLight, kDark, text, squares, &look);
    EXPECT_EQ(std::string(text.begin(), text.end()), "W:d2d4");
    EXPECT_EQ(squares.LitCount(), 2);
    EXPECT_TRUE(squares.IsOccupied(Sq("d4").Index()));  // d4: the pawn, on the hatch
    EXPECT_FALSE(squares.IsOccupied(Sq("d2").Index())); // d2: the hatch alone
    // Read without the learned look, the hatch is a piece: the source cannot be told.
    ReadBoardImage(movedReader, kSize, kSize, 0, kLight, kDark, text, squares);
    EXPECT_TRUE(squares.IsOccupied(Sq("d2").Index()));
}

TEST(HatchedBoardTest, AFlatBoardLearnsNoPattern) {
    ImageBuffer image(kSize, kSize);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            image.FillRect(column * kStep, row * kStep, kStep, kStep,
                           (row + column) % 2 == 0 ? kLight : kDark);
    for (int row : {0, 1, 6, 7})
        for (int column = 0; column < 8; ++column)
            Piece(image, column, row);
    PlainLook look;
    LearnPlainLook(ImagePixelReader(image.View()), kSize, kSize, look);
    EXPECT_EQ(look.PatternAt(0, 0), nullptr);
    EXPECT_EQ(look.PatternAt(1, 0), nullptr);
}

// A pattern reaching from a grey background to darker grey lines.
TEST(HatchedBoardTest, APatternHoldsTheColoursBetweenItsBackgroundAndItsLines) {
    SquarePattern pattern;
    pattern.Reach = {-80, -80, -80};
    pattern.Present = true;
    const std::uint32_t background = 0x00C8C8C8;
    struct Case {
        std::uint32_t Pixel;
        bool Holds;
        const char* What;
    };
    const Case cases[] = {
        {0x00787878, true, "the line itself"},
        {0x00A0A0A0, true, "half way (an antialiased edge, a tint's shortened line)"},
        {0x006E6E6E, true, "a shade beyond the line"},
        {0x00202020, false, "a black piece's fill"},
        {0x00F8F8F8, false, "a white piece's fill (the other way)"},
        {0x007878C8, false, "a colour aside (a red arrow)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pattern.Holds(c.Pixel, background), c.Holds) << c.What;
    SquarePattern absent;
    EXPECT_FALSE(absent.Holds(0x00787878, background));
}

} // namespace
} // namespace quorvel::test

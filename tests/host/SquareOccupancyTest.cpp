// Whether a lit square shows a piece, on squares drawn as the sites draw them.
#include "platform/Image.h"
#include "recognition/SquareOccupancy.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorvel::test {
namespace {

constexpr std::uint32_t kLight = 0x00B5D9F0; // 0x00BBGGRR
constexpr std::uint32_t kDark = 0x00638AB5;
constexpr std::uint32_t kTint = 0x0044C8CD;
constexpr int kWidth = 803; // squares of 100 or 101 pixels
constexpr int kColumn = 5;  // the square drawn on: f3 from White's side
constexpr int kRow = 5;

struct OccupancyCase {
    const char* Name;
    std::function<void(ImageBuffer&, int left, int top, int size)> Draw;
    bool ShowsPiece;
};

void PrintTo(const OccupancyCase& c, std::ostream* os) {
    *os << c.Name;
}

// A pawn-like shape: a dark outline around a light body, low in the square.
void Piece(ImageBuffer& image, int left, int top, int size, std::uint32_t fill) {
    image.FillRect(left + size * 30 / 100, top + size * 20 / 100, size * 40 / 100, size * 70 / 100,
                   0x202020);
    image.FillRect(left + size * 33 / 100, top + size * 23 / 100, size * 34 / 100, size * 64 / 100,
                   fill);
}

const OccupancyCase kCases[] = {
    {"EmptyTint", [](ImageBuffer&, int, int, int) {}, false},
    {"WhitePieceOnTint", [](ImageBuffer& i, int l, int t, int s) { Piece(i, l, t, s, 0xF8F8F8); },
     true},
    {"BlackPieceOnTint", [](ImageBuffer& i, int l, int t, int s) { Piece(i, l, t, s, 0x303030); },
     true},
    // A coordinate in the corner of an empty square.
    {"CoordinateInTheCorner",
     [](ImageBuffer& i, int l, int t, int s) { i.FillRect(l + 3, t + s - 16, 8, 12, 0x404040); },
     false},
    // A frame inside the square, its middle the plain square colour.
    {"EmptyFrame",
     [](ImageBuffer& i, int l, int t, int s) {
         i.FillRect(l + s / 10, t + s / 10, s - s / 5, s - s / 5, kDark);
     },
     false},
    {"PieceInAFrame",
     [](ImageBuffer& i, int l, int t, int s) {
         i.FillRect(l + s / 10, t + s / 10, s - s / 5, s - s / 5, kDark);
         Piece(i, l, t, s, 0xF8F8F8);
     },
     true},
    // A user's arrow ending on an empty square: its head, a strong green over the tint,
    // across the middle.
    {"ArrowHeadOnEmpty",
     [](ImageBuffer& i, int l, int t, int s) {
         i.FillRect(l + s / 5, t + s / 3, s * 3 / 5, s / 3, 0x00469E5A);
     },
     false},
    // A user's circle round an empty square: a red ring through the middle's outer points.
    {"CircleOnEmpty",
     [](ImageBuffer& i, int l, int t, int s) {
         i.FillRect(l + s / 5, t + s / 5, s * 3 / 5, s * 3 / 5, 0x002E2EC8);
         i.FillRect(l + s / 5 + 6, t + s / 5 + 6, s * 3 / 5 - 12, s * 3 / 5 - 12, kTint);
     },
     false},
    // An arrow leaving a square with a piece on it: the piece still shows.
    {"PieceUnderAnArrow",
     [](ImageBuffer& i, int l, int t, int s) {
         Piece(i, l, t, s, 0xF8F8F8);
         i.FillRect(l + s / 2 - 6, t, 12, s / 2, 0x00469E5A);
     },
     true},
    // A king in check: a red glow from the middle, the king over it.
    {"KingInCheck",
     [](ImageBuffer& i, int l, int t, int s) {
         for (int r = s / 2; r > 0; r -= 5)
             i.FillRect(l + s / 2 - r, t + s / 2 - r, 2 * r, 2 * r,
                        0x2020E0u + static_cast<std::uint32_t>(s / 2 - r) * 0x0202u);
         Piece(i, l, t, s, 0xF8F8F8);
     },
     true},
};

class SquareOccupancyTest : public ::testing::TestWithParam<OccupancyCase> {};

TEST_P(SquareOccupancyTest, ToldFromTheSquaresOwnBorder) {
    const OccupancyCase& c = GetParam();
    ImageBuffer image(kWidth, kWidth);
    image.FillRect(0, 0, kWidth, kWidth, kLight);
    const int left = static_cast<int>(SquareEdge(kWidth, kColumn));
    const int top = static_cast<int>(SquareEdge(kWidth, kRow));
    const int size = static_cast<int>(SquareEdge(kWidth, kColumn + 1)) - left;
    image.FillRect(left, top, size, size, kTint);
    c.Draw(image, left, top, size);
    EXPECT_EQ(
        ShowsPiece(ImagePixelReader(image.View()), kWidth, kWidth, kColumn, kRow, kLight, kDark),
        c.ShowsPiece);
}

INSTANTIATE_TEST_SUITE_P(Squares, SquareOccupancyTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OccupancyCase>& p) {
                             return std::string(p.param.Name);
                         });

} // namespace
} // namespace quorvel::test

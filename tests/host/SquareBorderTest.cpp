// Squares lit by their border alone: frames and corner marks, told from a coordinate in a
// corner, a piece reaching the edge, and a textured square's grain.
#include "platform/Image.h"
#include "recognition/SquareBorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorvel::test {
namespace {

constexpr std::uint32_t kLight = 0x00B5D9F0; // 0x00BBGGRR
constexpr std::uint32_t kDark = 0x00638AB5;
constexpr std::uint32_t kYellow = 0x0000C8FF;
constexpr int kWidth = 517; // squares of 64 or 65 pixels
constexpr int kColumn = 2;
constexpr int kRow = 6;

struct BorderCase {
    const char* Name;
    std::function<void(ImageBuffer&, int left, int top, int size)> Draw;
    bool Lit;
};

void PrintTo(const BorderCase& c, std::ostream* os) {
    *os << c.Name;
}

void Frame(ImageBuffer& i, int l, int t, int s, int width) {
    i.FillRect(l, t, s, width, kYellow);
    i.FillRect(l, t + s - width, s, width, kYellow);
    i.FillRect(l, t, width, s, kYellow);
    i.FillRect(l + s - width, t, width, s, kYellow);
}

const BorderCase kCases[] = {
    {"Plain", [](ImageBuffer&, int, int, int) {}, false},
    {"ThinFrame", [](ImageBuffer& i, int l, int t, int s) { Frame(i, l, t, s, 3); }, true},
    {"WideFrame", [](ImageBuffer& i, int l, int t, int s) { Frame(i, l, t, s, 8); }, true},
    {"FrameAroundAPiece",
     [](ImageBuffer& i, int l, int t, int s) {
         Frame(i, l, t, s, 4);
         i.FillRect(l + s / 4, t + s / 6, s / 2, s * 3 / 4, 0x202020);
     },
     true},
    // Marks at the four corners only, as some sites draw a selection.
    {"CornerMarks",
     [](ImageBuffer& i, int l, int t, int s) {
         const int m = s / 4;
         for (const auto& [x, y] :
              {std::pair<int, int>{l, t}, {l + s - m, t}, {l, t + s - m}, {l + s - m, t + s - m}})
             i.FillRect(x, y, m, m, kYellow);
         i.FillRect(l + 6, t + 6, s - 12, s - 12, kDark);
     },
     true},
    {"CoordinateInACorner",
     [](ImageBuffer& i, int l, int t, int s) { i.FillRect(l + 2, t + s - 14, 8, 12, 0x303030); },
     false},
    // A big piece whose base reaches the bottom edge.
    {"PieceToTheEdge",
     [](ImageBuffer& i, int l, int t, int s) {
         i.FillRect(l + 8, t + 10, s - 16, s - 10, 0x202020);
     },
     false},
    // Grain: rows of slightly other colours across the square.
    {"WoodGrain",
     [](ImageBuffer& i, int l, int t, int s) {
         for (int y = 0; y < s; y += 3)
             i.FillRect(l, t + y, s, 1, (y / 3) % 3 == 0 ? 0x00406080u : 0x00A0B8D8u);
     },
     false},
};

class SquareBorderTest : public ::testing::TestWithParam<BorderCase> {};

TEST_P(SquareBorderTest, JudgesTheBandAndCorners) {
    const BorderCase& c = GetParam();
    ImageBuffer image(kWidth, kWidth);
    image.FillRect(0, 0, kWidth, kWidth, kLight);
    const int left = static_cast<int>(SquareEdge(kWidth, kColumn));
    const int top = static_cast<int>(SquareEdge(kWidth, kRow));
    const int size = static_cast<int>(SquareEdge(kWidth, kColumn + 1)) - left;
    image.FillRect(left, top, size, size, kDark);
    c.Draw(image, left, top, size);
    EXPECT_EQ(
        BorderLit(ImagePixelReader(image.View()), kWidth, kWidth, kColumn, kRow, kLight, kDark),
        c.Lit);
}

INSTANTIATE_TEST_SUITE_P(Squares, SquareBorderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BorderCase>& p) {
                             return std::string(p.param.Name);
                         });

} // namespace
} // namespace quorvel::test

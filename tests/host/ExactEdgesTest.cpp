// Boards whose size is not a multiple of 8 (a site's board at 125 % or 150 %, a sidebar
// taking a few pixels): each square is sampled at its exact place, not on a grid of
// whole-pixel squares that drifts toward the far files.
#include "common/BoardGrid.h"
#include "platform/Image.h"
#include "recognition/BoardAnalysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel::test {
namespace {

constexpr std::uint32_t kLight = 0x00B5D9F0; // 0x00BBGGRR
constexpr std::uint32_t kDark = 0x00638AB5;
constexpr std::uint32_t kTint = 0x0044C8CD;

// A board drawn as a browser draws it: square c spans [c * width / 8, (c + 1) * width / 8).
ImageBuffer DrawnBoard(int width, const std::vector<std::pair<int, int>>& lit) {
    ImageBuffer image(width, width);
    const auto edge = [width](int k) { return static_cast<int>(k * static_cast<long>(width) / 8); };
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            std::uint32_t colour = (row + column) % 2 == 0 ? kLight : kDark;
            for (const auto& [c, r] : lit)
                if (c == column && r == row)
                    colour = kTint;
            image.FillRect(edge(column), edge(row), edge(column + 1) - edge(column),
                           edge(row + 1) - edge(row), colour);
        }
    return image;
}

std::vector<std::pair<int, int>> Candidates(const ImageBuffer& image) {
    CandidateList list;
    FindCandidates(ImagePixelReader(image.View()), image.Width(), image.Height(), 0, kLight, kDark,
                   list);
    std::vector<std::pair<int, int>> found;
    for (int i = 0; i < list.Count; ++i)
        found.emplace_back(list.Squares[static_cast<std::size_t>(i)].Column,
                           list.Squares[static_cast<std::size_t>(i)].Row);
    return found;
}

class ExactEdgesTest : public ::testing::TestWithParam<int> {};

// The far files and ranks, where a uniform grid of width / 8 lands furthest off.
TEST_P(ExactEdgesTest, FindsLitSquaresOnTheFarSide) {
    const int width = GetParam();
    const std::vector<std::vector<std::pair<int, int>>> cases = {
        {{6, 7}, {7, 7}}, {{7, 0}, {7, 6}}, {{0, 7}, {7, 7}}, {{7, 5}, {6, 7}}};
    for (const auto& lit : cases) {
        EXPECT_EQ(Candidates(DrawnBoard(width, lit)), lit) << "width " << width;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, ExactEdgesTest,
                         ::testing::Values(800, 803, 807, 812, 815, 1001, 1199, 479));

// A width that is a multiple of eight: squares of width / 8, each sampled half a square in.
TEST(ExactEdges, MultiplesOfEightKeepTheUniformGrid) {
    struct Uniform {
        int Width;
        int Centres[8];
    };
    const Uniform cases[] = {
        {80, {5, 15, 25, 35, 45, 55, 65, 75}},
        {320, {20, 60, 100, 140, 180, 220, 260, 300}},
        {512, {32, 96, 160, 224, 288, 352, 416, 480}},
        {800, {50, 150, 250, 350, 450, 550, 650, 750}},
        {1600, {100, 300, 500, 700, 900, 1100, 1300, 1500}},
    };
    for (const Uniform& c : cases) {
        const SamplingGrid grid = ComputeSamplingGrid(c.Width);
        for (int index = 0; index < 8; ++index)
            EXPECT_EQ(SampleCentre(grid, c.Width, index), c.Centres[index])
                << c.Width << " " << index;
    }
}

TEST(ExactEdges, EdgesMultiplyBeforeDividing) {
    EXPECT_EQ(SquareEdge(807, 7), 706); // not 7 * 100
    EXPECT_EQ(SquareEdge(807, 8), 807);
    EXPECT_EQ(SquareEdge(-800, 3), -300);
    EXPECT_EQ(SquareEdge(2147483647, 8), 2147483647);
}

} // namespace
} // namespace quorvel::test

#include "platform/Image.h"
#include "common/Text.h"
#include "recognition/BoardAnalysis.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quorvel::test {
namespace {

constexpr std::uint32_t kLight = 0x00B5D9F0; // 0x00BBGGRR
constexpr std::uint32_t kDark = 0x00638AB5;
constexpr std::uint32_t kHighlight = 0x0044C8CD; // neither reference colour, mid brightness
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0x00000000;

// The boards below are 800 px wide: squares of 100 px, each sampled on 11 x 11 points 9 px
// apart around its middle (50 px in: 5, 14, ... 95), row by row from the top left. Worked
// out by hand from the sampler's rule (a radius of 0.9 x half a square, 45 px; a step of a
// tenth of twice the radius, 9 px), as GridTest's 800 px row states.
constexpr int kWidth = 800;
constexpr int kSquare = 100;
constexpr int kFirstSample = 5; // 50 - 45
constexpr int kSampleStep = 9;
constexpr int kSamplesPerAxis = 11;

// Paints an 8 x 8 board of 100 px squares, 800 px wide.
class SyntheticBoard {
  public:
    explicit SyntheticBoard(int height = kWidth) : Image(kWidth, height) {
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                PaintSquare(column, row, (row + column) % 2 == 0 ? kLight : kDark);
    }
    void PaintSquare(int column, int row, std::uint32_t colour) {
        Image.FillRect(column * kSquare, row * kSquare, kSquare, kSquare, colour);
    }
    // The square's sample points in the order the recogniser visits them.
    static std::vector<std::pair<int, int>> SamplePoints(int column, int row) {
        std::vector<std::pair<int, int>> points;
        for (int j = 0; j < kSamplesPerAxis; ++j)
            for (int i = 0; i < kSamplesPerAxis; ++i)
                points.emplace_back(column * kSquare + kFirstSample + i * kSampleStep,
                                    row * kSquare + kFirstSample + j * kSampleStep);
        return points;
    }
    // Gives `count` sample points of the square, starting at sample `first`, one colour.
    void PaintSamples(int column, int row, int first, int count, std::uint32_t colour) {
        const auto points = SamplePoints(column, row);
        for (int i = first; i < first + count; ++i)
            Image.SetPixel(points[i].first, points[i].second, colour);
    }
    // A highlighted square carrying `bright` near-white and `dark` near-black samples.
    void Highlight(int column, int row, int bright = 0, int dark = 0) {
        PaintSquare(column, row, kHighlight);
        PaintSamples(column, row, 0, bright, kWhite);
        PaintSamples(column, row, bright, dark, kBlack);
    }
    std::string Analyze(int side, std::uint32_t c1 = kLight, std::uint32_t c2 = kDark) const {
        std::u16string result = u"stale text";
        const int rc = AnalyzeBoardImage(ImagePixelReader(Image.View()), Image.Width(),
                                         Image.Height(), result, side, c1, c2);
        EXPECT_EQ(rc, 0);
        return Narrow(result);
    }
    CandidateList Candidates(int side = 0) const {
        CandidateList list;
        FindCandidates(ImagePixelReader(Image.View()), Image.Width(), Image.Height(), side, kLight,
                       kDark, list);
        return list;
    }

    ImageBuffer Image;
};

// A reader that paints nothing and remembers every point it was asked for.
struct RecordingReader {
    mutable std::vector<std::pair<int, int>> Reads;
    std::uint32_t ReadPixel(int x, int y) const {
        Reads.emplace_back(x, y);
        return kHighlight;
    }
};

struct GridCase {
    int Width;
    int SquareStep, CentreOffset, Radius, Step;
    int SamplesPerAxis;
    int TotalReads; // on a square image of that width: edge samples beyond it are skipped
};

class GridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridTest, LaysOutSquaresAndSamplesFromTheWidth) {
    const GridCase& c = GetParam();
    const SamplingGrid g = ComputeSamplingGrid(c.Width);
    EXPECT_EQ(g.SquareStep, c.SquareStep);
    EXPECT_EQ(g.CentreOffset, c.CentreOffset);
    EXPECT_EQ(g.Radius, c.Radius);
    EXPECT_EQ(g.Step, c.Step);

    RecordingReader reader;
    std::u16string result;
    AnalyzeBoardImage(reader, c.Width, c.Width, result, 0, kLight, kDark);
    EXPECT_EQ(static_cast<int>(reader.Reads.size()), c.TotalReads);
    for (const auto& [x, y] : reader.Reads) {
        ASSERT_TRUE(x >= 0 && x < c.Width && y >= 0 && y < c.Width) << x << "," << y;
    }
    // The first row of samples of the top-left square: evenly spaced around its centre.
    ASSERT_GT(static_cast<int>(reader.Reads.size()), c.SamplesPerAxis);
    for (int i = 0; i < c.SamplesPerAxis; ++i) {
        EXPECT_EQ(reader.Reads[i].first, c.CentreOffset - c.Radius + i * c.Step);
        EXPECT_EQ(reader.Reads[i].second, c.CentreOffset - c.Radius);
    }
    EXPECT_EQ(reader.Reads[c.SamplesPerAxis].second, c.CentreOffset - c.Radius + c.Step);
}

INSTANTIATE_TEST_SUITE_P(Widths, GridTest,
                         ::testing::Values(
                             // Centres 50, 150 ... 750: 11 x 11 samples, all inside.
                             GridCase{800, 100, 50, 45, 9, 11, 64 * 121},
                             // 0.9 x 5 is raised to 5; the last column and row lose the
                             // samples at 80, so 87 x 87 points are read.
                             GridCase{80, 10, 5, 5, 1, 11, 87 * 87},
                             GridCase{150, 18, 9, 8, 1, 17, 64 * 17 * 17}));

TEST(RecognitionTest, WidthOrHeightOfZeroOrLessGivesNoMove) {
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{0, 800}, {800, 0}, {-800, 800}, {0, 0}}) {
        RecordingReader reader;
        std::u16string result = u"W:e2e4";
        AnalyzeBoardImage(reader, width, height, result, 0, kLight, kDark);
        EXPECT_EQ(Narrow(result), "-") << width << "x" << height;
        EXPECT_TRUE(reader.Reads.empty());
    }
}

TEST(RecognitionTest, FourMatchingSamplesMakeACandidateFiveDoNot) {
    for (int matching : {4, 5}) {
        SyntheticBoard board;
        board.Highlight(4, 6);
        board.Highlight(4, 4, 10);
        board.Highlight(0, 0);
        board.PaintSamples(0, 0, 60, matching, kDark);
        const CandidateList list = board.Candidates();
        if (matching == 4) {
            ASSERT_EQ(list.Count, 3);
            EXPECT_EQ(list.Squares[0].MatchCount, 4);
            EXPECT_EQ(board.Analyze(0), "-");
        } else {
            ASSERT_EQ(list.Count, 2);
            EXPECT_EQ(board.Analyze(0), "W:e2e4");
        }
    }
}

struct MatchCase {
    std::uint32_t Pixel;
    std::uint32_t Reference;
    bool Matches;
};

class ColourMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ColourMatchTest, EveryChannelWithinFourOfOneReference) {
    const MatchCase& c = GetParam();
    ImageBuffer image(100, 100);
    image.FillRect(0, 0, 100, 100, c.Pixel);
    const ImagePixelReader reader(image.View());
    const std::uint32_t other = 0x00010203; // far from every case
    for (bool referenceFirst : {true, false}) {
        int bright = 0;
        int dark = 0;
        const int matches = SampleSquare(reader, 50, 50, 45, bright, dark, 100, 100,
                                         referenceFirst ? c.Reference : other,
                                         referenceFirst ? other : c.Reference);
        EXPECT_EQ(matches, c.Matches ? 121 : 0) << std::hex << c.Pixel << " vs " << c.Reference;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Channels, ColourMatchTest,
    ::testing::Values(MatchCase{0x00808084, 0x00808080, true},  // red +4
                      MatchCase{0x00808085, 0x00808080, false}, // red +5
                      MatchCase{0x0080807B, 0x00808080, false}, // red -5
                      MatchCase{0x0080847C, 0x00808080, true},  // green +4, red -4
                      MatchCase{0x00807B80, 0x00808080, false}, // green -5
                      MatchCase{0x007C8080, 0x00808080, true},  // blue -4
                      MatchCase{0x00858080, 0x00808080, false}, // blue +5
                      MatchCase{0xFF808080, 0x00808080, true},  // top byte ignored
                      // Strong red is exempt even when it equals a reference exactly...
                      MatchCase{0x001063C9, 0x001063C9, false}, // red 201, green 99
                      // ...but red 200 or green 100 is tested as usual.
                      MatchCase{0x001063C8, 0x001063C8, true},
                      MatchCase{0x001064C9, 0x001064C9, true}));

struct BrightnessCase {
    std::uint32_t Pixel;
    int Bright; // per sample
    int Dark;
};

class BrightnessTest : public ::testing::TestWithParam<BrightnessCase> {};

TEST_P(BrightnessTest, ChannelMeanBelow15IsDarkAbove241IsBright) {
    const BrightnessCase& c = GetParam();
    ImageBuffer image(100, 100);
    image.FillRect(0, 0, 100, 100, c.Pixel);
    int bright = 7; // the counters are only added to
    int dark = 3;
    SampleSquare(ImagePixelReader(image.View()), 50, 50, 45, bright, dark, 100, 100, kLight, kDark);
    EXPECT_EQ(bright, 7 + 121 * c.Bright) << std::hex << c.Pixel;
    EXPECT_EQ(dark, 3 + 121 * c.Dark) << std::hex << c.Pixel;
}

INSTANTIATE_TEST_SUITE_P(Means, BrightnessTest,
                         ::testing::Values(BrightnessCase{0x000E0E0E, 0, 1},   // mean 14
                                           BrightnessCase{0x000F0F0E, 0, 1},   // 44 / 3 = 14
                                           BrightnessCase{0x000F0F0F, 0, 0},   // mean 15
                                           BrightnessCase{0x00F1F1F1, 0, 0},   // mean 241
                                           BrightnessCase{0x00F2F2F1, 0, 0},   // 725 / 3 = 241
                                           BrightnessCase{0x00F2F2F2, 1, 0},   // mean 242
                                           BrightnessCase{0xFFFFFFFF, 1, 0})); // unreadable

TEST(RecognitionTest, SamplesOutsideTheImageAreSkipped) {
    ImageBuffer image(100, 100);
    image.FillRect(0, 0, 100, 100, kLight);
    int bright = 0;
    int dark = 0;
    // Centre at the corner: only the quarter with x, y >= 0 (6 x 6 points) lies inside.
    EXPECT_EQ(SampleSquare(ImagePixelReader(image.View()), 0, 0, 45, bright, dark, 100, 100, kLight,
                           kDark),
              36);
}

struct MoveSquare {
    int Column, Row, Bright, Dark;
};

struct MoveCase {
    const char* Name;
    int Side;
    std::vector<MoveSquare> Highlighted;
    const char* Expected;
};

class MoveInferenceTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveInferenceTest, NamesSourceDestinationAndColour) {
    const MoveCase& c = GetParam();
    SyntheticBoard board;
    for (const MoveSquare& s : c.Highlighted)
        board.Highlight(s.Column, s.Row, s.Bright, s.Dark);
    EXPECT_EQ(board.Analyze(c.Side), c.Expected);
    // Which reference colour comes first never matters.
    EXPECT_EQ(board.Analyze(c.Side, kDark, kLight), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveInferenceTest,
    ::testing::Values(
        // The first square has the larger sum and more bright than dark: it is the
        // destination.
        MoveCase{"WhiteSide", 0, {{4, 4, 10, 2}, {4, 6, 0, 0}}, "W:e2e4"},
        // The second has the larger sum; names are turned for the other side.
        MoveCase{"BlackSide", 1, {{4, 1, 0, 0}, {4, 3, 10, 2}}, "W:d2d4"},
        MoveCase{"NegativeSideNamesLikeBlack", -1, {{4, 1, 0, 0}, {4, 3, 10, 2}}, "W:d2d4"},
        MoveCase{"EqualSumsFirstInColumnIsDestination", 0, {{1, 0, 5, 0}, {1, 7, 0, 5}}, "W:b1b8"},
        MoveCase{"EqualSumsFirstInRowIsDestination", 0, {{2, 3, 0, 4}, {5, 3, 4, 0}}, "B:f5c5"},
        MoveCase{"AsManyBrightAsDarkIsBlack", 0, {{3, 3, 0, 0}, {3, 4, 6, 6}}, "B:d5d4"},
        MoveCase{"MoreDarkIsBlack", 0, {{6, 0, 1, 9}, {5, 2, 0, 0}}, "B:f6g8"},
        MoveCase{"NoCandidate", 0, {}, "-"}, MoveCase{"OneCandidate", 0, {{4, 4, 10, 0}}, "-"},
        MoveCase{"ThreeCandidates", 0, {{4, 4, 10, 0}, {4, 6, 0, 0}, {7, 7, 0, 0}}, "-"}),
    [](const ::testing::TestParamInfo<MoveCase>& p) { return std::string(p.param.Name); });

TEST(RecognitionTest, SquareNamesForBothSides) {
    EXPECT_EQ(Narrow(GetSquareName(0, 0, 0)), "a8");
    EXPECT_EQ(Narrow(GetSquareName(7, 7, 0)), "h1");
    EXPECT_EQ(Narrow(GetSquareName(4, 6, 0)), "e2");
    EXPECT_EQ(Narrow(GetSquareName(0, 0, 1)), "h1");
    EXPECT_EQ(Narrow(GetSquareName(7, 7, 1)), "a8");
    EXPECT_EQ(Narrow(GetSquareName(4, 3, 1)), "d4");
    EXPECT_EQ(Narrow(GetSquareName(2, 5, 7)), "f6");
}

TEST(RecognitionTest, ImageShorterThanTheGrid) {
    // The lower edge cuts the last row: those squares are judged on what is visible.
    SyntheticBoard cut(760);
    cut.Highlight(4, 4, 10);
    cut.Highlight(4, 6);
    EXPECT_EQ(cut.Analyze(0), "W:e2e4");
    // The last row lies wholly below: eight squares without a sample.
    SyntheticBoard shortBoard(700);
    shortBoard.Highlight(4, 4, 10);
    shortBoard.Highlight(4, 6);
    EXPECT_EQ(shortBoard.Analyze(0), "-");
}

} // namespace
} // namespace quorvel::test

// Board calibration refinement: the brightness sample, the re-centring on the middle
// boundaries, the measured grid and the reference colours, on painted boards and on board
// screenshots rendered by web chessboard libraries (tests/fixtures/boards).
#include "board/BoardRefine.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace quorvel::test {
namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// The screen as a capture of one rectangle shows it: (0, 0) is the rectangle's top-left
// pixel, anything outside it reads 0xFFFFFFFF.
class CropReader {
  public:
    CropReader(const ImageBuffer& screen, std::int32_t x, std::int32_t y, std::int32_t width,
               std::int32_t height)
        : Inner(screen.View()), X(x), Y(y), Width(width), Height(height) {}
    std::uint32_t ReadPixel(std::int32_t x, std::int32_t y) const {
        ++Reads;
        if (x < 0 || y < 0 || x >= Width || y >= Height) {
            ++OutsideReads;
            return kInvalidPixel;
        }
        return Inner.ReadPixel(X + x, Y + y);
    }
    mutable std::int64_t Reads = 0;
    mutable std::int64_t OutsideReads = 0;

  private:
    ImagePixelReader Inner;
    std::int32_t X, Y, Width, Height;
};

// The capture of the clicked rectangle (corners in any order), refined.
struct Clicks {
    std::int32_t X1, Y1, X2, Y2;
};

BoardRefinement RefineOn(const ImageBuffer& screen, const Clicks& c,
                         std::int64_t* outsideReads = nullptr) {
    std::int32_t xMin = c.X1, yMin = c.Y1, xMax = c.X2, yMax = c.Y2;
    OrderCorners(xMin, yMin, xMax, yMax);
    const CropReader reader(screen, xMin, yMin, xMax - xMin, yMax - yMin);
    const BoardRefinement r = RefineBoard(reader, c.X1, c.Y1, c.X2, c.Y2);
    if (outsideReads != nullptr)
        *outsideReads = reader.OutsideReads;
    return r;
}

// Light squares: channel mean above 205; dark below. Red, green and blue differ so that a
// swapped channel order shows.
constexpr std::uint32_t kLight = Rgb(235, 220, 200);
constexpr std::uint32_t kDark = Rgb(120, 90, 60);
constexpr std::uint32_t kPage = Rgb(128, 128, 128);

// An 8 x 8 board whose square k starts at left + round(k * size / 8), top-left light.
void PaintBoard(ImageBuffer& screen, std::int32_t left, std::int32_t top, std::int32_t size,
                std::uint32_t light = kLight, std::uint32_t dark = kDark) {
    auto edge = [&](std::int32_t k) { return (k * size + 4) / 8; };
    for (std::int32_t row = 0; row < 8; ++row)
        for (std::int32_t column = 0; column < 8; ++column)
            screen.FillRect(left + edge(column), top + edge(row), edge(column + 1) - edge(column),
                            edge(row + 1) - edge(row), (row + column) % 2 == 0 ? light : dark);
}

ImageBuffer Screen(std::int32_t width = 800, std::int32_t height = 900) {
    ImageBuffer screen(width, height);
    screen.FillRect(0, 0, width, height, kPage);
    return screen;
}

// --- SampleBrightness -------------------------------------------------------------------

struct BrightnessCase {
    const char* Name;
    std::uint32_t Other; // the colour of `count` pixels of the 3 x 3; the rest are white
    int Count;
    std::int32_t Expected;
};

class SampleBrightnessTest : public ::testing::TestWithParam<BrightnessCase> {};

TEST_P(SampleBrightnessTest, SixDarkOfNineMakeItDark) {
    const BrightnessCase& c = GetParam();
    ImageBuffer image(3, 3);
    image.FillRect(0, 0, 3, 3, Rgb(255, 255, 255));
    // Spread over the neighbourhood, the centre last, so that position cannot matter.
    const int order[9][2] = {{0, 0}, {2, 2}, {1, 0}, {0, 2}, {2, 0},
                             {0, 1}, {2, 1}, {1, 2}, {1, 1}};
    for (int i = 0; i < c.Count; ++i)
        image.SetPixel(order[i][0], order[i][1], c.Other);
    EXPECT_EQ(SampleBrightness(ImagePixelReader(image.View()), 1, 1), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Neighbourhoods, SampleBrightnessTest,
    ::testing::Values(BrightnessCase{"AllBright", 0, 0, 255},
                      BrightnessCase{"FiveDark", Rgb(10, 10, 10), 5, 255},
                      BrightnessCase{"SixDark", Rgb(10, 10, 10), 6, 0},
                      BrightnessCase{"AllDark", Rgb(10, 10, 10), 9, 0},
                      BrightnessCase{"Sum618IsBright", Rgb(206, 206, 206), 9, 255},
                      BrightnessCase{"Sum617IsDark", Rgb(206, 206, 205), 9, 0},
                      BrightnessCase{"Sum617SixTimes", Rgb(205, 206, 206), 6, 0},
                      BrightnessCase{"LightSquareIsBright", kLight, 9, 255},
                      BrightnessCase{"DarkSquareIsDark", kDark, 9, 0}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(SampleBrightnessEdgeTest, UnreadablePixelsCountAsBright) {
    ImageBuffer image(3, 3); // all black
    const ImagePixelReader reader(image.View());
    EXPECT_EQ(SampleBrightness(reader, 1, 1), 0);
    EXPECT_EQ(SampleBrightness(reader, 2, 1), 0);   // six inside, three outside
    EXPECT_EQ(SampleBrightness(reader, 2, 2), 255); // four inside, five outside
    EXPECT_EQ(SampleBrightness(reader, 0, 0), 255);
    EXPECT_EQ(SampleBrightness(reader, -5, 40), 255);
}

// --- Re-centring on the middle boundaries ------------------------------------------------

struct WorkedCase {
    const char* Name;
    Clicks Click;
    std::int32_t S, P, D, E;
    std::int32_t XMin, XMax, YMin, YMax; // after re-centring
};

class MiddleBoundaryTest : public ::testing::TestWithParam<WorkedCase> {};

// A board at (100, 200) with 50-pixel squares.
TEST_P(MiddleBoundaryTest, RecentresAsWorkedOut) {
    const WorkedCase& c = GetParam();
    ImageBuffer screen = Screen();
    PaintBoard(screen, 100, 200, 400);
    const CropReader reader(screen, c.Click.X1, c.Click.Y1, c.Click.X2 - c.Click.X1,
                            c.Click.Y2 - c.Click.Y1);
    const MiddleBoundaryFit fit =
        CentreOnMiddleBoundaries(reader, c.Click.X1, c.Click.Y1, c.Click.X2, c.Click.Y2);
    EXPECT_EQ(fit.SquareSize, c.S);
    EXPECT_EQ(fit.Centre, c.P);
    EXPECT_EQ(fit.ColumnBoundary, c.D);
    EXPECT_EQ(fit.RowBoundary, c.E);
    EXPECT_EQ(fit.XMin, c.XMin);
    EXPECT_EQ(fit.XMax, c.XMax);
    EXPECT_EQ(fit.YMin, c.YMin);
    EXPECT_EQ(fit.YMax, c.YMax);
    EXPECT_EQ(fit.Colour1, kLight);
    EXPECT_EQ(fit.Colour2, kDark);

    // The whole refinement keeps that first step, and lands on the true board.
    const BoardRefinement r = RefineBoard(reader, c.Click.X1, c.Click.Y1, c.Click.X2, c.Click.Y2);
    EXPECT_EQ(r.Centred.XMin, c.XMin);
    EXPECT_EQ(r.Centred.XMax, c.XMax);
    EXPECT_EQ(r.Centred.YMin, c.YMin);
    EXPECT_EQ(r.Centred.YMax, c.YMax);
    EXPECT_EQ(r.XMin, 100);
    EXPECT_EQ(r.XMax, 500);
    EXPECT_EQ(r.YMin, 200);
    EXPECT_EQ(r.YMax, 600);
    EXPECT_EQ(r.Horizontal, AxisFix::Measured);
    EXPECT_EQ(r.Vertical, AxisFix::Measured);
    EXPECT_EQ(r.Status, RefineStatus::BoardFound);
    EXPECT_EQ(r.Color1, kLight);
    EXPECT_EQ(r.Color2, kDark);
    EXPECT_FALSE(r.Color1FromConsensus);
    EXPECT_FALSE(r.Color2FromConsensus);
}

INSTANTIATE_TEST_SUITE_P(
    Board100x200, MiddleBoundaryTest,
    ::testing::Values(
        WorkedCase{"ExactClicks", {100, 200, 500, 600}, 50, 175, 200, 200, 100, 500, 200, 600},
        WorkedCase{"ClicksOff", {110, 190, 505, 595}, 49, 171, 190, 210, 104, 497, 204, 597},
        WorkedCase{"OtherClicksOff", {104, 198, 497, 603}, 49, 171, 196, 202, 104, 497, 204, 597}),
    [](const auto& p) { return std::string(p.param.Name); });

// The corners can come in any order; the result is that of the ordered ones.
TEST(BoardRefineTest, CornersInAnyOrder) {
    ImageBuffer screen = Screen();
    PaintBoard(screen, 100, 200, 400);
    const BoardRefinement ordered = RefineOn(screen, {110, 190, 505, 595});
    for (const Clicks& c :
         {Clicks{505, 595, 110, 190}, Clicks{110, 595, 505, 190}, Clicks{505, 190, 110, 595}}) {
        const BoardRefinement r = RefineOn(screen, c);
        EXPECT_EQ(r.Centred.XMin, 104);
        EXPECT_EQ(r.Centred.XMax, 497);
        EXPECT_EQ(r.Centred.YMin, 204);
        EXPECT_EQ(r.Centred.YMax, 597);
        EXPECT_EQ(r.XMin, ordered.XMin);
        EXPECT_EQ(r.XMax, ordered.XMax);
        EXPECT_EQ(r.YMin, ordered.YMin);
        EXPECT_EQ(r.YMax, ordered.YMax);
        EXPECT_EQ(r.Status, RefineStatus::BoardFound);
    }
}

// A square size of 0 or less: nothing is moved, and the grid is not looked for.
TEST(BoardRefineTest, TinyRectangleKeepsTheClicks) {
    ImageBuffer screen = Screen();
    PaintBoard(screen, 100, 200, 400);
    for (const Clicks& c :
         {Clicks{290, 380, 297, 420}, Clicks{300, 400, 300, 400}, Clicks{297, 420, 290, 380}}) {
        const BoardRefinement r = RefineOn(screen, c);
        EXPECT_EQ(r.Status, RefineStatus::TooSmall);
        EXPECT_EQ(r.XMin, std::min(c.X1, c.X2));
        EXPECT_EQ(r.XMax, std::max(c.X1, c.X2));
        EXPECT_EQ(r.YMin, std::min(c.Y1, c.Y2));
        EXPECT_EQ(r.YMax, std::max(c.Y1, c.Y2));
        EXPECT_EQ(r.Centred.SquareSize, 0);
        EXPECT_EQ(r.Centred.ColumnBoundary, -1);
        EXPECT_EQ(r.Centred.RowBoundary, -1);
    }
}

TEST(BoardRefineTest, RectangleLargerThanAnyScreenIsRefusedWithoutReading) {
    ImageBuffer screen = Screen(16, 16);
    const CropReader reader(screen, 0, 0, 16, 16);
    const BoardRefinement r = RefineBoard(reader, -2000000000, 10, 2000000000, 500);
    EXPECT_EQ(r.Status, RefineStatus::TooLarge);
    EXPECT_EQ(r.XMin, -2000000000);
    EXPECT_EQ(r.XMax, 2000000000);
    EXPECT_EQ(r.YMin, 10);
    EXPECT_EQ(r.YMax, 500);
    EXPECT_EQ(reader.Reads, 0);
}

// The screens the table refines.
void PaintNoBoard(ImageBuffer& screen) {
    screen.FillRect(0, 0, 800, 900, kLight);
}
// Vertical stripes, the fourth one light as on a board.
void PaintColumnsOnly(ImageBuffer& screen) {
    for (int column = 0; column < 8; ++column)
        screen.FillRect(100 + 50 * column, 150, 50, 500, column % 2 == 1 ? kLight : kDark);
}
void PaintBoardAt100x200(ImageBuffer& screen) {
    PaintBoard(screen, 100, 200, 400);
}

// An axis without a boundary keeps its clicked values, and the status says how many did.
// Never shifted by half a board, which the corrections would do with a missing boundary.
struct KeptAxisCase {
    const char* Name;
    void (*Paint)(ImageBuffer& screen);
    std::int32_t X1, Y1, X2, Y2;              // the clicks
    std::int32_t ColumnBoundary, RowBoundary; // of the re-centring, -1 where none was seen
    AxisFix Horizontal, Vertical;
    RefineStatus Status;
    std::int32_t XMin, XMax, YMin, YMax;
    bool CentredKeepsTheClicks; // the re-centring moved nothing either
    bool ReadsOutside;          // some scans ran outside the rectangle (harmlessly)
};

class KeptAxisTest : public ::testing::TestWithParam<KeptAxisCase> {};

TEST_P(KeptAxisTest, KeepsTheClicksWhereNoBoundaryIs) {
    const KeptAxisCase& c = GetParam();
    ImageBuffer screen = Screen();
    c.Paint(screen);
    std::int64_t outside = 0;
    const BoardRefinement r = RefineOn(screen, {c.X1, c.Y1, c.X2, c.Y2}, &outside);
    if (c.ReadsOutside) {
        EXPECT_GT(outside, 0);
    }
    EXPECT_EQ(r.Centred.ColumnBoundary, c.ColumnBoundary);
    EXPECT_EQ(r.Centred.RowBoundary, c.RowBoundary);
    EXPECT_EQ(r.Horizontal, c.Horizontal);
    EXPECT_EQ(r.Vertical, c.Vertical);
    EXPECT_EQ(r.Status, c.Status);
    if (c.CentredKeepsTheClicks) {
        EXPECT_EQ(r.Centred.XMin, c.X1);
        EXPECT_EQ(r.Centred.XMax, c.X2);
        EXPECT_EQ(r.Centred.YMin, c.Y1);
        EXPECT_EQ(r.Centred.YMax, c.Y2);
    }
    EXPECT_EQ(r.XMin, c.XMin);
    EXPECT_EQ(r.XMax, c.XMax);
    EXPECT_EQ(r.YMin, c.YMin);
    EXPECT_EQ(r.YMax, c.YMax);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, KeptAxisTest,
    ::testing::Values(
        // No board at all: both axes stay as clicked.
        KeptAxisCase{"NoBoardKeepsTheClicks", PaintNoBoard, 110, 190, 505, 595, -1, -1,
                     AxisFix::Kept, AxisFix::Kept, RefineStatus::NotFound, 110, 505, 190, 595, true,
                     false},
        // Columns are found, rows are not: only the vertical extent is kept.
        KeptAxisCase{"AxisWithoutBoundaryKeepsItsClicks", PaintColumnsOnly, 110, 190, 505, 595, 190,
                     -1, AxisFix::Measured, AxisFix::Kept, RefineStatus::PartlyFound, 100, 500, 190,
                     595, false, false},
        // A rectangle much flatter than wide: the middle scans run below it and read the
        // "unreadable" value, which must be harmless (white below the rectangle: no column
        // boundary there); the columns still show in its few rows.
        KeptAxisCase{"FlatRectangleReadsOutsideSafely", PaintBoardAt100x200, 110, 390, 505, 402, -1,
                     -1, AxisFix::Measured, AxisFix::Kept, RefineStatus::PartlyFound, 100, 500, 390,
                     402, false, true}),
    [](const auto& p) { return std::string(p.param.Name); });

// Squares too small to measure the grid on: the middle boundaries alone place it.
TEST(BoardRefineTest, SmallBoardIsOnlyCentred) {
    ImageBuffer screen = Screen();
    PaintBoard(screen, 100, 200, 40);
    const BoardRefinement r = RefineOn(screen, {101, 199, 142, 241});
    EXPECT_EQ(r.Centred.SquareSize, 5);
    EXPECT_EQ(r.Horizontal, AxisFix::Centred);
    EXPECT_EQ(r.Vertical, AxisFix::Centred);
    EXPECT_EQ(r.Status, RefineStatus::BoardFound);
    EXPECT_EQ(r.XMin, r.Centred.XMin);
    EXPECT_EQ(r.XMax, r.Centred.XMax);
    EXPECT_EQ(r.YMin, r.Centred.YMin);
    EXPECT_EQ(r.YMax, r.Centred.YMax);
    EXPECT_LE(std::abs(r.XMin - 100), 1);
    EXPECT_LE(std::abs(r.YMin - 200), 1);
    EXPECT_EQ(r.Color1, kLight);
    EXPECT_EQ(r.Color2, kDark);
}

// Square sizes that are not whole pixels (a 403-pixel board), clicked off in every
// direction: within a pixel of the board on each edge.
TEST(BoardRefineTest, FractionalSquaresWithinAPixel) {
    for (const std::int32_t size : {403, 397, 333}) {
        ImageBuffer screen = Screen();
        PaintBoard(screen, 100, 200, size);
        for (const Clicks& c : {Clicks{107, 195, 100 + size - 9, 200 + size + 11},
                                Clicks{93, 211, 100 + size + 12, 200 + size - 4},
                                Clicks{104, 204, 96 + size, 196 + size}}) {
            const BoardRefinement r = RefineOn(screen, c);
            SCOPED_TRACE(size);
            EXPECT_EQ(r.Status, RefineStatus::BoardFound);
            EXPECT_LE(std::abs(r.XMin - 100), 1);
            EXPECT_LE(std::abs(r.XMax - (100 + size)), 1);
            EXPECT_LE(std::abs(r.YMin - 200), 1);
            EXPECT_LE(std::abs(r.YMax - (200 + size)), 1);
        }
    }
}

// A highlight and a piece on the two middle squares, a highlight elsewhere, pieces and
// corner labels: the colours are those of the plain squares.
TEST(BoardRefineTest, ColoursComeFromThePlainSquares) {
    ImageBuffer screen = Screen();
    PaintBoard(screen, 100, 200, 400);
    const std::uint32_t highlight = Rgb(205, 210, 106);
    screen.FillRect(100 + 3 * 50, 200 + 3 * 50, 50, 50, highlight);   // (P, P)
    screen.FillRect(100 + 4 * 50 + 15, 200 + 3 * 50 + 10, 20, 30, 0); // piece at (P + S, P)
    screen.FillRect(100 + 4 * 50, 200 + 4 * 50, 50, 50, highlight);
    for (int column = 0; column < 8; ++column) { // pieces on the two top rows
        screen.FillRect(100 + 50 * column + 12, 200 + 8, 26, 36, Rgb(20, 20, 20));
        screen.FillRect(100 + 50 * column + 12, 250 + 8, 26, 36, Rgb(250, 250, 250));
    }
    for (int row = 0; row < 8; ++row) // rank labels in the top-left corners
        screen.FillRect(102, 200 + 50 * row + 2, 7, 10, row % 2 == 0 ? kDark : kLight);
    const BoardRefinement r = RefineOn(screen, {95, 206, 503, 596});
    EXPECT_EQ(r.Centred.Colour1, highlight);
    EXPECT_EQ(r.Centred.Colour2, 0u);
    EXPECT_EQ(r.Color1, kLight);
    EXPECT_EQ(r.Color2, kDark);
    EXPECT_TRUE(r.Color1FromConsensus);
    EXPECT_TRUE(r.Color2FromConsensus);
    EXPECT_EQ(r.XMin, 100);
    EXPECT_EQ(r.XMax, 500);
    EXPECT_EQ(r.YMin, 200);
    EXPECT_EQ(r.YMax, 600);
}

// A middle sample within the matching tolerance of the consensus stays as sampled (a
// slightly uneven board texture is no reason to change it).
TEST(BoardRefineTest, MiddleSampleCloseToTheConsensusStays) {
    ImageBuffer screen = Screen();
    PaintBoard(screen, 100, 200, 400);
    const std::uint32_t nearLight = Rgb(231, 224, 200);
    screen.FillRect(100 + 3 * 50 + 10, 200 + 3 * 50 + 10, 30, 30, nearLight);
    const BoardRefinement r = RefineOn(screen, {100, 200, 500, 600});
    EXPECT_EQ(r.Color1, nearLight);
    EXPECT_FALSE(r.Color1FromConsensus);
    EXPECT_EQ(r.Color2, kDark);
}

// --- The pieces of the measurement -------------------------------------------------------

TEST(BoardGridFitTest, FindsTheInnerBoundaries) {
    std::vector<std::int32_t> profile(420, 3); // some piece outlines everywhere
    for (int k = 1; k < 8; ++k)
        profile[static_cast<std::size_t>(10 + 50 * k)] = 60;
    const detail::GridFit fit = detail::FitGrid(profile, 64, 415, 24);
    EXPECT_TRUE(fit.Found);
    EXPECT_EQ(fit.Start, 10);
    EXPECT_EQ(fit.End, 410);
}

TEST(BoardGridFitTest, RefusesWeakOrEverywhereChanges) {
    std::vector<std::int32_t> weak(420, 0);
    for (int k = 1; k < 8; ++k)
        weak[static_cast<std::size_t>(10 + 50 * k)] = k == 4 ? 20 : 60; // one boundary on 20/64
    EXPECT_FALSE(detail::FitGrid(weak, 64, 415, 24).Found);
    const std::vector<std::int32_t> noise(420, 40); // a texture that changes everywhere
    EXPECT_FALSE(detail::FitGrid(noise, 64, 415, 24).Found);
    EXPECT_FALSE(detail::FitGrid(std::vector<std::int32_t>(420, 0), 64, 415, 24).Found);
    EXPECT_FALSE(detail::FitGrid({}, 64, 415, 24).Found);
}

TEST(BoardColourConsensusTest, MostSamplesWinWithinTolerance) {
    std::uint32_t colour = 7;
    EXPECT_FALSE(detail::ConsensusColour({}, colour));
    EXPECT_EQ(colour, 7u);
    // Three exact, four near it (a texture), five of a highlight: the textured colour wins,
    // as its most frequent exact value.
    const std::vector<std::uint32_t> samples = {
        Rgb(100, 100, 100), Rgb(100, 100, 100), Rgb(100, 100, 100), Rgb(102, 100, 100),
        Rgb(98, 101, 100),  Rgb(100, 97, 100),  Rgb(100, 100, 103), Rgb(200, 0, 0),
        Rgb(200, 0, 0),     Rgb(200, 0, 0),     Rgb(200, 0, 0),     Rgb(200, 0, 0)};
    ASSERT_TRUE(detail::ConsensusColour(samples, colour));
    EXPECT_EQ(colour, Rgb(100, 100, 100));
    EXPECT_TRUE(Near(Rgb(10, 20, 30), Rgb(14, 16, 34), kColourMatchTolerance));
    EXPECT_FALSE(Near(Rgb(10, 20, 30), Rgb(15, 20, 30), kColourMatchTolerance));
    EXPECT_FALSE(Near(Rgb(10, 20, 30), Rgb(10, 20, 25), kColourMatchTolerance));
}

} // namespace
} // namespace quorvel::test

// --- Board screenshots --------------------------------------------------------------------

#ifndef QUORVEL_NO_PROBE
#include "ManifestRows.h"
#include "ProbeCore.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace quorvel::test {
namespace {

struct ScreenshotCase {
    std::string Image;
    std::string Reference; // the starting position of the same theme and size
};

std::string BoardsDir() {
    return std::string(QUORVEL_SOURCE_DIR) + "/tests/fixtures/boards/";
}

std::vector<ScreenshotCase> LoadScreenshots() {
    std::vector<ScreenshotCase> cases;
    for (const std::vector<std::string>& cols : ReadManifestRows(BoardsDir() + "manifest.tsv"))
        if (cols.size() >= 3)
            cases.push_back({cols[0], cols[2]});
    return cases;
}

const ImageBuffer& Screenshot(const std::string& name) {
    static std::map<std::string, ImageBuffer> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        ImageBuffer image;
        std::string error;
        EXPECT_TRUE(probe::LoadPngImage(BoardsDir() + name, image, error)) << error;
        it = cache.emplace(name, std::move(image)).first;
    }
    return it->second;
}

// The true square colours: the starting position sampled in the middle of the fourth row.
probe::SampledColours TrueColours(const std::string& reference) {
    const ImageBuffer& image = Screenshot(reference);
    const probe::RectPixelReader reader(image, 0, 0, image.Width(), image.Height());
    return probe::SampleCalibrationColours(reader, image.Width());
}

// Click errors (clicked corner minus true corner) and the page around the board.
struct Miss {
    const char* Name;
    std::int32_t Left, Top, Right, Bottom;
    std::uint32_t Page;
};

const Miss kMisses[] = {
    {"InsideBy3", 3, 3, -3, -3, Rgb(255, 255, 255)},
    {"OutsideBy12", -12, -8, 12, 10, Rgb(38, 36, 33)},
    {"RightAndUp", 10, -12, 5, -7, Rgb(128, 128, 128)},
    {"LeftAndDown", -5, 12, -12, 3, Rgb(240, 217, 181)},
    {"AllRightDown", 7, 6, 12, 9, Rgb(22, 21, 18)},
};

class ScreenshotRefineTest
    : public ::testing::TestWithParam<std::tuple<ScreenshotCase, std::size_t>> {};

// The screenshot on a page at (37, 41), clicked off by a few pixels: the board's own
// rectangle within a pixel, and its true square colours whatever the position shows.
TEST_P(ScreenshotRefineTest, FindsTheBoardAndItsColours) {
    const ScreenshotCase& f = std::get<0>(GetParam());
    const Miss& miss = kMisses[std::get<1>(GetParam())];
    const ImageBuffer& board = Screenshot(f.Image);
    const std::int32_t size = board.Width();
    ASSERT_GT(size, 0);
    const std::int32_t left = 37, top = 41;
    ImageBuffer screen(size + 100, size + 100);
    screen.FillRect(0, 0, size + 100, size + 100, miss.Page);
    const ImagePixelReader source(board.View());
    for (std::int32_t y = 0; y < board.Height(); ++y)
        for (std::int32_t x = 0; x < size; ++x)
            screen.SetPixel(left + x, top + y, source.ReadPixel(x, y));

    const BoardRefinement r =
        RefineOn(screen, {left + miss.Left, top + miss.Top, left + size + miss.Right,
                          top + board.Height() + miss.Bottom});
    EXPECT_EQ(r.Status, RefineStatus::BoardFound);
    EXPECT_LE(std::abs(r.XMin - left), 1) << r.XMin;
    EXPECT_LE(std::abs(r.XMax - (left + size)), 1) << r.XMax;
    EXPECT_LE(std::abs(r.YMin - top), 1) << r.YMin;
    EXPECT_LE(std::abs(r.YMax - (top + board.Height())), 1) << r.YMax;

    const probe::SampledColours truth = TrueColours(f.Reference);
    EXPECT_EQ(r.Color1, truth.Colour1);
    EXPECT_EQ(r.Color2, truth.Colour2);
    if (f.Image.rfind("start-", 0) == 0) { // the middle sample itself, untouched
        EXPECT_EQ(r.Color1, r.Centred.Colour1);
        EXPECT_EQ(r.Color2, r.Centred.Colour2);
        EXPECT_FALSE(r.Color1FromConsensus);
        EXPECT_FALSE(r.Color2FromConsensus);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Manifest, ScreenshotRefineTest,
    ::testing::Combine(::testing::ValuesIn(LoadScreenshots()),
                       ::testing::Range<std::size_t>(0, sizeof kMisses / sizeof kMisses[0])),
    [](const auto& p) {
        std::string name;
        const std::string& image = std::get<0>(p.param).Image;
        for (char c : image.substr(0, image.rfind('.')))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name + "_" + kMisses[std::get<1>(p.param)].Name;
    });

// The screenshots include positions where the middle sample alone is wrong (a piece or a
// highlight on it), so the test above proves the consensus, not just the sample.
TEST(ScreenshotRefineSetTest, MiddleSampleIsCoveredInSomePositions) {
    int covered = 0;
    for (const ScreenshotCase& f : LoadScreenshots()) {
        const ImageBuffer& board = Screenshot(f.Image);
        const probe::RectPixelReader reader(board, 0, 0, board.Width(), board.Height());
        const probe::SampledColours sampled =
            probe::SampleCalibrationColours(reader, board.Width());
        const probe::SampledColours truth = TrueColours(f.Reference);
        covered += sampled.Colour1 != truth.Colour1 || sampled.Colour2 != truth.Colour2;
    }
    EXPECT_GE(covered, 3);
}

} // namespace
} // namespace quorvel::test
#endif

#include "board/SquareInput.h"
#include "TestSupport.h"
#include "platform/headless/FakeScreen.h"

#include <algorithm>

#include <vector>

namespace quorvel::test {
namespace {

using E = RecordedInput;

class SquareInputTest : public SharedStateTest {};

// Rank and File count from 1, with rank 1 at the bottom of the board; X and Y are the expected
// screen pixel.
struct CentreCase {
    int Rank, File, X, Y;
};

TEST_F(SquareInputTest, SquareCentresOfTheExampleBoard) {
    UseExampleBoard();
    // The board is 1675 pixels wide and high, so a square is 1675 / 8 = 209 and half of it 104.
    // For rank 2, file 5: x = 749 + 837 + 104 = 1690 and y = 1888 - 104 - 209 = 1575. Y falls as
    // the rank rises because it is measured up from YMax.
    const CentreCase cases[] = {{2, 5, 1690, 1575}, {1, 1, 853, 1784}, {8, 8, 2318, 319}};
    for (const auto& c : cases) {
        const ScreenPoint p = SquareCentre(c.Rank, c.File);
        EXPECT_EQ(p.X, c.X) << c.Rank << "," << c.File;
        EXPECT_EQ(p.Y, c.Y) << c.Rank << "," << c.File;
    }
}

TEST_F(SquareInputTest, OffsetsMultiplyBeforeDividing) {
    UseExampleBoard();
    // (1675 * 4) / 8 = 837, not 209 * 4 = 836.
    EXPECT_EQ(SquareCentre(1, 5).X, 749 + 837 + 104);
}

TEST_F(SquareInputTest, NarrowBoardHasNoHalfSquare) {
    SharedState.XMin = 100;
    SharedState.XMax = 115; // W = 15: square 1, half square 0
    SharedState.YMin = 100;
    SharedState.YMax = 115;
    EXPECT_EQ(SquareCentre(1, 1).X, 100);
    EXPECT_EQ(SquareCentre(1, 1).Y, 115);
    // The offset is still computed from the full width, 105 / 8 = 13, so the result is 113; seven
    // squares of the truncated size 1 would give 107.
    EXPECT_EQ(SquareCentre(8, 8).X, 100 + (15 * 7) / 8);
}

TEST_F(SquareInputTest, OutOfRangeNumbersLieOutsideTheBoard) {
    // Integer division cuts towards zero: -3350 / 8 = -418, which gives x = 435. SquareCentre does
    // not clamp; refusing such squares is left to SquareReachable and SendSquareAction.
    UseExampleBoard();
    // File -1 is one and a half squares left of XMin; rank 0 half a square below YMax.
    EXPECT_EQ(SquareCentre(1, -1).X, 749 + (1675 * -2) / 8 + 104);
    EXPECT_EQ(SquareCentre(0, 1).Y, 1888 - 104 + 209);
}

TEST_F(SquareInputTest, PointerLandsOnTheComputedPixelOnEveryDesktopWidth) {
    const int widths[] = {1280, 1920, 3840, 5120, 7680};
    const int heights[] = {720, 1080, 2160, 1440, 4320};
    const int pixels[] = {0, 1, 853, 1690, 2318, 4687, 5000, 5119};
    for (int i = 0; i < 5; ++i) {
        // Several of these pixels lie beyond the narrower desktops, for example 5119 on 1280. They
        // must survive the round trip too, so neither function may clamp to the extent.
        for (int x : pixels) {
            EXPECT_EQ(Denormalise(NormaliseCoordinate(x, widths[i]), widths[i]), x)
                << "x " << x << " on " << widths[i];
            EXPECT_EQ(Denormalise(NormaliseCoordinate(x, heights[i]), heights[i]), x)
                << "y " << x << " on " << heights[i];
        }
    }
    // A truncated factor 65535 / 5120 = 12 would land x = 5000 at 4687.
    EXPECT_EQ(Denormalise(12 * 5000, 5120), 4687);
}

TEST_F(SquareInputTest, ClickSendsMoveDownPauseUpPark) {
    UseExampleBoard();
    SendSquareAction(2, 5, Click);
    // e2's centre (1690, 1575) and the park (749, 213) on 3840 x 2160, each pixel times
    // 65536 over the extent, rounded up: 1690 * 65536 / 3840 = 28842.7 -> 28843,
    // 1575 * 65536 / 2160 = 47786.7 -> 47787, 749 -> 12782.9 -> 12783, 213 -> 6462.6 -> 6463.
    const int dx = 28843, dy = 47787;
    const int px = 12783, py = 6463;
    const std::vector<E> expected = {{E::Move, dx, dy},
                                     {E::Down, dx, dy},
                                     {E::Pause, 10, 0},
                                     {E::Up, dx, dy},
                                     {E::Move, px, py}};
    EXPECT_EQ(Sink.Events(), expected);
}

TEST_F(SquareInputTest, DragHoldsTheButtonThroughTheParkMove) {
    UseExampleBoard(2560, 1920);
    SendSquareAction(2, 5, PressOnly);
    SendSquareAction(4, 5, ReleaseOnly);
    // e2 at (1690, 1575); e4 at (1690, 1888 - (1675 * 3) / 8 - 104) = (1690, 1156); the park
    // at (749, 213). On 2560 x 1920, times 65536 over the extent, rounded up:
    // 1690 -> 43264 (exact), 1575 -> 53760 (exact), 1156 -> 39458.1 -> 39459,
    // 749 -> 19174.4 -> 19175, 213 -> 7270.4 -> 7271.
    const int sx = 43264, sy = 53760;
    const int dx = 43264, dy = 39459;
    const int px = 19175, py = 7271;
    const std::vector<E> expected = {{E::Move, sx, sy}, {E::Down, sx, sy}, {E::Pause, 10, 0},
                                     {E::Move, px, py}, {E::Move, dx, dy}, {E::Up, dx, dy},
                                     {E::Move, px, py}};
    EXPECT_EQ(Sink.Events(), expected);
}

TEST_F(SquareInputTest, UnknownKindOnlyMovesAndParks) {
    UseExampleBoard();
    SendSquareAction(1, 1, 7);
    const auto events = Sink.Events();
    // ASSERT rather than EXPECT, since the lines below index into the events.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Type, E::Move);
    EXPECT_EQ(events[1].Type, E::Move);
}

TEST_F(SquareInputTest, SkipCountsSwallowWholeActions) {
    struct Case {
        int Skips;
        int Actions;
        size_t EventsExpected;
        int SkipsLeft;
    };
    // Two skips swallow one move (two actions); one skip swallows its source only.
    const Case cases[] = {{2, 2, 0, 0}, {2, 3, 5, 0}, {1, 2, 5, 0}, {0, 1, 5, 0}, {-3, 1, 5, -3}};
    for (const auto& c : cases) {
        Sink.Clear();
        UseExampleBoard();
        // Set after UseExampleBoard, so that the count under test is the one the first action
        // meets. A negative count skips nothing and is left as it is: -3 stays -3.
        SharedState.PendingSkips = c.Skips;
        for (int i = 0; i < c.Actions; ++i)
            SendSquareAction(2, 5, Click);
        EXPECT_EQ(Sink.Events().size(), c.EventsExpected) << "skips " << c.Skips;
        EXPECT_EQ(SharedState.PendingSkips, c.SkipsLeft) << "skips " << c.Skips;
    }
}

TEST_F(SquareInputTest, NothingIsSentBeforeTheDesktopIsMeasured) {
    // A coordinate is sent as a fraction of the desktop's extent, so an extent of 0 leaves nothing
    // to scale by.
    UseExampleBoard(0, 0);
    SendSquareAction(2, 5, Click);
    EXPECT_TRUE(Sink.Events().empty());
}

// The pixel Windows lands on for a normalised coordinate over a virtual screen whose first
// pixel is `origin`.
int Land(int n, int origin, int extent) {
    // Denormalise yields an offset within the virtual screen. With origin -2560 an n of 0 is
    // therefore pixel -2560, not pixel 0.
    return origin + Denormalise(n, extent);
}

// X and Y are the top left pixel relative to the primary monitor, negative to the left of it or
// above it. The last column is X + Width - 1.
struct Monitor {
    int X, Y, Width, Height;
};

struct Layout {
    const char* Name;
    std::vector<Monitor> Monitors; // the primary one first, at (0, 0)
};

// The virtual screen: the smallest rectangle around every monitor.
ScreenRect VirtualScreenOf(const Layout& layout) {
    // Starting from 0 is right only because the primary monitor sits at (0, 0), which keeps the
    // origin inside the rectangle. The laptop with the external screen gives left -2560, top -360,
    // right 1920 and bottom 1080, so a size of 4480 x 1440.
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const Monitor& m : layout.Monitors) {
        left = std::min(left, m.X);
        top = std::min(top, m.Y);
        right = std::max(right, m.X + m.Width);
        bottom = std::max(bottom, m.Y + m.Height);
    }
    return ScreenRect{left, top, right - left, bottom - top};
}

const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts = {
        {"one full-HD monitor", {{0, 0, 1920, 1080}}},
        {"laptop with an external screen left of and above it",
         {{0, 0, 1920, 1080}, {-2560, -360, 2560, 1440}}},
        {"a 5K monitor right of a laptop", {{0, 0, 1366, 768}, {1366, -400, 5120, 2880}}},
        {"a 5K primary with a portrait screen left and a small one below",
         {{0, 0, 5120, 2880}, {-1080, -600, 1080, 1920}, {1000, 2880, 1280, 1024}}},
        {"three mixed screens in a row",
         {{0, 0, 2560, 1440}, {-1920, 200, 1920, 1080}, {2560, -300, 3840, 2160}}},
    };
    return layouts;
}

TEST_F(SquareInputTest, EveryMonitorPixelIsReachedOverTheVirtualScreen) {
    for (const Layout& layout : Layouts()) {
        const ScreenRect v = VirtualScreenOf(layout);
        for (const Monitor& m : layout.Monitors) {
            // Corners, edges and a few inner pixels of each monitor.
            const int xs[] = {m.X,
                              m.X + 1,
                              m.X + m.Width / 3,
                              m.X + m.Width / 2,
                              m.X + m.Width - 2,
                              m.X + m.Width - 1};
            const int ys[] = {m.Y,
                              m.Y + 1,
                              m.Y + m.Height / 3,
                              m.Y + m.Height / 2,
                              m.Y + m.Height - 2,
                              m.Y + m.Height - 1};
            for (int x : xs) {
                const int n = NormaliseCoordinate(x, v.X, v.Width);
                EXPECT_GE(n, 0) << layout.Name << " x " << x;
                // The last pixel of the virtual screen is the critical one: rounding up too far
                // there would give 65536, one step past the range.
                EXPECT_LE(n, 65535) << layout.Name << " x " << x;
                EXPECT_EQ(Land(n, v.X, v.Width), x) << layout.Name << " x " << x;
            }
            for (int y : ys) {
                const int n = NormaliseCoordinate(y, v.Y, v.Height);
                EXPECT_GE(n, 0) << layout.Name << " y " << y;
                EXPECT_LE(n, 65535) << layout.Name << " y " << y;
                EXPECT_EQ(Land(n, v.Y, v.Height), y) << layout.Name << " y " << y;
            }
        }
    }
}

TEST_F(SquareInputTest, EveryPixelOfAWideVirtualScreenRowIsReached) {
    // Two 5K monitors side by side, the second left of the primary: 10240 pixels, more
    // than a sixth of the 65536 steps, so neighbouring pixels are only six steps apart.
    const ScreenRect v{-5120, 0, 10240, 2880};
    for (int x = v.X; x < v.X + v.Width; ++x) {
        // ASSERT stops at the first wrong pixel instead of reporting up to 10240 of them.
        ASSERT_EQ(Land(NormaliseCoordinate(x, v.X, v.Width), v.X, v.Width), x) << x;
    }
}

TEST_F(SquareInputTest, BoardOnAMonitorLeftOfThePrimaryIsClickedWhereItLies) {
    // The board of the worked example moved onto a 2560 x 1440 screen left of and above
    // a full-HD primary one.
    SharedState.ScreenLeft = -2560;
    SharedState.ScreenTop = -360;
    // 2560 + 1920 pixels side by side. The height stays 1440 because the primary screen, from 0 to
    // 1080, ends level with the left one, from -360 to 1080.
    SharedState.ScreenWidth = 4480;
    SharedState.ScreenHeight = 1440;
    SharedState.XMin = -2000;
    SharedState.XMax = -2000 + 1000;
    SharedState.YMin = -300;
    SharedState.YMax = -300 + 1000;
    ASSERT_TRUE(SendSquareAction(2, 5, Click));
    const auto events = Sink.Events();
    ASSERT_EQ(events.size(), 5u);
    // e2: x = -2000 + 500 + 62 = -1438, y = 700 - 62 - 125 = 513.
    EXPECT_EQ(Land(events[0].A, -2560, 4480), -1438);
    EXPECT_EQ(Land(events[0].B, -360, 1440), 513);
    EXPECT_EQ(events[1].Type, E::Down);
    EXPECT_EQ(events[3].Type, E::Up);
    EXPECT_EQ(Land(events[4].A, -2560, 4480), -2000); // parked on the board's corner
    EXPECT_EQ(Land(events[4].B, -360, 1440), -300);
}

TEST_F(SquareInputTest, MeasuresTheVirtualScreenFromTheCaptureSeam) {
    FakeScreen screen(ScreenRect{-1920, -200, 4480, 1640});
    // Start from the seams already installed and replace only the capture, so the others stay in
    // place. The seam holds a bare pointer to the local screen, which must therefore outlive the
    // measurement.
    PlatformSeams seams = InstalledPlatform();
    seams.Capture = &screen;
    InstallPlatform(seams);
    MeasureVirtualScreen();
    EXPECT_EQ(SharedState.ScreenLeft, -1920);
    EXPECT_EQ(SharedState.ScreenTop, -200);
    EXPECT_EQ(SharedState.ScreenWidth, 4480);
    EXPECT_EQ(SharedState.ScreenHeight, 1640);
}

TEST_F(SquareInputTest, NoInputOffTheBoard) {
    UseExampleBoard();
    struct Case {
        int Rank, File;
    };
    // File -1 and rank 0 are what wrong characters of a move text give, 10 and 9 the same
    // turned for black.
    const Case cases[] = {{0, 1}, {9, 1}, {1, 0}, {1, 9}, {1, -1}, {2, 10}, {0, -1}, {-7, 5}};
    for (const Case& c : cases) {
        for (int kind : {Click, PressOnly, ReleaseOnly}) {
            // Sending and SquareReachable must agree on every square, whatever the kind: a release
            // is refused just as a press is.
            EXPECT_FALSE(SendSquareAction(c.Rank, c.File, kind)) << c.Rank << "," << c.File;
            EXPECT_FALSE(SquareReachable(c.Rank, c.File)) << c.Rank << "," << c.File;
        }
    }
    EXPECT_TRUE(Sink.Events().empty());
    // The skip still counts an action on such a square.
    SharedState.PendingSkips = 1;
    // The skip is taken off before the square is judged; otherwise a refused action would leave
    // the count at 1 and a later, valid action would be swallowed.
    EXPECT_FALSE(SendSquareAction(0, -1, Click));
    EXPECT_EQ(SharedState.PendingSkips, 0);
}

TEST_F(SquareInputTest, NoInputWhereTheBoardLiesOffTheScreen) {
    // A preset calibrated on a monitor that is no longer there: the board's left half
    // lies left of the virtual screen.
    SharedState.ScreenWidth = 1920;
    SharedState.ScreenHeight = 1080;
    SharedState.XMin = -400;
    SharedState.XMax = 400;
    SharedState.YMin = 100;
    SharedState.YMax = 900;
    // Squares are 100 pixels wide, so file 4 has its centre at -400 + 300 + 50 = -50, off the
    // screen, and file 5 at 50, on it. The centre decides, not the board as a whole.
    for (int file = 1; file <= 4; ++file) {
        EXPECT_FALSE(SquareReachable(1, file)) << file;
        EXPECT_FALSE(SendSquareAction(1, file, Click)) << file;
    }
    EXPECT_TRUE(Sink.Events().empty());
    // The right half is reached, and parks on the screen's pixel nearest the corner.
    EXPECT_TRUE(SquareReachable(1, 5));
    ASSERT_TRUE(SendSquareAction(1, 5, Click));
    const auto events = Sink.Events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(Denormalise(events[0].A, 1920), 50);
    // The corner's x of -400 is clamped to 0, while its y of 100 is on the screen and stays.
    EXPECT_EQ(Denormalise(events[4].A, 1920), 0);
    EXPECT_EQ(Denormalise(events[4].B, 1080), 100);
}

TEST_F(SquareInputTest, FileLetters) {
    const char16_t letters[] = u"abcdefgh";
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(FileLetterToIndex(letters[i]), i + 1);
    }
    // The backquote and 'i' are the direct neighbours of 'a' and 'h', so they catch a range that
    // is off by one. Capitals are not folded to small letters.
    for (char16_t c : {u'A', u'H', u'i', u'`', u'1', u' ', u'\0'}) {
        EXPECT_EQ(FileLetterToIndex(c), -1) << static_cast<int>(c);
    }
}

} // namespace
} // namespace quorvel::test

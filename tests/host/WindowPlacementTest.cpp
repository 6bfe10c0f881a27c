/*
 * Checks that KeepInView moves a window just far enough to lie wholly on the given screen area.
 * Each case passes a stored position, a size and a screen, and compares the position that comes
 * back.
 */
#include "ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quorvel::test {
namespace {

struct PlacementCase {
    const char* Name;
    std::int32_t X, Y, Width, Height;
    ScreenRect Screen;
    std::int32_t ShownX, ShownY;
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementTest, WholeWindowOnTheScreens) {
    const PlacementCase& c = GetParam();
    const WindowPosition shown = KeepInView(c.X, c.Y, c.Width, c.Height, c.Screen);
    EXPECT_EQ(shown.X, c.ShownX);
    EXPECT_EQ(shown.Y, c.ShownY);
}

constexpr ScreenRect kPrimary{0, 0, 1920, 1080};
// The area is given as left, top, width and height, so this one runs from x = -1920 up to 1920.
constexpr ScreenRect kTwoSideBySide{-1920, 0, 3840, 1080};

// PartlyOffTheRight gives 1920 - 300 = 1620. A window larger than the screen is put at the top
// left, and an empty screen leaves the position alone. LargestValues needs care with 32-bit sums,
// as INT32_MAX + 300 overflows.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementTest,
    ::testing::Values(
        PlacementCase{"Inside", 640, 200, 300, 400, kPrimary, 640, 200},
        PlacementCase{"OnTheLeftMonitor", -1800, 20, 300, 400, kTwoSideBySide, -1800, 20},
        PlacementCase{"FlushWithTheCorner", 1620, 680, 300, 400, kPrimary, 1620, 680},
        PlacementCase{"PartlyOffTheRight", 1800, 200, 300, 400, kPrimary, 1620, 200},
        PlacementCase{"PartlyBelow", 100, 1000, 300, 400, kPrimary, 100, 680},
        PlacementCase{"FarAbove", 40, -5000, 300, 400, kPrimary, 40, 0},
        PlacementCase{"LeftMonitorUnplugged", -1800, 20, 300, 400, kPrimary, 0, 20},
        PlacementCase{"LargestValues", INT32_MAX, INT32_MIN, 300, 400, kPrimary, 1620, 0},
        PlacementCase{"LargerThanTheScreen", 50, 50, 2500, 1500, kPrimary, 0, 0},
        PlacementCase{"UnmeasuredScreen", -9000, 9000, 300, 400, ScreenRect{}, -9000, 9000}),
    [](const auto& p) { return std::string(p.param.Name); });

} // namespace
} // namespace quorvel::test

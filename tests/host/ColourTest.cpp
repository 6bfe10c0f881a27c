// Colour: channels of the 0x00BBGGRR word and the three ways colours are compared.
#include "common/Colour.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quorvel::test {
namespace {

TEST(ColourTest, ChannelsOfTheWord) {
    const Colour c(0x00C08040u);
    EXPECT_EQ(c.Red(), 0x40);
    EXPECT_EQ(c.Green(), 0x80);
    EXPECT_EQ(c.Blue(), 0xC0);
    EXPECT_EQ(Colour::FromChannels(0x40, 0x80, 0xC0), 0x00C08040u);
    // The top byte is carried, but no channel and no distance sees it.
    const Colour marked(0xFF000000u | 0x00C08040u);
    EXPECT_EQ(std::uint32_t{marked}, 0xFFC08040u);
    EXPECT_EQ(marked.Bgr(), 0x00C08040u);
    EXPECT_EQ(marked.Red(), 0x40);
    EXPECT_EQ(marked.Blue(), 0xC0);
    EXPECT_EQ(DistanceL1(marked, c), 0);
    EXPECT_EQ(DistanceMax(marked, c), 0);
}

TEST(ColourTest, DistancesAndNearness) {
    struct Case {
        Colour A, B;
        std::int32_t L1, Max;
    };
    const Case cases[] = {
        {0x000000u, 0x000000u, 0, 0},
        {0x000000u, 0xFFFFFFu, 765, 255},
        {Colour::FromChannels(10, 20, 30), Colour::FromChannels(14, 16, 34), 12, 4},
        {Colour::FromChannels(10, 20, 30), Colour::FromChannels(15, 20, 30), 5, 5},
        {Colour::FromChannels(10, 20, 30), Colour::FromChannels(10, 20, 25), 5, 5},
        {Colour::FromChannels(200, 0, 0), Colour::FromChannels(0, 0, 200), 400, 200},
        {Colour::FromChannels(0, 255, 0), Colour::FromChannels(0, 0, 0), 255, 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DistanceL1(c.A, c.B), c.L1) << std::hex << c.A << " " << c.B;
        EXPECT_EQ(DistanceL1(c.B, c.A), c.L1);
        EXPECT_EQ(DistanceMax(c.A, c.B), c.Max) << std::hex << c.A << " " << c.B;
        EXPECT_EQ(DistanceMax(c.B, c.A), c.Max);
        // Near: every channel within the tolerance.
        EXPECT_TRUE(Near(c.A, c.B, c.Max));
        if (c.Max > 0) {
            EXPECT_FALSE(Near(c.A, c.B, c.Max - 1)) << std::hex << c.A << " " << c.B;
        }
    }
}

} // namespace
} // namespace quorvel::test

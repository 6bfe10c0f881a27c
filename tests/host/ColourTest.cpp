// Colour: channels of the 0x00BBGGRR word, the three ways colours are compared and the
// median of a few.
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
        // The same from channels read beforehand.
        EXPECT_TRUE(Near(c.A.Red(), c.A.Green(), c.A.Blue(), c.B, c.Max));
        if (c.Max > 0) {
            EXPECT_FALSE(Near(c.A.Red(), c.A.Green(), c.A.Blue(), c.B, c.Max - 1));
        }
        // No colour is within a negative tolerance, not even itself.
        EXPECT_FALSE(Near(c.A, c.A, -1));
    }
    // Either side of the tolerance, channel by channel and below as well as above.
    const Colour grey = Colour::FromChannels(100, 100, 100);
    EXPECT_TRUE(Near(Colour::FromChannels(96, 104, 100), grey, 4));
    EXPECT_FALSE(Near(Colour::FromChannels(95, 100, 100), grey, 4));
    EXPECT_FALSE(Near(Colour::FromChannels(100, 105, 100), grey, 4));
    EXPECT_FALSE(Near(Colour::FromChannels(100, 100, 95), grey, 4));
    EXPECT_TRUE(Near(Colour::FromChannels(0, 255, 0), Colour::FromChannels(255, 0, 255), 255));
}

TEST(ColourTest, MedianOfEachChannel) {
    // Each channel's median on its own: no one input colour is the result.
    const std::uint32_t three[] = {Colour::FromChannels(10, 200, 7),
                                   Colour::FromChannels(30, 100, 9),
                                   Colour::FromChannels(20, 150, 8)};
    EXPECT_EQ(MedianColour(three, 3), Colour::FromChannels(20, 150, 8));
    // An even count takes the upper middle value; the top byte is dropped.
    const std::uint32_t four[] = {0xFF000001u, 0xFF000004u, 0xFF000002u, 0xFF000003u};
    EXPECT_EQ(MedianColour(four, 4), 0x00000003u);
    // A count below one reads the first colour alone; one above the most reads the most.
    EXPECT_EQ(MedianColour(three, 0), Colour::FromChannels(10, 200, 7));
    std::uint32_t many[kMaxMedianColours + 8] = {};
    for (std::int32_t i = 0; i < kMaxMedianColours + 8; ++i)
        many[i] = static_cast<std::uint32_t>(i < kMaxMedianColours ? i : 255);
    EXPECT_EQ(MedianColour(many, kMaxMedianColours + 8), std::uint32_t(kMaxMedianColours / 2));
}

} // namespace
} // namespace quorvel::test

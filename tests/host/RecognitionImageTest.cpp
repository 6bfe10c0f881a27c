/*
 * Checks that ImageBuffer stores a pixel as four bytes, blue first and a zero last, and that
 * ImagePixelReader turns them back into one 0x00BBGGRR value. The reader works on an ImageView of
 * pointer, width, height and signed stride, so it is tried on owned buffers and on hand-built rows
 * alike. Coordinates outside the view give kInvalidPixel.
 */
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quorvel::test {
namespace {

TEST(ImageTest, StoresDibBytesAndReadsGdiColours) {
    ImageBuffer image(3, 2);
    image.SetPixel(1, 1, 0x00332211); // blue 0x33, green 0x22, red 0x11
    const std::uint8_t* p = image.Bits() + image.Stride() * 1 + 4 * 1;
    EXPECT_EQ(p[0], 0x33); // B
    EXPECT_EQ(p[1], 0x22); // G
    EXPECT_EQ(p[2], 0x11); // R
    EXPECT_EQ(p[3], 0x00); // X
    const ImagePixelReader reader(image.View());
    EXPECT_EQ(reader.ReadPixel(1, 1), 0x00332211u);
    EXPECT_EQ(reader.ReadPixel(0, 0), 0u);
}

TEST(ImageTest, PixelsOutsideTheBufferReadInvalid) {
    ImageBuffer image(4, 3);
    image.FillRect(-10, -10, 100, 100, 0x00102030);
    const ImagePixelReader reader(image.View());
    // At four bytes a pixel, x = 1 << 30 would overflow a 32-bit offset, so x has to be rejected
    // before an offset is computed from it.
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {1 << 30, 1}}) {
        EXPECT_EQ(reader.ReadPixel(x, y), kInvalidPixel) << x << "," << y;
    }
    EXPECT_EQ(reader.ReadPixel(3, 2), 0x00102030u);
    EXPECT_EQ(ImagePixelReader(ImageView{}).ReadPixel(0, 0), kInvalidPixel);
}

TEST(ImageTest, ReadsPaddedAndBottomUpRows) {
    // Two rows of two pixels, each row padded to 12 bytes, stored bottom row first.
    std::vector<std::uint8_t> bytes(24, 0xEE);
    auto put = [&](int storedRow, int x, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
        std::uint8_t* p = bytes.data() + storedRow * 12 + x * 4;
        p[0] = b;
        p[1] = g;
        p[2] = r;
        p[3] = 0xAB; // the X byte never shows
    };
    put(0, 1, 1, 2, 3); // bottom row
    put(1, 0, 4, 5, 6); // top row
    const ImagePixelReader topDown(ImageView{bytes.data(), 2, 2, 12});
    EXPECT_EQ(topDown.ReadPixel(1, 0), 0x00010203u);
    EXPECT_EQ(topDown.ReadPixel(0, 1), 0x00040506u);
    // The pointer starts at the second stored row and the stride steps back: y = 1 lands on byte
    // 12 - 12 = 0.
    const ImagePixelReader bottomUp(ImageView{bytes.data() + 12, 2, 2, -12});
    EXPECT_EQ(bottomUp.ReadPixel(0, 0), 0x00040506u);
    EXPECT_EQ(bottomUp.ReadPixel(1, 1), 0x00010203u);
}

} // namespace
} // namespace quorvel::test

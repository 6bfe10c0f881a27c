// The practice board's compositor: tints, alpha blending and scaling of piece images,
// checked against values a browser produces for the same CSS.
#include "BoardPixels.h"
#include "PiecePng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace quorvel_tools;

namespace {

// Repeats one straight (not premultiplied) RGBA value w * h times, so a test can state its colour
// and alpha directly and leave the packing to SpriteFromRgba.
Sprite Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(), {r, g, b, a});
    return SpriteFromRgba(rgba.data(), w, h);
}

// Alpha is the top byte of a packed pixel, so an opaque pixel adds 255 and a half-covered one
// about 128. Dividing by 255 times the pixel count gives coverage from 0 to 1.
double TotalAlpha(const Sprite& s) {
    double sum = 0;
    for (std::uint32_t p : s.Pixels)
        sum += p >> 24;
    return sum;
}

// Binary mode keeps the PNG bytes free of newline translation. A file that can't be opened yields
// an empty vector rather than an error, so the caller has to check for that.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
}

} // namespace

// Each channel is square * (1 - alpha) + tint * alpha, rounded to nearest with halves going up:
// 238 and 255 at 0.5 give 246.5, so 247; 240 and 155 at 0.41 give 205.15, so 205. The last two
// cases pin the ends: alpha 0 keeps the square, alpha 1 replaces it.
TEST(BoardPixels, TintsGiveTheColoursSitesShow) {
    struct Case {
        Rgb Square;
        Tint Over;
        Rgb Expected;
    };
    const Case cases[] = {
        // Half-opaque yellow over the green board's squares: #f7f769 and #bbcb2b.
        {{238, 238, 210}, {{255, 255, 0}, 0.5}, {247, 247, 105}},
        {{118, 150, 86}, {{255, 255, 0}, 0.5}, {187, 203, 43}},
        // rgba(155, 199, 0, 0.41) over the brown board's squares.
        {{240, 217, 181}, {{155, 199, 0}, 0.41}, {205, 210, 107}},
        {{181, 136, 99}, {{155, 199, 0}, 0.41}, {170, 162, 58}},
        {{10, 20, 30}, {{200, 100, 0}, 0.0}, {10, 20, 30}},
        {{10, 20, 30}, {{200, 100, 0}, 1.0}, {200, 100, 0}},
    };
    for (const Case& c : cases) {
        const Rgb got = Blend(c.Square, c.Over);
        EXPECT_EQ(got, c.Expected) << int(got.R) << "," << int(got.G) << "," << int(got.B);
    }
}

TEST(BoardPixels, TintRectChangesOnlyItsRectangleAndClips) {
    Canvas canvas(10, 10);
    FillRect(canvas.View(), PixelRect{0, 0, 10, 10}, Rgb{100, 100, 100});
    // The four numbers are edges, with right and bottom exclusive. Clipped to the canvas this
    // leaves columns 0 to 2 and rows 8 to 9, so the checks probe both sides of each inner edge.
    TintRect(canvas.View(), PixelRect{-5, 8, 3, 20}, Tint{{200, 0, 0}, 0.5});
    EXPECT_EQ(canvas.At(0, 9), (Rgb{150, 50, 50}));
    EXPECT_EQ(canvas.At(2, 8), (Rgb{150, 50, 50}));
    EXPECT_EQ(canvas.At(3, 8), (Rgb{100, 100, 100}));
    EXPECT_EQ(canvas.At(0, 7), (Rgb{100, 100, 100}));
}

TEST(BoardPixels, SpriteBlendsByItsAlphaAndOpacity) {
    Canvas canvas(4, 1);
    FillRect(canvas.View(), PixelRect{0, 0, 4, 1}, Rgb{0, 0, 200});
    // The third pixel stores white under zero alpha, so it would show up if colour were added
    // without being weighted by alpha.
    std::vector<std::uint8_t> rgba = {255, 255, 255, 255, 255, 255, 255, 128,
                                      255, 255, 255, 0,   0,   0,   0,   255};
    const Sprite s = SpriteFromRgba(rgba.data(), 4, 1);
    DrawSprite(canvas.View(), s, 0, 0);
    EXPECT_EQ(canvas.At(0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(canvas.At(1, 0), (Rgb{128, 128, 228})); // 50 % white over blue
    EXPECT_EQ(canvas.At(2, 0), (Rgb{0, 0, 200}));     // transparent: untouched
    EXPECT_EQ(canvas.At(3, 0), (Rgb{0, 0, 0}));

    // Repaint first, since the previous draw left its own colours behind.
    FillRect(canvas.View(), PixelRect{0, 0, 4, 1}, Rgb{0, 0, 200});
    DrawSprite(canvas.View(), s, 0, 0, 0.3); // a drag ghost
    const Rgb ghost = canvas.At(0, 0);
    // The exact values are 76.5 and 216.5, so the tolerance of 1 accepts either rounding.
    EXPECT_NEAR(ghost.R, 77, 1);
    EXPECT_NEAR(ghost.B, 217, 1);
}

TEST(BoardPixels, SpriteIsClippedAtEveryEdge) {
    Canvas canvas(6, 6);
    const Sprite s = Solid(4, 4, 255, 0, 0, 255);
    // At -3 the sprite covers -3 to 0 on both axes and only pixel (0, 0) is visible; at 4 it
    // covers 4 to 7 and a 2 by 2 corner remains.
    for (int at : {-3, 4}) {
        FillRect(canvas.View(), PixelRect{0, 0, 6, 6}, Rgb{0, 0, 0});
        DrawSprite(canvas.View(), s, at, at);
        int red = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                red += canvas.At(x, y).R == 255;
        EXPECT_EQ(red, at < 0 ? 1 : 4) << "sprite at " << at;
    }
}

TEST(BoardPixels, ShrinkingAveragesAreaAndKeepsCoverage) {
    // Left half opaque white, right half transparent; 8 -> 3 pixels wide.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            rgba.insert(rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(x < 4 ? 255 : 0)});
    const Sprite big = SpriteFromRgba(rgba.data(), 8, 8);
    const Sprite small = ScaleSprite(big, 3, 3);
    ASSERT_EQ(small.Width, 3);
    ASSERT_EQ(small.Height, 3);
    EXPECT_EQ(small.AlphaAt(0, 1), 255);
    EXPECT_EQ(small.AlphaAt(1, 1), 128); // covers [2.67, 5.33): half of it opaque
    EXPECT_EQ(small.AlphaAt(2, 1), 0);
    // Premultiplied: a half-covered white pixel is white at half alpha, not grey.
    const std::uint32_t mid = small.Pixels[4];
    // Index 4 is row 1, column 1 of the 3 by 3 result.
    EXPECT_EQ((mid >> 16) & 0xFF, mid >> 24);
    // Each small pixel stands for 64/9 source pixels. The source totals 32 * 255 = 8160; the
    // result totals 3 * (255 + 128) = 1149, which scales to about 8171, within the 1 % allowed for
    // rounding.
    EXPECT_NEAR(TotalAlpha(small) * 64 / 9, TotalAlpha(big), TotalAlpha(big) * 0.01);
}

TEST(BoardPixels, EnlargingInterpolatesWithoutOvershoot) {
    const Sprite two =
        SpriteFromRgba(std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255, 255, 255}.data(), 2, 1);
    const Sprite eight = ScaleSprite(two, 8, 1);
    ASSERT_EQ(eight.Width, 8);
    // Starting below zero lets the first pixel pass. A sequence that never falls and is pinned to
    // 0 and 255 at its ends can't leave that range in between.
    int previous = -1;
    for (int x = 0; x < 8; ++x) {
        const int red = (eight.Pixels[static_cast<std::size_t>(x)] >> 16) & 0xFF;
        EXPECT_GE(red, previous) << "x " << x;
        previous = red;
    }
    EXPECT_EQ((eight.Pixels[0] >> 16) & 0xFF, 0u);
    EXPECT_EQ((eight.Pixels[7] >> 16) & 0xFF, 255u);
}

TEST(BoardPixels, EmptyOrBadInputGivesEmptySprites) {
    EXPECT_TRUE(ScaleSprite(Sprite{}, 10, 10).Empty());
    EXPECT_TRUE(ScaleSprite(Solid(2, 2, 1, 2, 3, 4), 0, 10).Empty());
    EXPECT_TRUE(SpriteFromRgba(nullptr, 3, 3).Empty());
    Sprite out;
    std::string error;
    const unsigned char junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // A failed decode must also say why, because callers put the error text in their messages.
    EXPECT_FALSE(DecodePiecePng(junk, sizeof junk, out, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(DecodePiecePng(nullptr, 0, out, error));
}

// The committed piece images: transparent around the piece, and drawn as the set draws
// them: a white piece shows far more near-white than its black counterpart, which shows
// clearly more near-black (white pieces have thick black outlines).
TEST(PieceImages, EveryPieceDecodesWithATransparentSurround) {
    // Keyed by piece letter, upper case for white and lower case for black; holds the bright and
    // dark pixel counts until every image is read, as the comparison needs both colours.
    std::map<char, std::pair<int, int>> brightDark;
    for (const char* p = kPieceLetters; *p; ++p) {
        const std::string path = std::string(QUORVEL_PIECE_DIR) + "/" + PieceFileName(*p);
        const std::vector<unsigned char> bytes = ReadFile(path);
        ASSERT_FALSE(bytes.empty()) << path;
        Sprite s;
        std::string error;
        ASSERT_TRUE(DecodePiecePng(bytes.data(), bytes.size(), s, error)) << path << ": " << error;
        ASSERT_EQ(s.Width, s.Height) << path;
        ASSERT_GE(s.Width, 128) << path;
        EXPECT_EQ(s.AlphaAt(0, 0), 0) << path;
        EXPECT_EQ(s.AlphaAt(s.Width - 1, s.Height - 1), 0) << path;
        // The piece covers a good part of its square, not all of it.
        const double coverage = TotalAlpha(s) / (255.0 * s.Width * s.Height);
        EXPECT_GT(coverage, 0.15) << path;
        EXPECT_LT(coverage, 0.7) << path;
        int bright = 0;
        int dark = 0;
        for (std::uint32_t px : s.Pixels) {
            // Partly transparent edge pixels are skipped: their channels are premultiplied, so a
            // faint white edge would read as dark.
            if ((px >> 24) != 255)
                continue;
            const int mean = (((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3;
            bright += mean > 241;
            dark += mean < 15;
        }
        brightDark[*p] = {bright, dark};
    }
    for (char kind : std::string("PNBRQK")) {
        const char black = static_cast<char>(kind - 'A' + 'a');
        EXPECT_GT(brightDark[kind].first, 2 * brightDark[black].first) << kind;
        // Integer form of "more than 1.25 times": if the white piece has 1000 dark pixels, the
        // black one needs over 1250.
        EXPECT_GT(brightDark[black].second * 4, brightDark[kind].second * 5) << kind;
    }
}

// BoardPixels: the practice board's software compositor. It draws into a plain 32-bit
// pixel buffer (0x00RRGGBB, rows top-down, the memory layout of a 32-bit top-down DIB
// section) the way a browser composites a chess board: opaque square fills, translucent
// rgba tints over them, and anti-aliased piece images alpha-blended in sRGB space.
// Piece images are kept premultiplied; scaling averages premultiplied values so that
// transparent edges do not darken. Plain value types and free functions, no platform
// code, nothing shared; not thread-safe by itself.
#pragma once

#include <cstdint>
#include <vector>

namespace quorvel_tools {

struct Rgb {
    std::uint8_t R = 0, G = 0, B = 0;
};

inline bool operator==(Rgb a, Rgb b) {
    return a.R == b.R && a.G == b.G && a.B == b.B;
}
inline bool operator!=(Rgb a, Rgb b) {
    return !(a == b);
}

// A CSS rgba() colour laid over what is below it.
struct Tint {
    Rgb Colour;
    double Alpha = 0; // 0 (invisible) to 1 (opaque)
};

constexpr std::uint32_t PackRgb(Rgb c) {
    return (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | std::uint32_t{c.B};
}
constexpr Rgb UnpackRgb(std::uint32_t p) {
    return Rgb{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
               static_cast<std::uint8_t>(p)};
}

// `under` seen through `tint`, rounded to the nearest value as browsers do.
Rgb Blend(Rgb under, Tint tint);

struct PixelRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A view of pixels owned elsewhere (a DIB section, or a vector in tests).
struct CanvasView {
    std::uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0; // pixels from one row to the next

    std::uint32_t At(int x, int y) const { return Pixels[y * Stride + x]; }
};

// An owned canvas, for tests and off-screen work.
class Canvas {
  public:
    Canvas(int width, int height)
        : W(width), H(height), Data(static_cast<std::size_t>(width) * height, 0) {}
    CanvasView View() { return CanvasView{Data.data(), W, H, W}; }
    Rgb At(int x, int y) const { return UnpackRgb(Data[static_cast<std::size_t>(y) * W + x]); }
    int Width() const { return W; }
    int Height() const { return H; }

  private:
    int W, H;
    std::vector<std::uint32_t> Data;
};

// A premultiplied RGBA image: each pixel 0xAARRGGBB with R, G, B <= A.
struct Sprite {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    std::uint8_t AlphaAt(int x, int y) const {
        return static_cast<std::uint8_t>(Pixels[static_cast<std::size_t>(y) * Width + x] >> 24);
    }
};

// From straight (not premultiplied) RGBA bytes, as PNG decoders deliver them.
Sprite SpriteFromRgba(const std::uint8_t* rgba, int width, int height);

// Resampled to width x height: area averaging when shrinking (every source pixel counts
// by the share of it that each destination pixel covers), bilinear when enlarging.
Sprite ScaleSprite(const Sprite& source, int width, int height);

// All drawing clips to the canvas.
void FillRect(CanvasView canvas, PixelRect r, Rgb colour);
void TintRect(CanvasView canvas, PixelRect r, Tint tint);
// `opacity` scales the sprite's alpha (CSS opacity), 0 to 1.
void DrawSprite(CanvasView canvas, const Sprite& sprite, int left, int top, double opacity = 1.0);
// Only the sprite's alpha, filled with `colour`: anti-aliased text from a glyph mask.
void DrawMask(CanvasView canvas, const Sprite& mask, int left, int top, Rgb colour);
// A disc with anti-aliased rim, shaded from `centre` at its middle to `rim` at its edge.
void DrawShadedDisc(CanvasView canvas, double cx, double cy, double radius, Rgb centre, Rgb rim);

} // namespace quorvel_tools

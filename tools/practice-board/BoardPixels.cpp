/*
 * Composites rectangles, discs, images and glyph masks into a 32-bit canvas in software, and
 * prepares the images for it. A picture goes through SpriteFromRgba, is resized by ScaleSprite and
 * ends in DrawSprite, or in DrawMask when only its alpha matters. These steps share one invariant,
 * that no colour channel of a sprite pixel exceeds its alpha; DrawSprite adds channels without
 * clamping and relies on it. Apart from the opaque fill, drawing reads the pixels already there,
 * so the order of the calls shapes the result.
 */
#include "BoardPixels.h"

#include <algorithm>
#include <cmath>

namespace quorvel_tools {

namespace {

// Rounds half away from zero and then clamps, so 186.5 gives 187 and a sum slightly outside the
// range cannot wrap round.
std::uint8_t ToByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Alpha 0 returns under and 1 returns over. For example, 118 under 255 at 0.5 is 59 + 127.5 =
// 186.5, stored as 187.
std::uint8_t Mix(std::uint8_t under, std::uint8_t over, double alpha) {
    return ToByte(under * (1.0 - alpha) + over * alpha);
}

// The part of the canvas that r covers.
PixelRect Clip(const CanvasView& c, PixelRect r) {
    return PixelRect{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, c.Width),
                     std::min(r.Bottom, c.Height)};
}

// For each destination index, the source indices and their weights (summing to 1).
struct Taps {
    std::vector<int> First;      // first source index of each destination index
    std::vector<int> Count;      // number of source indices
    std::vector<double> Weights; // Count[i] weights per destination index, in order
    // Where the weights of each destination index begin in Weights. Counts differ from index to
    // index, so weight j of index i is Weights[Offset[i] + j].
    std::vector<std::size_t> Offset;
};

// Works out the resampling of one axis; ScaleSprite uses it once for columns and once for rows.
// Both sizes must be positive. Shrinking 3 pixels to 2 gives a scale of 1.5: index 0 covers [0,
// 1.5) and takes pixels 0 and 1 with weights 2/3 and 1/3, index 1 takes pixels 1 and 2 with 1/3
// and 2/3.
Taps MakeTaps(int sourceSize, int destSize) {
    Taps t;
    t.First.resize(static_cast<std::size_t>(destSize));
    t.Count.resize(static_cast<std::size_t>(destSize));
    t.Offset.resize(static_cast<std::size_t>(destSize));
    const double scale = static_cast<double>(sourceSize) / destSize;
    for (int i = 0; i < destSize; ++i) {
        const auto k = static_cast<std::size_t>(i);
        t.Offset[k] = t.Weights.size();
        // Equal sizes take this branch too: each destination pixel then covers exactly one source
        // pixel with weight 1, which copies the image.
        if (scale >= 1.0) {
            // The destination pixel covers [a, b) of the source.
            const double a = i * scale;
            const double b = std::min((i + 1) * scale, static_cast<double>(sourceSize));
            const int first = static_cast<int>(std::floor(a));
            // The end b is exclusive, hence the - 1: for b = 3 the last pixel is 2, for b = 1.5 it
            // is 1.
            const int last = std::min(static_cast<int>(std::ceil(b)) - 1, sourceSize - 1);
            t.First[k] = first;
            t.Count[k] = last - first + 1;
            for (int j = first; j <= last; ++j) {
                const double overlap = std::min(b, j + 1.0) - std::max(a, static_cast<double>(j));
                // Dividing by the covered width makes the weights sum to 1, so flat areas keep
                // their value. The max drops a tiny negative overlap that rounding could leave.
                t.Weights.push_back(std::max(overlap, 0.0) / (b - a));
            }
        } else {
            // Lines up pixel centres, not left edges, so the enlarged image does not shift. From 2
            // to 4 pixels the centres fall at -0.25, 0.25, 0.75 and 1.25; the clamp moves the
            // outer two to 0 and 1, and index 1 mixes the two source pixels 0.75 to 0.25.
            const double centre = (i + 0.5) * scale - 0.5;
            const double c = std::clamp(centre, 0.0, sourceSize - 1.0);
            const int first = std::min(static_cast<int>(std::floor(c)), sourceSize - 1);
            const double frac = c - first;
            // A second pixel is used only if it exists and has weight; at the far edge, first + 1
            // would lie outside the source.
            if (first + 1 < sourceSize && frac > 0.0) {
                t.First[k] = first;
                t.Count[k] = 2;
                t.Weights.push_back(1.0 - frac);
                t.Weights.push_back(frac);
            } else {
                t.First[k] = first;
                t.Count[k] = 1;
                t.Weights.push_back(1.0);
            }
        }
    }
    return t;
}

} // namespace

Rgb Blend(Rgb under, Tint tint) {
    // An alpha outside 0 to 1 would give one of the two colours a negative weight.
    const double a = std::clamp(tint.Alpha, 0.0, 1.0);
    return Rgb{Mix(under.R, tint.Colour.R, a), Mix(under.G, tint.Colour.G, a),
               Mix(under.B, tint.Colour.B, a)};
}

Sprite SpriteFromRgba(const std::uint8_t* rgba, int width, int height) {
    Sprite s;
    // Unusable input gives an empty sprite, which DrawSprite skips and ScaleSprite passes on as
    // empty.
    if (!rgba || width <= 0 || height <= 0)
        return s;
    s.Width = width;
    s.Height = height;
    s.Pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < s.Pixels.size(); ++i) {
        // Rows are taken as tightly packed, so the buffer must hold 4 * width * height bytes.
        const std::uint8_t* p = rgba + 4 * i;
        const unsigned a = p[3];
        // Adding 127 rounds to the nearest value: 200 at alpha 128 is 25727 / 255 = 100. For v =
        // 255 the result is exactly the alpha, so colour cannot exceed it.
        auto pre = [a](unsigned v) { return (v * a + 127) / 255; };
        s.Pixels[i] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
    }
    return s;
}

// Resamples in two passes, rows first and then columns, which needs far fewer reads than weighing
// a whole source area for each pixel. The values between the passes stay doubles, so rounding
// happens once, at the end.
Sprite ScaleSprite(const Sprite& source, int width, int height) {
    Sprite out;
    if (source.Empty() || width <= 0 || height <= 0)
        return out;
    const Taps horizontal = MakeTaps(source.Width, width);
    const Taps vertical = MakeTaps(source.Height, height);
    // Pass 1: every source row resampled to the new width, four channels as doubles.
    std::vector<double> rows(static_cast<std::size_t>(source.Height) * width * 4, 0.0);
    for (int y = 0; y < source.Height; ++y) {
        const std::uint32_t* in = &source.Pixels[static_cast<std::size_t>(y) * source.Width];
        double* row = &rows[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            const auto k = static_cast<std::size_t>(x);
            double acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < horizontal.Count[k]; ++j) {
                const std::uint32_t p = in[horizontal.First[k] + j];
                const double w = horizontal.Weights[horizontal.Offset[k] + j];
                // The four slots hold alpha, red, green and blue; the second pass unpacks them in
                // the same order.
                acc[0] += w * (p >> 24);
                acc[1] += w * ((p >> 16) & 0xFF);
                acc[2] += w * ((p >> 8) & 0xFF);
                acc[3] += w * (p & 0xFF);
            }
            for (int c = 0; c < 4; ++c)
                row[4 * x + c] = acc[c];
        }
    }
    // Pass 2: columns to the new height.
    out.Width = width;
    out.Height = height;
    out.Pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto k = static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            double acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < vertical.Count[k]; ++j) {
                // Here the taps select rows of the intermediate image, which already has the new
                // width but still the source's height.
                const double* p =
                    &rows[(static_cast<std::size_t>(vertical.First[k] + j) * width + x) * 4];
                const double w = vertical.Weights[vertical.Offset[k] + j];
                for (int c = 0; c < 4; ++c)
                    acc[c] += w * p[c];
            }
            // Alpha is rounded first because the colour channels are then limited by it.
            const std::uint8_t a = ToByte(acc[0]);
            // Premultiplied colour never exceeds its alpha, rounding included.
            const std::uint8_t r = std::min(ToByte(acc[1]), a);
            const std::uint8_t g = std::min(ToByte(acc[2]), a);
            const std::uint8_t b = std::min(ToByte(acc[3]), a);
            out.Pixels[static_cast<std::size_t>(y) * width + x] =
                (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
        }
    }
    return out;
}

void FillRect(CanvasView canvas, PixelRect r, Rgb colour) {
    const PixelRect c = Clip(canvas, r);
    const std::uint32_t p = PackRgb(colour);
    for (int y = c.Top; y < c.Bottom; ++y)
        std::fill(canvas.Pixels + y * canvas.Stride + c.Left,
                  canvas.Pixels + y * canvas.Stride + c.Right, p);
}

// Each pixel is read, blended and written back, so tinting an area twice deepens the tint.
void TintRect(CanvasView canvas, PixelRect r, Tint tint) {
    const PixelRect c = Clip(canvas, r);
    for (int y = c.Top; y < c.Bottom; ++y) {
        std::uint32_t* row = canvas.Pixels + y * canvas.Stride;
        for (int x = c.Left; x < c.Right; ++x)
            row[x] = PackRgb(Blend(UnpackRgb(row[x]), tint));
    }
}

void DrawSprite(CanvasView canvas, const Sprite& sprite, int left, int top, double opacity) {
    if (sprite.Empty() || opacity <= 0.0)
        return;
    // Turns the opacity into a whole number from 0 to 256. Full opacity is exactly 256 and skips
    // the scaling below; 0.3 becomes 77.
    const unsigned scale = static_cast<unsigned>(std::lround(std::min(opacity, 1.0) * 256));
    const PixelRect c =
        Clip(canvas, PixelRect{left, top, left + sprite.Width, top + sprite.Height});
    for (int y = c.Top; y < c.Bottom; ++y) {
        std::uint32_t* row = canvas.Pixels + y * canvas.Stride;
        // Clipping leaves y at or below top and x at or right of left, so the offsets into the
        // sprite are not negative even when it starts outside the canvas.
        const std::uint32_t* in = &sprite.Pixels[static_cast<std::size_t>(y - top) * sprite.Width];
        for (int x = c.Left; x < c.Right; ++x) {
            std::uint32_t s = in[x - left];
            if (scale < 256) {
                // All four channels get the same factor and rounding, which keeps colour within
                // alpha. At 77, a value of 200 becomes 15528 >> 8 = 60.
                auto f = [scale](std::uint32_t v) { return (v * scale + 128) >> 8; };
                s = (f(s >> 24) << 24) | (f((s >> 16) & 0xFF) << 16) | (f((s >> 8) & 0xFF) << 8) |
                    f(s & 0xFF);
            }
            const std::uint32_t a = s >> 24;
            if (a == 0)
                continue;
            const std::uint32_t d = row[x];
            // The source is already multiplied by its alpha, so only the canvas value is weighted.
            // With a = 128, src = 100 and dst = 200 the result is 100 + 100 = 200. As src is at
            // most a and the second term at most 255 - a, the sum stays within 255 and cannot
            // carry into the next channel.
            auto over = [a](std::uint32_t src, std::uint32_t dst) {
                return src + (dst * (255 - a) + 127) / 255;
            };
            row[x] = (over((s >> 16) & 0xFF, (d >> 16) & 0xFF) << 16) |
                     (over((s >> 8) & 0xFF, (d >> 8) & 0xFF) << 8) | over(s & 0xFF, d & 0xFF);
        }
    }
}

void DrawMask(CanvasView canvas, const Sprite& mask, int left, int top, Rgb colour) {
    const PixelRect c = Clip(canvas, PixelRect{left, top, left + mask.Width, top + mask.Height});
    for (int y = c.Top; y < c.Bottom; ++y) {
        std::uint32_t* row = canvas.Pixels + y * canvas.Stride;
        for (int x = c.Left; x < c.Right; ++x) {
            // The alpha serves as coverage: 255 writes the plain colour, lower values mix it with
            // the canvas. An empty mask has an empty rectangle, so AlphaAt is not reached for it.
            const std::uint8_t a = mask.AlphaAt(x - left, y - top);
            if (a != 0)
                row[x] = PackRgb(Blend(UnpackRgb(row[x]), Tint{colour, a / 255.0}));
        }
    }
}

void DrawShadedDisc(CanvasView canvas, double cx, double cy, double radius, Rgb centre, Rgb rim) {
    if (radius <= 0)
        return;
    // One pixel wider than the radius on each side, so the soft edge is not cut off.
    const PixelRect c = Clip(canvas, PixelRect{static_cast<int>(std::floor(cx - radius - 1)),
                                               static_cast<int>(std::floor(cy - radius - 1)),
                                               static_cast<int>(std::ceil(cx + radius + 1)),
                                               static_cast<int>(std::ceil(cy + radius + 1))});
    for (int y = c.Top; y < c.Bottom; ++y) {
        std::uint32_t* row = canvas.Pixels + y * canvas.Stride;
        for (int x = c.Left; x < c.Right; ++x) {
            // Measured from the middle of the pixel, hence the 0.5.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // A ramp one pixel wide across the edge: with radius 10, a distance of 9.5 is fully
            // covered, 10 is half covered and 10.5 is not covered.
            const double coverage = std::clamp(radius - d + 0.5, 0.0, 1.0);
            if (coverage <= 0.0)
                continue;
            // Dark only towards the rim, as an inset shadow looks.
            const double t = std::pow(std::min(d / radius, 1.0), 3.0);
            // The cube keeps most of the disc near the centre colour: halfway out t is 0.125, so
            // 176 shaded towards 128 is still 170. Beyond the radius t stays at 1, and the soft
            // edge has the plain rim colour.
            const Rgb shade{Mix(centre.R, rim.R, t), Mix(centre.G, rim.G, t),
                            Mix(centre.B, rim.B, t)};
            row[x] = PackRgb(Blend(UnpackRgb(row[x]), Tint{shade, coverage}));
        }
    }
}

} // namespace quorvel_tools

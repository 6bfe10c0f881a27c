#include "board/FinderRuns.h"

#include "common/Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace quorvel::finder {

namespace {

// Pixels between two squares that belong to neither (a blended boundary).
constexpr std::int32_t kMaxGap = 2;
// Runs of one chain differ in length by at most this (blended boundaries, odd sizes).
constexpr std::int32_t kLengthSlack = 2;

inline std::int32_t Brightness(Colour c) noexcept {
    return c.Red() + c.Green() + c.Blue();
}

// Runs of at least minLength pixels along a line of `count` pixels `step` bytes apart.
void LineRuns(const std::uint8_t* first, std::ptrdiff_t step, std::int32_t count,
              std::int32_t minLength, std::vector<Run>& runs) {
    runs.clear();
    auto at = [&](std::int32_t i) {
        const std::uint8_t* p = first + step * i;
        return std::uint32_t{p[2]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16);
    };
    std::int32_t i = 0;
    while (i < count) {
        const std::uint32_t ref = at(i);
        std::int32_t j = i + 1;
        while (j < count) {
            const std::uint32_t c = at(j);
            if (c != ref && !Near(c, ref, kRunTolerance))
                break;
            ++j;
        }
        if (j - i >= minLength)
            runs.push_back(Run{i, j, ref});
        i = j;
    }
}

// Runs of a textured line: a pixel joins the run while it stays within `tolerance` of the
// run's mean on every channel; the run's colour is that mean.
void TexturedLineRuns(const std::uint8_t* first, std::ptrdiff_t step, std::int32_t count,
                      std::int32_t minLength, std::int32_t tolerance, std::vector<Run>& runs) {
    runs.clear();
    std::int32_t i = 0;
    while (i < count) {
        const std::uint8_t* p = first + step * i;
        std::int32_t sum0 = p[0], sum1 = p[1], sum2 = p[2];
        std::int32_t j = i + 1;
        for (const std::uint8_t* q = p + step; j < count; ++j, q += step) {
            // |pixel - mean| <= tolerance on each channel, times the run's length.
            const std::int32_t n = j - i;
            const auto reach = static_cast<std::uint32_t>(2 * tolerance * n);
            const std::int32_t shift = tolerance * n;
            if (static_cast<std::uint32_t>(q[0] * n - sum0 + shift) > reach ||
                static_cast<std::uint32_t>(q[1] * n - sum1 + shift) > reach ||
                static_cast<std::uint32_t>(q[2] * n - sum2 + shift) > reach)
                break;
            sum0 += q[0];
            sum1 += q[1];
            sum2 += q[2];
        }
        const std::int32_t sum[3] = {sum0, sum1, sum2};
        const std::int32_t n = j - i;
        if (n >= minLength) {
            const auto mean = [&](int k) {
                return static_cast<std::uint32_t>((sum[k] + n / 2) / n);
            };
            runs.push_back(Run{i, j, mean(2) | (mean(1) << 8) | (mean(0) << 16)});
        }
        i = j;
    }
}

inline std::int32_t Length(const Run& r) noexcept {
    return r.End - r.Start;
}

// Two runs can be neighbouring squares: next to each other, of equal length, of different
// colours.
inline bool Neighbours(const Run& a, const Run& b, std::int32_t tolerance) noexcept {
    const std::int32_t gap = b.Start - a.End;
    return gap >= 0 && gap <= kMaxGap && std::abs(Length(a) - Length(b)) <= kLengthSlack &&
           !Near(a.Colour, b.Colour, tolerance);
}

} // namespace

void CutRuns(const Tuning& tuning, const std::uint8_t* first, std::ptrdiff_t step,
             std::int32_t count, std::vector<Run>& runs) {
    // A row, which every pixel of the image goes through: cut with its step known to the
    // compiler.
    constexpr std::ptrdiff_t kRowStep = 4;
    if (step == kRowStep) {
        if (tuning.Textured)
            TexturedLineRuns(first, kRowStep, count, tuning.MinSquare, tuning.Tolerance, runs);
        else
            LineRuns(first, kRowStep, count, tuning.MinSquare, runs);
        return;
    }
    if (tuning.Textured)
        TexturedLineRuns(first, step, count, tuning.MinSquare, tuning.Tolerance, runs);
    else
        LineRuns(first, step, count, tuning.MinSquare, runs);
}

void LineChains(const std::vector<Run>& runs, std::int32_t line, std::int32_t offset,
                std::int32_t tolerance, std::vector<Chain>& chains,
                std::vector<std::int32_t>& boundaries) {
    const std::size_t n = runs.size();
    std::size_t begin = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        bool extend = false;
        if (i < n) {
            extend = Neighbours(runs[i - 1], runs[i], tolerance) &&
                     std::abs(Length(runs[i]) - Length(runs[begin])) <= kLengthSlack &&
                     (i - begin < 2 || Near(runs[i].Colour, runs[i - 2].Colour, 2 * tolerance));
        }
        if (extend)
            continue;
        if (i - begin >= 3) {
            Chain c;
            c.Line = line;
            c.First = runs[begin].Start + offset;
            c.Last = runs[i - 1].End + offset;
            c.Count = static_cast<std::int32_t>(i - begin);
            c.Pitch = static_cast<double>(runs[i - 1].Start - runs[begin].Start) / (c.Count - 1);
            std::uint32_t a = runs[begin].Colour;
            std::uint32_t b = runs[begin + 1].Colour;
            if (Brightness(a) < Brightness(b) || (Brightness(a) == Brightness(b) && a < b))
                std::swap(a, b);
            c.Bright = a;
            c.Dim = b;
            c.Boundaries = boundaries.size();
            for (std::size_t k = begin; k < i; ++k)
                boundaries.push_back(runs[k].Start + offset);
            boundaries.push_back(runs[i - 1].End + offset);
            chains.push_back(c);
        }
        begin = (i < n && Neighbours(runs[i - 1], runs[i], tolerance)) ? i - 1 : i;
    }
}

bool SameGroup(const Chain& c, std::uint32_t bright, std::uint32_t dim, double pitch,
               std::int32_t tolerance) noexcept {
    const double slack = std::max(1.5, pitch * 0.03);
    return std::fabs(c.Pitch - pitch) <= slack && Near(c.Bright, bright, 2 * tolerance) &&
           Near(c.Dim, dim, 2 * tolerance);
}

// The image of block means: each pixel the mean of a kBlock x kBlock block of the view.
// Summed two pixels at a time in the 16-bit lanes of a 64-bit word (blue and red in one
// word, green in the other), which keeps this pass as cheap as one read of the image.
ImageBuffer BlockMeans(const ImageView& view) {
    static_assert(kBlock == 4, "a block row is two 64-bit words");
    const std::int32_t w = view.Width / kBlock;
    const std::int32_t h = view.Height / kBlock;
    ImageBuffer blocks(w, h);
    constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;
    constexpr std::uint32_t kCount = kBlock * kBlock;
    // Held in locals: every byte written below might otherwise be the view's own fields, to
    // be read again for each block.
    const std::uint8_t* const bits = view.Bits;
    const std::ptrdiff_t stride = view.Stride;
    for (std::int32_t by = 0; by < h; ++by) {
        const std::uint8_t* row = bits + static_cast<std::ptrdiff_t>(by * kBlock) * stride;
        std::uint8_t* out = blocks.Bits() + static_cast<std::ptrdiff_t>(by) * blocks.Stride();
        for (std::int32_t bx = 0; bx < w; ++bx, out += 4) {
            std::uint64_t blueRed = 0;
            std::uint64_t green = 0;
            for (std::int32_t dy = 0; dy < kBlock; ++dy) {
                const std::uint8_t* p = row + dy * stride + bx * kBlock * 4;
                for (std::int32_t half = 0; half < 2; ++half) {
                    std::uint64_t word = 0;
                    std::memcpy(&word, p + 8 * half, sizeof word);
                    blueRed += word & kLanes;
                    green += (word >> 8) & kLanes;
                }
            }
            const auto lane = [](std::uint64_t v, int k) {
                return static_cast<std::uint32_t>((v >> (16 * k)) & 0xFFFFu);
            };
            out[0] = static_cast<std::uint8_t>((lane(blueRed, 0) + lane(blueRed, 2) + kCount / 2) /
                                               kCount);
            out[1] =
                static_cast<std::uint8_t>((lane(green, 0) + lane(green, 2) + kCount / 2) / kCount);
            out[2] = static_cast<std::uint8_t>((lane(blueRed, 1) + lane(blueRed, 3) + kCount / 2) /
                                               kCount);
        }
    }
    return blocks;
}

} // namespace quorvel::finder

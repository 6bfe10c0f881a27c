// The board finder's first stage: every line of an image cut into runs of one colour, and
// neighbouring runs of equal length in two alternating colours gathered into chains (the
// squares of a board along that line). A flat pass holds each run to its first pixel; a
// textured pass cuts the image of block means (the grain averaged away) into runs that follow
// a drifting colour. Also the pixels a pass reads and that block image.
//
// Pure logic: nothing shared or kept between calls; any thread, on an image it alone reads.
#pragma once

#include "board/BoardFinder.h"
#include "platform/Image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel::finder {

// A run's pixels may differ from its first pixel by this much per channel (antialiasing
// and dithering leave flat squares a little uneven).
inline constexpr std::int32_t kRunTolerance = 8;
// Textured squares (wood, marble) are looked for in an image of block means, where the
// grain is averaged away; a block is this many pixels square.
inline constexpr std::int32_t kBlock = 4;
// A textured square may drift from its run's mean by this much per channel (in block
// means), and the two square colours differ by more.
inline constexpr std::int32_t kTextureTolerance = 24;
// Textured squares smaller than this many blocks are not looked for (a board under 96 px;
// with pieces on it, one under about 176 px seldom shows runs of whole blocks).
inline constexpr std::int32_t kMinTexturedSquare = 3;

// How one search pass cuts lines into runs and matches colours.
struct Tuning {
    std::int32_t Tolerance = kRunTolerance;
    std::int32_t MinSquare = kMinFinderSquare;
    // Runs follow a drifting colour (the run's mean within Tolerance) instead of holding
    // to their first pixel.
    bool Textured = false;
};

struct Run {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::uint32_t Colour = 0; // first pixel, 0x00BBGGRR
};

// Three or more neighbouring runs of equal length in alternating colours, along one line.
struct Chain {
    std::int32_t Line = 0;  // the row (or column) it lies on
    std::int32_t First = 0; // start of the first run
    std::int32_t Last = 0;  // end of the last run
    std::int32_t Count = 0; // runs
    double Pitch = 0;       // distance between run starts
    std::uint32_t Bright = 0, Dim = 0;
    std::size_t Boundaries = 0; // index of its Count + 1 boundaries
    bool Used = false;          // taken by a board already found
};

// The 32-bit pixels of an image's rows (blue, green, red, unused), read as 0x00BBGGRR.
struct Pixels {
    const std::uint8_t* Bits;
    std::ptrdiff_t Stride;
    std::int32_t Width, Height;

    std::uint32_t At(std::int32_t x, std::int32_t y) const noexcept {
        const std::uint8_t* p = Bits + static_cast<std::ptrdiff_t>(y) * Stride + x * 4;
        return std::uint32_t{p[2]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16);
    }
};

// Cuts one line of `count` pixels `step` bytes apart into the runs `tuning` asks for.
void CutRuns(const Tuning& tuning, const std::uint8_t* first, std::ptrdiff_t step,
             std::int32_t count, std::vector<Run>& runs);

// Adds the chains of one line's runs to `chains` and their boundaries to `boundaries`;
// positions are shifted by `offset`.
void LineChains(const std::vector<Run>& runs, std::int32_t line, std::int32_t offset,
                std::int32_t tolerance, std::vector<Chain>& chains,
                std::vector<std::int32_t>& boundaries);

// Whether a chain shows squares of the given colours and pitch.
bool SameGroup(const Chain& c, std::uint32_t bright, std::uint32_t dim, double pitch,
               std::int32_t tolerance) noexcept;

// The image of block means: each pixel the mean of a kBlock x kBlock block of the view.
ImageBuffer BlockMeans(const ImageView& view);

} // namespace quorvel::finder

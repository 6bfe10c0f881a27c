// A board's own plain look, square by square: what each pixel of a square shows while the
// square is plain and empty, learned from captures of the board. Textured themes (marble,
// wood) are no two flat colours: a plain square's grain lies far from any one colour, but
// it is the same grain every time the board is drawn, so a point that shows its learned
// plain colour again is plain, and a highlight's tint or a frame moves it off.
//
// Learning: each square's band along its edges (which pieces rarely reach) gives its
// background; the board's two square families (by colour of square) are the medians of
// their squares' backgrounds, with their spread. Every square of the first capture is
// learned (on a picture, plain squares lie as far off their family as a tinted one: the
// first capture is taken as plain, and a square learned while lit is learned again as soon
// as it shows plain); later a square is learned only when its background lies within its
// family, so one lit at the time is left out; a point is
// learned when it lies within its family's spread, so a piece's fill and outline are left
// out; of a square that shows a piece only the outer ring is learned. Squares without a
// learned look are judged against the two flat colours alone.
// Refresh: one square per read, round the board; a plain square (not lit) is learned again,
// and so is a lit one whose background is now much nearer its family than when it was
// learned (a square learned while tinted), or one not learned yet.
//
// A board whose band reads flat keeps no pixels: it is read by its two colours, each square
// by its own family's (a tint may turn a light square into the dark colour), and it may carry
// a drawn pattern the band's points all fall between (a hatch): its reach is learned per
// family (SquarePattern), so the pattern on a lit square is not taken for a piece.
//
// Nothing here is kept in settings: the look is rebuilt from captures at run time.
// Threads: a PlainLook belongs to one thread (the capture worker, or a test); the reading
// functions only read it. Pure logic over a pixel reader (see BoardAnalysis.h).
#pragma once

#include "common/BoardGrid.h"
#include "common/Colour.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace quorvel {

// A pattern drawn over a family's squares whose band reads flat (a hatch whose lines the
// band's points fall between): its lines' farthest colour from the square's background, per
// channel. A point of a square's middle whose colour lies between its background and that
// reach is the pattern, not a piece: a last-move tint laid over the square moves the lines and
// the background alike and shortens the reach (a blend), but does not turn it.
struct SquarePattern {
    std::array<std::int32_t, 3> Reach{}; // red, green, blue: line minus background
    bool Present = false;

    // Whether `pixel` on a square whose background is `background` shows the pattern.
    bool Holds(std::uint32_t pixel, std::uint32_t background) const noexcept {
        std::int32_t dot = 0;
        std::int32_t length = 0;
        std::array<std::int32_t, 3> off{};
        for (std::size_t c = 0; c < 3; ++c) {
            off[c] = static_cast<std::int32_t>((pixel >> (8 * c)) & 0xFFu) -
                     static_cast<std::int32_t>((background >> (8 * c)) & 0xFFu);
            dot += off[c] * Reach[c];
            length += Reach[c] * Reach[c];
        }
        if (!Present || length == 0 || dot < 0)
            return false;
        // Where along the reach the point lies, in 256ths; a little beyond it still holds (a
        // line drawn a shade darker on one square).
        const std::int32_t along = (dot / length) * 256 + ((dot % length) * 256) / length;
        if (along > 256 + 256 / 8)
            return false;
        std::int32_t aside = 0;
        for (std::size_t c = 0; c < 3; ++c)
            aside += std::abs(off[c] - (Reach[c] * along) / 256);
        return aside <= kPatternAside;
    }
    // A point this far (sum over the channels) from the line between background and reach
    // is no part of the pattern.
    static constexpr std::int32_t kPatternAside = 30;
};

// A given colour this close (sum over the channels) to a flat board's learned one is it.
inline constexpr std::int32_t kFlatColourMatch = 12;

class PlainLook {
  public:
    static constexpr std::uint32_t kUnknown = 0xFFFFFFFFu;

    // Forgets everything and takes a board of width x height.
    void Reset(std::int32_t width, std::int32_t height) {
        Width = width > 0 ? width : 0;
        Height = height > 0 ? height : 0;
        Pixels.clear();
        Learned = 0;
        NextRefresh = 0;
        HaveFamilies = false;
        Textured = false;
        Pattern = {};
    }
    // Makes room for every pixel's plain colour, none learned yet.
    void MakeRoom() {
        Pixels.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), kUnknown);
    }

    bool Fits(std::int32_t width, std::int32_t height) const noexcept {
        return width == Width && height == Height;
    }
    bool IsLearned(std::int32_t column, std::int32_t row) const noexcept {
        return (Learned >> (row * 8 + column) & 1u) != 0;
    }
    std::uint64_t LearnedSquares() const noexcept { return Learned; }

    // The plain colour learned at (x, y), or kUnknown.
    std::uint32_t At(std::int32_t x, std::int32_t y) const noexcept {
        if (x < 0 || y < 0 || x >= Width || y >= Height || Pixels.empty())
            return kUnknown;
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(x)];
    }
    // The look, when it is to be judged beside the two colours; else null.
    const PlainLook* InUse() const noexcept { return Textured ? this : nullptr; }

    // On a flat board, the two colours its squares were learned with in place of the given
    // ones, unless each given colour is one of them already (then nothing changes).
    void FlatColours(std::uint32_t& colour1, std::uint32_t& colour2) const noexcept {
        if (!HaveFamilies || Textured)
            return;
        const auto matches = [](std::uint32_t a, std::uint32_t b) {
            return DistanceL1(a, b) <= kFlatColourMatch;
        };
        if ((matches(colour1, Family[0]) && matches(colour2, Family[1])) ||
            (matches(colour1, Family[1]) && matches(colour2, Family[0])))
            return;
        colour1 = Family[0];
        colour2 = Family[1];
    }

    // Whether `pixel` shows the plain colour learned at (x, y), within `tolerance` (sum over
    // the channels).
    bool ShowsPlain(std::int32_t x, std::int32_t y, std::uint32_t pixel,
                    std::int32_t tolerance) const noexcept {
        const std::uint32_t plain = At(x, y);
        return plain != kUnknown && DistanceL1(pixel, plain) <= tolerance;
    }

    // Whether `pixel` could be the plain grain of square (column, row) where no plain colour
    // is learned at its point: within the spread of the square's family.
    bool CouldBePlain(std::int32_t column, std::int32_t row, std::uint32_t pixel) const noexcept {
        const auto family = static_cast<std::size_t>((column + row) % 2);
        return HaveFamilies && DistanceL1(pixel, Family[family]) <= Spread[family];
    }

    // The drawn pattern of square (column, row)'s family, on a board whose band reads flat;
    // null where it shows none.
    const SquarePattern* PatternAt(std::int32_t column, std::int32_t row) const noexcept {
        const SquarePattern& p = Pattern[static_cast<std::size_t>((column + row) % 2)];
        return p.Present ? &p : nullptr;
    }

    // What the learning (PlainLookLearning.h) keeps; read and written by it alone.
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint32_t> Pixels;
    std::uint64_t Learned = 0; // bit row * 8 + column (on-screen)
    std::int32_t NextRefresh = 0;
    bool HaveFamilies = false;
    // Whether the board's squares show a grain: only then are the squares' looks learned and
    // judged beside the two colours, so a flat board reads by its colours.
    bool Textured = false;
    std::array<std::uint32_t, 2> Family{};     // median background, by (column + row) % 2
    std::array<std::int32_t, 2> Spread{};      // a plain point's distance from it, at most
    std::array<std::int32_t, 2> Drift{};       // a plain square's background from it, at most
    std::array<std::int32_t, 64> LearnedOff{}; // the background's distance when learned
    std::array<SquarePattern, 2> Pattern{};    // by (column + row) % 2, on a flat-banded board
};

} // namespace quorvel

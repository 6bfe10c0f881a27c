// Highlighted-square detection: finds the squares of a captured board image on which
// almost no sampled pixel shows either reference square colour and, when there are
// exactly two, names the move as "W:"/"B:" + source + destination, else "-".
//
// Pure logic over a pixel reader: any type with
//     std::uint32_t ReadPixel(std::int32_t x, std::int32_t y) const
// returning 0x00BBGGRR, and 0xFFFFFFFF for a pixel it cannot deliver. The reader is called
// only for 0 <= x < width, 0 <= y < height. Nothing is shared or kept between calls, so
// any thread may call these with a reader that thread alone uses. All arithmetic is
// signed 32-bit with truncating division; results follow it exactly.
#pragma once

#include "common/BoardGrid.h"
#include "common/Colour.h"
#include "common/Square.h"
#include "common/Text.h"
#include "recognition/PlainLook.h"
#include "recognition/SquareBorder.h"
#include "recognition/SquareOccupancy.h"
#include "recognition/SquareShift.h"
#include "state/ScreenSquares.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quorvel {

// One candidate (highlighted) square of a pass.
struct ColorSquare {
    std::int32_t BrightCount = 0; // samples whose channel mean is above 241
    std::int32_t DarkCount = 0;   // samples whose channel mean is below 15
    std::int32_t MatchCount = 0;  // samples matching either reference colour
    std::int32_t Column = 0;      // on-screen, 0 at the left
    std::int32_t Row = 0;         // on-screen, 0 at the top
    std::u16string SquareName;    // such as u"e4", for the side of the pass
};

// The grid laid out from the width alone; the height only bounds the samples.
struct SamplingGrid {
    std::int32_t SquareStep;   // width / 8: the nominal square; each begins at its exact edge
    std::int32_t CentreOffset; // SquareStep / 2
    std::int32_t Radius;       // 0.9 * CentreOffset truncated, at least 5
    std::int32_t Step;         // (2 * Radius) / 10, at least 1
};

constexpr std::int32_t SamplingStepFor(std::int32_t radius) noexcept {
    const std::int32_t step = (2 * radius) / 10;
    return step < 1 ? 1 : step;
}

inline SamplingGrid ComputeSamplingGrid(std::int32_t width) noexcept {
    SamplingGrid g{};
    g.SquareStep = width / 8;
    g.CentreOffset = g.SquareStep / 2;
    const auto radius = static_cast<std::int32_t>(0.9 * g.CentreOffset);
    g.Radius = radius < 5 ? 5 : radius;
    g.Step = SamplingStepFor(g.Radius);
    return g;
}

// The name of the square in on-screen column and row (0..7) for the side (0: a8 at the top
// left, any other: h1), such as u"e4"; Square names it.
inline std::u16string GetSquareName(std::int32_t column, std::int32_t row, std::int32_t side) {
    return Widen(FromScreen(column, row, side).Name().data());
}

// The sampling centre of on-screen column or row `index` (the grid is laid out from the
// width on both axes): the square's exact edge plus half a square.
inline std::int32_t SampleCentre(const SamplingGrid& grid, std::int32_t width,
                                 std::int32_t index) noexcept {
    return static_cast<std::int32_t>(SquareEdge(width, index)) + grid.CentreOffset;
}

// A sample matches a reference square colour when every channel lies within this of it.
inline constexpr std::int32_t kReferenceTolerance = 4;

// A sample this close to its learned plain colour (sum over the channels) matches it: as
// close as a flat colour's match allows.
inline constexpr std::int32_t kPlainTolerance = 12;

// Samples a (2R/S + 1)^2 grid around (centreX, centreY), skipping points outside
// width x height. Adds to bright and dark; returns the number of matching samples (those
// near either reference colour or, with a plain look, near their learned plain colour). A
// strongly red pixel (red > 200, green < 100) never matches: highlight tints are often
// red and may come close to a light square colour.
template <class Reader>
std::int32_t SampleSquare(const Reader& reader, std::int32_t centreX, std::int32_t centreY,
                          std::int32_t radius, std::int32_t& bright, std::int32_t& dark,
                          std::int32_t width, std::int32_t height, std::uint32_t colour1,
                          std::uint32_t colour2, const PlainLook* look = nullptr) {
    const std::int32_t step = SamplingStepFor(radius);
    std::int32_t matches = 0;
    for (std::int32_t dy = -radius; dy <= radius; dy += step) {
        const std::int32_t y = centreY + dy;
        if (y < 0 || y >= height)
            continue;
        for (std::int32_t dx = -radius; dx <= radius; dx += step) {
            const std::int32_t x = centreX + dx;
            if (x < 0 || x >= width)
                continue;
            const std::uint32_t pixel = reader.ReadPixel(x, y);
            const auto r = static_cast<std::int32_t>(pixel & 0xFFu);
            const auto g = static_cast<std::int32_t>((pixel >> 8) & 0xFFu);
            const auto b = static_cast<std::int32_t>((pixel >> 16) & 0xFFu);
            if (!(r > 200 && g < 100) &&
                (Near(r, g, b, colour1, kReferenceTolerance) ||
                 Near(r, g, b, colour2, kReferenceTolerance) ||
                 (look != nullptr && look->ShowsPlain(x, y, pixel, kPlainTolerance))))
                ++matches;
            const std::int32_t mean = (r + g + b) / 3;
            if (mean < 15)
                ++dark;
            if (mean > 241)
                ++bright;
        }
    }
    return matches;
}

// The candidates of one pass, in scan order (row 0 first, column 0 first within a row).
struct CandidateList {
    std::array<ColorSquare, 64> Squares;
    std::int32_t Count = 0;

    // Appends the square in on-screen column and row, named for the side of the pass.
    void Add(std::int32_t column, std::int32_t row, std::int32_t side, std::int32_t bright,
             std::int32_t dark, std::int32_t matches) {
        ColorSquare& square = Squares[static_cast<std::size_t>(Count++)];
        square.BrightCount = bright;
        square.DarkCount = dark;
        square.MatchCount = matches;
        square.Column = column;
        square.Row = row;
        square.SquareName = GetSquareName(column, row, side);
    }
};

// With `families` (a flat board's learned look), each square is matched against the one of
// the two colours its own family shows: a last-move tint can turn a light square into the
// dark squares' colour, which is no plain light square.
template <class Reader>
void FindCandidates(const Reader& reader, std::int32_t width, std::int32_t height,
                    std::int32_t side, std::uint32_t colour1, std::uint32_t colour2,
                    CandidateList& out, const PlainLook* look = nullptr,
                    const PlainLook* families = nullptr) {
    const SamplingGrid grid = ComputeSamplingGrid(width);
    const bool byFamily = families != nullptr && families->HaveFamilies && !families->Textured;
    out.Count = 0;
    for (std::int32_t row = 0; row < 8; ++row) {
        for (std::int32_t column = 0; column < 8; ++column) {
            std::uint32_t first = colour1;
            std::uint32_t second = colour2;
            if (byFamily) {
                const std::uint32_t own =
                    families->Family[static_cast<std::size_t>((column + row) % 2)];
                first = second =
                    DistanceL1(colour1, own) <= DistanceL1(colour2, own) ? colour1 : colour2;
            }
            std::int32_t bright = 0;
            std::int32_t dark = 0;
            const std::int32_t matches = SampleSquare(
                reader, SampleCentre(grid, width, column), SampleCentre(grid, width, row),
                grid.Radius, bright, dark, width, height, first, second, look);
            if (matches >= 5)
                continue;
            out.Add(column, row, side, bright, dark, matches);
        }
    }
}

// "W:"/"B:" + source + destination for exactly two candidates, "-" otherwise.
std::u16string InferMove(const CandidateList& candidates);

// Of exactly two candidates, the one the rules take for the source (0 or 1): the piece that
// moved sits on the destination, which shows more near-white and near-black pixels; a tie
// makes the first in scan order the destination.
std::int32_t RulesSourceOf(const CandidateList& candidates) noexcept;

// Every candidate as a board square, for the side the pass was made with (0: a8 at the top
// left, any other value: h1); of two, the rules' source is marked.
ScreenSquares LitSquaresOf(const CandidateList& candidates, std::int32_t side) noexcept;

// The two candidates of a pass as board squares, in scan order, for the side the pass was
// made with. None unless there are exactly two candidates, both on the board and distinct.
std::optional<SquarePair> HighlightedSquares(const CandidateList& candidates,
                                             std::int32_t side) noexcept;

// The result text of the rules and every lit square of one image, with the ones that show
// a piece. Lit are the rules' candidates and the squares lit by their border (frames,
// corner marks); where the border adds a square the rules' order is not given. A plain look
// of the board (PlainLook.h), where it has one, is judged beside the two colours.
template <class Reader>
void ReadAgainstLook(const Reader& reader, std::int32_t width, std::int32_t height,
                     std::int32_t side, std::uint32_t colour1, std::uint32_t colour2,
                     const PlainLook& look, std::u16string& result, ScreenSquares& squares);

template <class Reader>
void ReadBoardImage(const Reader& reader, std::int32_t width, std::int32_t height,
                    std::int32_t side, std::uint32_t colour1, std::uint32_t colour2,
                    std::u16string& result, ScreenSquares& squares,
                    const PlainLook* plainLook = nullptr) {
    const PlainLook* look = plainLook != nullptr ? plainLook->InUse() : nullptr;
    if (look != nullptr) {
        ReadAgainstLook(reader, width, height, side, colour1, colour2, *look, result, squares);
        return;
    }
    // A flat board whose colours are not the ones given (an old preset's, a sample taken off a
    // square) is read by the colours it was learned with.
    if (plainLook != nullptr)
        plainLook->FlatColours(colour1, colour2);
    CandidateList candidates;
    FindCandidates(reader, width, height, side, colour1, colour2, candidates, look, plainLook);
    result = InferMove(candidates);
    squares = LitSquaresOf(candidates, side);
    // Most of the board lit: no board there, nothing worth a closer look.
    if (candidates.Count > 8)
        return;
    for (std::int32_t row = 0; row < 8; ++row)
        for (std::int32_t column = 0; column < 8; ++column) {
            const std::int32_t index = FromScreen(column, row, side).Index();
            if (!squares.IsLit(index) &&
                BorderLit(reader, width, height, column, row, colour1, colour2, look)) {
                squares.Lit |= ScreenSquares::Bit(index);
                squares.RulesSource = -1;
            }
            if (squares.IsLit(index) &&
                ShowsPiece(reader, width, height, column, row, colour1, colour2, look,
                           plainLook != nullptr ? plainLook->PatternAt(column, row) : nullptr))
                squares.Occupied |= ScreenSquares::Bit(index);
        }
}

// A textured or picture board with its learned look: each learned square is judged by how
// its band moved off that look (SquareShift.h), so neither the grain nor the two colours
// decide; a square not learned yet is judged as before, by the colours and its border. A
// square judged unsure is marked so, and no move is read while one is.
template <class Reader>
void ReadAgainstLook(const Reader& reader, std::int32_t width, std::int32_t height,
                     std::int32_t side, std::uint32_t colour1, std::uint32_t colour2,
                     const PlainLook& look, std::u16string& result, ScreenSquares& squares) {
    const SamplingGrid grid = ComputeSamplingGrid(width);
    CandidateList candidates;
    std::uint64_t unsure = 0;
    bool byBorder = false;
    for (std::int32_t row = 0; row < 8; ++row)
        for (std::int32_t column = 0; column < 8; ++column) {
            std::int32_t bright = 0;
            std::int32_t dark = 0;
            const std::int32_t matches = SampleSquare(
                reader, SampleCentre(grid, width, column), SampleCentre(grid, width, row),
                grid.Radius, bright, dark, width, height, colour1, colour2, &look);
            const SquareShift shift = ShiftOf(reader, width, height, column, row, look);
            bool lit = false;
            switch (shift.Verdict) {
            case ShiftVerdict::Lit:
                lit = true;
                break;
            case ShiftVerdict::Plain:
                break;
            case ShiftVerdict::Unsure:
                unsure |= ScreenSquares::Bit(FromScreen(column, row, side).Index());
                break;
            case ShiftVerdict::Unknown:
                lit = matches < 5;
                if (!lit &&
                    BorderLit(reader, width, height, column, row, colour1, colour2, &look)) {
                    lit = true;
                    byBorder = true;
                }
                break;
            }
            if (!lit)
                continue;
            candidates.Add(column, row, side, bright, dark, matches);
        }
    result = InferMove(candidates);
    squares = LitSquaresOf(candidates, side);
    squares.Unsure = unsure;
    if (byBorder)
        squares.RulesSource = -1;
    if (candidates.Count > 8)
        return;
    // Of the lit and the unsure squares, the ones that show a piece.
    for (std::int32_t row = 0; row < 8; ++row)
        for (std::int32_t column = 0; column < 8; ++column) {
            const std::int32_t index = FromScreen(column, row, side).Index();
            if ((squares.IsLit(index) || (unsure & ScreenSquares::Bit(index)) != 0) &&
                ShowsPiece(reader, width, height, column, row, colour1, colour2, &look))
                squares.Occupied |= ScreenSquares::Bit(index);
        }
}

// Overwrites result with the move text of the image; always returns 0.
template <class Reader>
std::int32_t AnalyzeBoardImage(const Reader& reader, std::int32_t width, std::int32_t height,
                               std::u16string& result, std::int32_t side, std::uint32_t colour1,
                               std::uint32_t colour2) {
    CandidateList candidates;
    FindCandidates(reader, width, height, side, colour1, colour2, candidates);
    result = InferMove(candidates);
    return 0;
}

} // namespace quorvel

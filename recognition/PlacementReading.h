// Reading the whole placement of a captured board with the learned piece looks
// (PieceLooks.h): each square is held against every learned kind and against the plain
// square; the nearest is its reading when it fits well and nothing else fits nearly as
// well. A square that fits nothing well (an arrow across it, a piece being dragged, a kind
// never learned) or fits two alike is unknown, never a guess.
//
// Pure logic over a pixel reader (see BoardAnalysis.h); nothing kept between calls; any
// thread with a reader and looks of its own (the looks are only read).
#pragma once

#include "recognition/PieceLooks.h"
#include "state/ScreenPlacement.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quorvel {

// The worst cells of a square are left out of judging its fit: a coordinate letter, a move
// dot or the tail of an arrow covers a few cells and says nothing of the piece.
inline constexpr std::int32_t kTrimmedCells = 14;
// Distances are sums over the channels, means over the cells. The nearest reading must fit
// within this without its worst cells...
inline constexpr float kFitLimit = 80.0f;
// ...and the next nearest (over all cells) be this much and this many times further off.
inline constexpr float kFitMargin = 2.0f;
inline constexpr float kFitRatio = 1.2f;

struct SquareFit {
    char Best = ScreenPlacement::kUnknown;  // ' ' for the plain square, a FEN letter, or '?'
    char Nearest = ScreenPlacement::kEmpty; // the nearest, good enough or not
    float BestError = 0;                    // the nearest's fit without its worst cells
    float NextError = 0; // how much further off the next nearest is, over all cells
};

namespace detail {

// The mean of the first n errors but their worst share (kTrimmedCells of every kCells).
inline float TrimmedMean(std::array<float, kCells>& errors, std::size_t n) noexcept {
    const std::size_t keep = n - (n * static_cast<std::size_t>(kTrimmedCells)) / kCells;
    if (keep == 0)
        return 1e9f;
    std::nth_element(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(keep),
                     errors.begin() + static_cast<std::ptrdiff_t>(n));
    float sum = 0;
    for (std::size_t i = 0; i < keep; ++i)
        sum += errors[i];
    return sum / static_cast<float>(keep);
}

} // namespace detail

// How square's cells fit each learned kind and the plain square. Kinds are ranked by the
// mean of all cells (a detail that tells a king from a queen may be a few cells); how well
// the nearest fits is judged without its worst cells.
inline SquareFit FitSquare(const SquareCells& square, const PieceLooks& looks) noexcept {
    std::array<float, kCells> errors{};
    // A textured board's grain is no difference: only what stands out beyond it counts.
    const float grain = looks.Grain();
    const auto beyond = [grain](float e) { return e > grain ? e - grain : 0.0f; };
    float best = 1e9f;
    float next = 1e9f;
    float bestTrimmed = 1e9f;
    char bestLetter = ScreenPlacement::kEmpty;
    std::size_t n = 0;
    const auto rank = [&](char letter) {
        if (n == 0)
            return;
        float sum = 0;
        for (std::size_t i = 0; i < n; ++i)
            sum += errors[i];
        const float mean = sum / static_cast<float>(n);
        if (mean < best) {
            next = best;
            best = mean;
            bestLetter = letter;
            bestTrimmed = detail::TrimmedMean(errors, n);
        } else if (mean < next) {
            next = mean;
        }
    };
    for (std::size_t i = 0; i < static_cast<std::size_t>(kCells); ++i)
        errors[i] = beyond(detail::CellDistance(square.Cells[i], square.Background));
    n = kCells;
    rank(ScreenPlacement::kEmpty);
    for (std::int32_t kind = 0; kind < 12; ++kind) {
        const PieceLooks::KindLook& look = looks.Look(kind);
        if (!look.Known)
            continue;
        n = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(kCells); ++i) {
            if (!look.Sure[i])
                continue;
            const float t = look.Share[i];
            const std::array<float, 3> expected = {look.Colour[i][0] + t * square.Background[0],
                                                   look.Colour[i][1] + t * square.Background[1],
                                                   look.Colour[i][2] + t * square.Background[2]};
            errors[n++] = beyond(detail::CellDistance(square.Cells[i], expected));
        }
        rank(detail::kPieceLetters[kind]);
    }
    SquareFit fit;
    fit.BestError = bestTrimmed;
    fit.NextError = next - best;
    fit.Nearest = bestLetter;
    // A piece is read only where something is drawn on the square.
    const bool drawn = DrawnCells(square, grain) >= kDrawnCells;
    const bool fits = bestTrimmed <= kFitLimit && (bestLetter == ScreenPlacement::kEmpty || drawn);
    const bool apart = next - best >= kFitMargin && next >= kFitRatio * best;
    fit.Best = fits && apart ? bestLetter : ScreenPlacement::kUnknown;
    return fit;
}

// The placement the capture shows, seen from `side` (0: a8 at the top left, else h1). With
// looks learned for another width, or none, every square is unknown.
template <class Reader>
ScreenPlacement ReadPlacement(const Reader& reader, std::int32_t width, std::int32_t height,
                              std::int32_t side, const PieceLooks& looks) {
    ScreenPlacement placement;
    if (!looks.Fits(width) || looks.KnownKinds() == 0)
        return placement;
    SquareCells square;
    for (std::int32_t row = 0; row < 8; ++row)
        for (std::int32_t column = 0; column < 8; ++column) {
            const std::int32_t file = side == 0 ? column : 7 - column;
            const std::int32_t rank = side == 0 ? 8 - row : row + 1;
            const auto index = static_cast<std::size_t>(file + 8 * (8 - rank));
            if (ReadSquareCells(reader, width, height, column, row, square))
                placement.Squares[index] = FitSquare(square, looks).Best;
        }
    return placement;
}

} // namespace quorvel

// Reading the whole placement of a captured board with the learned piece looks
// (PieceLooks.h): each square is held against every learned kind and against the plain
// square; the nearest is its reading when it fits well and nothing else fits nearly as
// well. A square that fits nothing well (an arrow across it, a piece being dragged, a kind
// never learned) or fits two alike is unknown, never a guess.
//
// Pure logic over a pixel reader (see BoardAnalysis.h); nothing kept between calls; any
// thread with a reader and looks of its own (the looks are only read).
#pragma once

#include "common/Square.h"
#include "recognition/PieceLooks.h"
#include "state/ScreenPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>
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
// A piece's body must fit within this share of its contrast with the plain square (pieces
// read right stay within two thirds of it; a move dot taken for a pawn, or a king learned on
// the other square colour taken for a queen never seen, stand beyond it).
inline constexpr float kBodyFit = 0.75f;

struct SquareFit {
    char Best = ScreenPlacement::kUnknown;  // ' ' for the plain square, a FEN letter, or '?'
    char Nearest = ScreenPlacement::kEmpty; // the nearest, good enough or not
    float BestError = 0;                    // the nearest's fit without its worst cells
    float NextError = 0;    // how much further off the next nearest is, over all cells
    float BodyError = 0;    // the nearest piece's body: how far off it is...
    float BodyContrast = 0; // ...and how far it stands from the plain square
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

// How far cell i of square stands from a kind seen on one square colour only. A piece's
// own pixels are the same on any square; only the background showing through its soft edge
// moves with the square. So the cell seen here, less the cell as seen then, lies along the
// step between the two backgrounds: none of it for a cell sure to be piece, anywhere from
// none to all of it for the rest (a soft edge, or a light piece's body on a light square
// that passed for plain there).
inline float OneColourCellError(const PieceLooks::KindLook& look, const std::array<float, 3>& cell,
                                const std::array<float, 3>& background, std::size_t i) noexcept {
    std::array<float, 3> step{};
    std::array<float, 3> d{};
    float stepSquare = 0;
    float along = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        step[k] = background[k] - look.SeenBackground[k];
        d[k] = cell[k] - look.Seen[i][k];
        stepSquare += step[k] * step[k];
        along += d[k] * step[k];
    }
    const bool solid = look.Sure[i] && look.Share[i] < 0.5f;
    // A cell as far as d from its background there shows at least d / (the farthest any
    // colour stands from that background) of the piece, so at most the rest of the step.
    float farthest = 0;
    float seen = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        farthest += std::max(look.SeenBackground[k], 255.0f - look.SeenBackground[k]);
        seen += std::fabs(look.Seen[i][k] - look.SeenBackground[k]);
    }
    const float most = std::clamp(1.0f - seen / farthest, 0.0f, 1.0f);
    const float s = solid || stepSquare < 1.0f ? 0.0f : std::clamp(along / stepSquare, 0.0f, most);
    return std::fabs(d[0] - s * step[0]) + std::fabs(d[1] - s * step[1]) +
           std::fabs(d[2] - s * step[2]);
}

// How the cells where a kind is solid piece (none of the background shows) fit it: the mean
// distance from the kind's body and the mean distance of that body from the background.
// A tint, a glow or a move dot around the piece leaves those cells alone, and a mark that
// only resembles the piece's outline does not match its body.
struct BodyFit {
    float Error = 0;
    float Contrast = 0;
};

inline BodyFit FitBody(const PieceLooks::KindLook& look, const SquareCells& square,
                       float grain) noexcept {
    BodyFit fit;
    std::int32_t n = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kCells); ++i) {
        if (!look.Sure[i] || look.Share[i] > 0.25f)
            continue;
        float e = 0;
        if (look.OneColour) {
            e = OneColourCellError(look, square.Cells[i], square.Background, i);
            fit.Contrast += CellDistance(look.Seen[i], look.SeenBackground);
        } else {
            const float t = look.Share[i];
            std::array<float, 3> expected{};
            for (std::size_t k = 0; k < 3; ++k)
                expected[k] = look.Colour[i][k] + t * square.Background[k];
            e = CellDistance(square.Cells[i], expected);
            fit.Contrast += CellDistance(expected, square.Background);
        }
        fit.Error += e > grain ? e - grain : 0.0f;
        ++n;
    }
    if (n > 0) {
        fit.Error /= static_cast<float>(n);
        fit.Contrast /= static_cast<float>(n);
    }
    return fit;
}

// Whether cell i of a kind (none: the plain square) shows the background only.
inline bool PlainCell(const PieceLooks::KindLook* look, std::size_t i) noexcept {
    if (look == nullptr)
        return true;
    if (look->OneColour)
        return look->Sure[i] && look->Share[i] > 0.5f;
    const auto& u = look->Colour[i];
    return look->Share[i] > 0.9f && std::fabs(u[0]) + std::fabs(u[1]) + std::fabs(u[2]) < 30.0f;
}

// Distances from the square's middle, in whole cells (the corner cells are under 8 off).
inline constexpr std::size_t kRings = 8;

inline std::size_t Ring(std::size_t i) noexcept {
    const float x = static_cast<float>(i % kCellGrid) - 5.5f;
    const float y = static_cast<float>(i / kCellGrid) - 5.5f;
    return std::min(kRings - 1, static_cast<std::size_t>(std::sqrt(x * x + y * y)));
}

// A check's glow is a round light under the king, strongest at the square's middle: the
// background under each cell is the median of the cells at its distance from the middle
// that the kind leaves plain (from the nearest distance that has some).
inline void GlowBackgrounds(const PieceLooks::KindLook* look, const SquareCells& square,
                            std::array<std::array<float, 3>, kCells>& out) noexcept {
    // Only the first count[r] values of each ring are ever read.
    std::array<std::array<std::array<float, kCells>, 3>, kRings> values;
    std::array<std::size_t, kRings> count{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(kCells); ++i) {
        if (!PlainCell(look, i))
            continue;
        const std::size_t r = Ring(i);
        for (std::size_t k = 0; k < 3; ++k)
            values[r][k][count[r]] = square.Cells[i][k];
        ++count[r];
    }
    std::array<std::array<float, 3>, kRings> ring{};
    std::array<bool, kRings> has{};
    for (std::size_t r = 0; r < kRings; ++r) {
        // Too few plain cells at one distance say nothing of the light there.
        if (count[r] < 3)
            continue;
        has[r] = true;
        for (std::size_t k = 0; k < 3; ++k) {
            auto& v = values[r][k];
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(count[r] / 2),
                             v.begin() + static_cast<std::ptrdiff_t>(count[r]));
            ring[r][k] = v[count[r] / 2];
        }
    }
    for (std::size_t r = 0; r < kRings; ++r) {
        if (has[r])
            continue;
        ring[r] = square.Background;
        for (std::size_t d = 1; d < kRings; ++d) {
            if (r + d < kRings && has[r + d]) {
                ring[r] = ring[r + d];
                break;
            }
            if (r >= d && has[r - d]) {
                ring[r] = ring[r - d];
                break;
            }
        }
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(kCells); ++i)
        out[i] = ring[Ring(i)];
}

} // namespace detail

// How square's cells fit each learned kind and the plain square. Kinds are ranked by the
// mean of all cells (a detail that tells a king from a queen may be a few cells); how well
// the nearest fits is judged without its worst cells. With `glow`, each kind is held
// against the square with a background that may brighten towards the middle as a check's
// glow does.
inline SquareFit FitSquare(const SquareCells& square, const PieceLooks& looks,
                           bool glow = false) noexcept {
    std::array<float, kCells> errors{};
    // The background under each cell: the square's own, or under a glow as the kind judged
    // leaves it showing.
    std::array<std::array<float, 3>, kCells> under{};
    under.fill(square.Background);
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
    if (glow)
        detail::GlowBackgrounds(nullptr, square, under);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kCells); ++i)
        errors[i] = beyond(detail::CellDistance(square.Cells[i], under[i]));
    n = kCells;
    rank(ScreenPlacement::kEmpty);
    for (std::int32_t kind = 0; kind < 12; ++kind) {
        const PieceLooks::KindLook& look = looks.Look(kind);
        if (!look.Known)
            continue;
        n = 0;
        if (glow)
            detail::GlowBackgrounds(&look, square, under);
        if (look.OneColour) {
            for (std::size_t i = 0; i < static_cast<std::size_t>(kCells); ++i)
                errors[n++] =
                    beyond(detail::OneColourCellError(look, square.Cells[i], under[i], i));
            rank(detail::kPieceLetters[kind]);
            continue;
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(kCells); ++i) {
            if (!look.Sure[i])
                continue;
            const float t = look.Share[i];
            const auto& b = under[i];
            const std::array<float, 3> expected = {look.Colour[i][0] + t * b[0],
                                                   look.Colour[i][1] + t * b[1],
                                                   look.Colour[i][2] + t * b[2]};
            errors[n++] = beyond(detail::CellDistance(square.Cells[i], expected));
        }
        rank(detail::kPieceLetters[kind]);
    }
    SquareFit fit;
    fit.BestError = bestTrimmed;
    fit.NextError = next - best;
    fit.Nearest = bestLetter;
    // A piece is read only where its body stands nearer the square than the plain square
    // would (a move dot the size of a small piece's outline fits that outline, not its body).
    bool body = true;
    if (bestLetter != ScreenPlacement::kEmpty) {
        const detail::BodyFit b =
            detail::FitBody(looks.Look(detail::PieceKindIndex(bestLetter)), square, grain);
        fit.BodyError = b.Error;
        fit.BodyContrast = b.Contrast;
        body = b.Error <= kBodyFit * b.Contrast;
    }
    // A piece is read only where something is drawn on the square.
    const bool drawn = DrawnCells(square, grain) >= kDrawnCells;
    const bool fits = bestTrimmed <= kFitLimit && (bestLetter == ScreenPlacement::kEmpty || drawn);
    const bool apart = next - best >= kFitMargin && next >= kFitRatio * best;
    fit.Best = fits && apart && body ? bestLetter : ScreenPlacement::kUnknown;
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
            const auto index = static_cast<std::size_t>(FromScreen(column, row, side).Index());
            if (!ReadSquareCells(reader, width, height, column, row, square))
                continue;
            char read = FitSquare(square, looks).Best;
            // A square that fits nothing may hold a piece on a round light or mark: a king
            // in check on its glow, a circle drawn around a piece. Only a piece is taken
            // from that (a round mark on a plain square would pass for its background).
            if (read == ScreenPlacement::kUnknown) {
                const char lit = FitSquare(square, looks, true).Best;
                if (detail::PieceKindIndex(lit) >= 0)
                    read = lit;
            }
            placement.Squares[index] = read;
        }
    return placement;
}

} // namespace quorvel

// The look of each of the twelve piece kinds as the screen draws them, learned from captures
// whose placement is known (the e-board's, at a moment the screen agrees with it).
//
// A square is seen as a 12 x 12 grid of cells over its middle three quarters (the corners,
// where sites write coordinates, are left out), each cell the mean of a few pixels, beside
// the square's own background (its border band's median: a last-move tint, a selected
// square or a check's outer glow move it together with the cell). A site draws a piece as
// a picture with soft edges over the square, so each cell of a kind is its colour U plus
// a share T of the background: cell = U + T * background. Samples of one kind on both
// square colours give both (a least-squares fit per cell); a kind seen on one colour only
// (the queens and kings of the starting position) keeps its cells as seen: on another
// background a cell moves along the step between the two backgrounds by the share of it
// that shows, which is none where the cell is surely piece (see PlacementReading.h).
// Refreshing with later captures keeps the newer samples weightier.
//
// Nothing here is stored in settings. Threads: a PieceLooks belongs to one thread (the
// capture worker, the probe, or a test); reading only reads it. Pure logic over a pixel
// reader (see BoardAnalysis.h).
#pragma once

#include "common/BoardGrid.h"
#include "common/Square.h"
#include "recognition/SquareOccupancy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quorvel {

inline constexpr std::int32_t kCellGrid = 12;
inline constexpr std::int32_t kCells = kCellGrid * kCellGrid;
// Squares smaller than this show too little of a piece to tell kinds apart.
inline constexpr std::int32_t kMinPieceSquare = 16;

// One square seen: its cells (red, green, blue means) and its background.
struct SquareCells {
    std::array<std::array<float, 3>, kCells> Cells{};
    std::array<float, 3> Background{};
};

namespace detail {

inline std::array<float, 3> Channels(std::uint32_t pixel) noexcept {
    return {static_cast<float>(pixel & 0xFFu), static_cast<float>((pixel >> 8) & 0xFFu),
            static_cast<float>((pixel >> 16) & 0xFFu)};
}

inline float CellDistance(const std::array<float, 3>& a, const std::array<float, 3>& b) noexcept {
    return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
}

// The twelve FEN letters, in the order the looks are kept.
inline constexpr char kPieceLetters[12] = {'P', 'N', 'B', 'R', 'Q', 'K',
                                           'p', 'n', 'b', 'r', 'q', 'k'};

inline std::int32_t PieceKindIndex(char letter) noexcept {
    for (std::int32_t i = 0; i < 12; ++i)
        if (kPieceLetters[i] == letter)
            return i;
    return -1;
}

} // namespace detail

// Reads square (column, row) on screen of a board laid out from the width, as the recogniser
// lays it out. False when the square is too small or lies outside width x height.
template <class Reader>
bool ReadSquareCells(const Reader& reader, std::int32_t width, std::int32_t height,
                     std::int32_t column, std::int32_t row, SquareCells& out) {
    const auto left = static_cast<std::int32_t>(SquareEdge(width, column));
    const auto top = static_cast<std::int32_t>(SquareEdge(width, row));
    const std::int32_t size = static_cast<std::int32_t>(SquareEdge(width, column + 1)) - left;
    // A square cut by the picture's edge by less than its margin is read to that edge.
    if (size < kMinPieceSquare || top + size - size / 8 > height || left + size - size / 8 > width)
        return false;
    std::array<std::uint32_t, 24> band{};
    const std::int32_t n = detail::ReadBand(reader, width, height, column, row, band);
    if (n < 8)
        return false;
    out.Background = detail::Channels(MedianColour(band.data(), n));
    const std::int32_t margin = size / 8;
    const std::int32_t inner = size - 2 * margin;
    // Up to four points per cell along each axis: every pixel on a small board (a pixel-art
    // piece drawn a pixel off averages alike), few enough to stay cheap on a large one.
    const std::int32_t span = inner / kCellGrid;
    const std::int32_t per = std::clamp(span, 1, 4);
    for (std::int32_t cy = 0; cy < kCellGrid; ++cy) {
        const std::int32_t y0 = top + margin + (cy * inner) / kCellGrid;
        const std::int32_t y1 = top + margin + ((cy + 1) * inner) / kCellGrid;
        for (std::int32_t cx = 0; cx < kCellGrid; ++cx) {
            const std::int32_t x0 = left + margin + (cx * inner) / kCellGrid;
            const std::int32_t x1 = left + margin + ((cx + 1) * inner) / kCellGrid;
            std::array<float, 3> sum{};
            std::int32_t count = 0;
            for (std::int32_t j = 0; j < per; ++j) {
                const std::int32_t y = y0 + ((2 * j + 1) * (y1 - y0)) / (2 * per);
                for (std::int32_t i = 0; i < per; ++i) {
                    const std::int32_t x = x0 + ((2 * i + 1) * (x1 - x0)) / (2 * per);
                    const auto c = detail::Channels(
                        reader.ReadPixel(std::min(x, width - 1), std::min(y, height - 1)));
                    sum[0] += c[0];
                    sum[1] += c[1];
                    sum[2] += c[2];
                    ++count;
                }
            }
            auto& cell = out.Cells[static_cast<std::size_t>(cy * kCellGrid + cx)];
            const float inv = 1.0f / static_cast<float>(count);
            cell = {sum[0] * inv, sum[1] * inv, sum[2] * inv};
        }
    }
    return true;
}

// Cells that differ this much (sum over the channels) from the square's background show
// something drawn on it.
inline constexpr float kDrawnCell = 60.0f;
// Cells of the grid that must show something for a square to hold a piece (more than a
// coordinate written in its corner covers).

inline constexpr std::int32_t kDrawnCells = 12;

// `grain`: how far a plain square's cells stray from its background on this board.
inline std::int32_t DrawnCells(const SquareCells& square, float grain = 0) noexcept {
    std::int32_t n = 0;
    for (const auto& cell : square.Cells)
        n += detail::CellDistance(cell, square.Background) > kDrawnCell + grain ? 1 : 0;
    return n;
}

class PieceLooks {
  public:
    // The model of one kind, cell by cell: cell = Colour + Share * background.
    struct KindLook {
        std::array<std::array<float, 3>, kCells> Colour{};
        std::array<float, kCells> Share{};
        // Whether a cell's share is known: a kind seen on one square colour only cannot tell
        // its soft edge's share, which shows on the other colour.
        std::array<bool, kCells> Sure{};
        // A kind seen on one square colour only: its cells and that background as seen.
        std::array<std::array<float, 3>, kCells> Seen{};
        std::array<float, 3> SeenBackground{};
        bool OneColour = false;
        bool Known = false;
    };

    void Reset() noexcept {
        Width = 0;
        GrainLevel = 0;
        Sums = {};
        Looks = {};
    }
    // Whether looks are learned for a board of this width (the pieces' size follows it).
    bool Fits(std::int32_t width) const noexcept { return Width == width && Width > 0; }
    bool Knows(char letter) const noexcept {
        const std::int32_t kind = detail::PieceKindIndex(letter);
        return kind >= 0 && Looks[static_cast<std::size_t>(kind)].Known;
    }
    std::int32_t KnownKinds() const noexcept {
        std::int32_t n = 0;
        for (const auto& look : Looks)
            n += look.Known ? 1 : 0;
        return n;
    }
    const KindLook& Look(std::int32_t kind) const noexcept {
        return Looks[static_cast<std::size_t>(kind)];
    }
    std::int32_t LearnedWidth() const noexcept { return Width; }
    // How far a plain square's cells stray from its background (a textured board's grain);
    // 0 on a flat board.
    float Grain() const noexcept { return GrainLevel; }

    // Learns from a capture whose placement is `placement` (a8 = 0 ... h1 = 63, ' ' empty,
    // FEN letters), the screen seen from `side` (0: a8 at the top left, else h1). A board of
    // another width is learned afresh. A square whose capture does not show what the
    // placement says (a piece where it has none, or none where it has one: the screen is
    // not at that position, or a piece is being dragged) is left out; more than two such
    // squares and nothing is learned. Returns the number of pieces learned from.
    // At most `mostMismatches` such squares are left out; `leaveOut` (bit = placement index)
    // names squares not to learn from at all.
    template <class Reader>
    std::int32_t Learn(const Reader& reader, std::int32_t width, std::int32_t height,
                       std::int32_t side, const std::array<char, 64>& placement,
                       std::int32_t mostMismatches = 2, std::uint64_t leaveOut = 0);

  private:
    // Per cell and channel: sums of the cell, the background, their product and the
    // background's square, over the samples.
    struct CellSums {
        std::array<double, 3> C{}, B{}, CB{}, BB{};
    };
    struct KindSums {
        double Count = 0;
        std::array<CellSums, kCells> Cells{};
    };
    void Add(std::int32_t kind, const SquareCells& square) noexcept;
    void Fit(std::int32_t kind) noexcept;

    std::int32_t Width = 0;
    float GrainLevel = 0;
    std::array<KindSums, 12> Sums{};
    std::array<KindLook, 12> Looks{};
};

// Samples beyond this many of one kind halve the weight of the older ones.
inline constexpr double kLookMemory = 24.0;

inline void PieceLooks::Add(std::int32_t kind, const SquareCells& square) noexcept {
    KindSums& sums = Sums[static_cast<std::size_t>(kind)];
    if (sums.Count >= 2 * kLookMemory) {
        sums.Count *= 0.5;
        for (auto& cell : sums.Cells)
            for (std::size_t k = 0; k < 3; ++k) {
                cell.C[k] *= 0.5;
                cell.B[k] *= 0.5;
                cell.CB[k] *= 0.5;
                cell.BB[k] *= 0.5;
            }
    }
    sums.Count += 1;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kCells); ++i) {
        CellSums& cell = sums.Cells[i];
        for (std::size_t k = 0; k < 3; ++k) {
            const double c = square.Cells[i][k];
            const double b = square.Background[k];
            cell.C[k] += c;
            cell.B[k] += b;
            cell.CB[k] += c * b;
            cell.BB[k] += b * b;
        }
    }
}

// Two square colours differ by far more than this per sample (variance summed over the
// channels); one colour's grain or tints stay below it.
inline constexpr double kTwoBackgrounds = 300.0;

// A cell of a kind seen on one colour only is sure to show just the background within this
// distance of it, and just the piece beyond the other.
inline constexpr double kSurelyPlain = 20.0;
inline constexpr double kSurelyPiece = 150.0;

inline void PieceLooks::Fit(std::int32_t kind) noexcept {
    const KindSums& sums = Sums[static_cast<std::size_t>(kind)];
    KindLook& look = Looks[static_cast<std::size_t>(kind)];
    look.Known = sums.Count > 0;
    if (!look.Known)
        return;
    const double n = sums.Count;
    std::int32_t surePiece = 0;
    look.OneColour = false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kCells); ++i) {
        const CellSums& cell = sums.Cells[i];
        double cov = 0;
        double var = 0;
        std::array<double, 3> meanC{}, meanB{};
        for (std::size_t k = 0; k < 3; ++k) {
            meanC[k] = cell.C[k] / n;
            meanB[k] = cell.B[k] / n;
            cov += cell.CB[k] - cell.C[k] * cell.B[k] / n;
            var += cell.BB[k] - cell.B[k] * cell.B[k] / n;
        }
        double share = 0;
        bool sure = true;
        if (var / n > kTwoBackgrounds) {
            share = cov / var;
        } else {
            // One background seen: the cell's distance from it tells how much of it shows.
            double d = 0;
            for (std::size_t k = 0; k < 3; ++k)
                d += std::fabs(meanC[k] - meanB[k]);
            share = 1.0 - d / 90.0;
            look.OneColour = true;
            for (std::size_t k = 0; k < 3; ++k) {
                look.Seen[i][k] = static_cast<float>(meanC[k]);
                look.SeenBackground[k] = static_cast<float>(meanB[k]);
            }
            sure = d < kSurelyPlain || d > kSurelyPiece;
            surePiece += d > kSurelyPiece ? 1 : 0;
        }
        look.Sure[i] = sure;
        share = std::clamp(share, 0.0, 1.0);
        look.Share[i] = static_cast<float>(share);
        for (std::size_t k = 0; k < 3; ++k)
            look.Colour[i][k] = static_cast<float>(meanC[k] - share * meanB[k]);
    }
    // A piece drawn faintly on its square (a light piece on a light square) has too few
    // cells sure to be piece: all are judged, or it would pass for the plain square.
    if (surePiece < kDrawnCells)
        look.Sure.fill(true);
}

template <class Reader>
std::int32_t PieceLooks::Learn(const Reader& reader, std::int32_t width, std::int32_t height,
                               std::int32_t side, const std::array<char, 64>& placement,
                               std::int32_t mostMismatches, std::uint64_t leaveOut) {
    if (width / 8 < kMinPieceSquare)
        return 0;
    if (!Fits(width)) {
        Reset();
        Width = width;
    }
    std::array<SquareCells, 64> seen;
    std::array<bool, 64> read{};
    std::array<bool, 64> usable{};
    std::int32_t mismatches = 0;
    // The grain: the upper quartile of the empty squares' cells' distances from their
    // backgrounds (a piece on a square the placement has empty moves it little).
    std::vector<float> plain;
    for (std::int32_t row = 0; row < 8; ++row)
        for (std::int32_t column = 0; column < 8; ++column) {
            const auto index = static_cast<std::size_t>(FromScreen(column, row, side).Index());
            read[index] = ReadSquareCells(reader, width, height, column, row, seen[index]);
            if (!read[index])
                ++mismatches;
            else if (placement[index] == ' ')
                for (const auto& cell : seen[index].Cells)
                    plain.push_back(detail::CellDistance(cell, seen[index].Background));
        }
    float grain = 0;
    if (!plain.empty()) {
        const auto quartile = plain.begin() + static_cast<std::ptrdiff_t>((plain.size() * 3) / 4);
        std::nth_element(plain.begin(), quartile, plain.end());
        grain = *quartile;
    }
    for (std::size_t index = 0; index < 64; ++index) {
        if (!read[index])
            continue;
        const bool drawn = DrawnCells(seen[index], grain) >= kDrawnCells;
        const bool piece = detail::PieceKindIndex(placement[index]) >= 0;
        if (drawn != piece && (piece || placement[index] == ' ')) {
            ++mismatches;
            continue;
        }
        usable[index] = piece;
    }
    if (mismatches > mostMismatches)
        return 0;
    GrainLevel = grain;
    std::int32_t learned = 0;
    std::array<bool, 12> touched{};
    for (std::size_t i = 0; i < 64; ++i) {
        if (!usable[i] || (leaveOut >> i & 1u) != 0)
            continue;
        const std::int32_t kind = detail::PieceKindIndex(placement[i]);
        Add(kind, seen[i]);
        touched[static_cast<std::size_t>(kind)] = true;
        ++learned;
    }
    for (std::int32_t kind = 0; kind < 12; ++kind)
        if (touched[static_cast<std::size_t>(kind)])
            Fit(kind);
    return learned;
}

} // namespace quorvel

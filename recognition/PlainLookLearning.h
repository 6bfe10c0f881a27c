// The learning of a board's plain look (PlainLook.h): from one capture, and the refresh
// after each read.
//
// Threads: the thread that owns the look (the capture worker, or a test). Pure logic over
// a pixel reader (see BoardAnalysis.h).
#pragma once

#include "common/BoardGrid.h"
#include "common/Square.h"
#include "recognition/BoardAnalysis.h"
#include "recognition/PlainLook.h"
#include "recognition/SquareOccupancy.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel {

// Whether a square shows a piece while it is learned: known from the position the board
// shows, or guessed from the picture.
enum class PieceOnSquare { Guess, Empty, Piece };

template <class Reader>
bool LearnPlainSquare(const Reader& reader, std::int32_t column, std::int32_t row, bool lit,
                      PlainLook& look, PieceOnSquare piece = PieceOnSquare::Guess,
                      bool wholeBoard = false);

// The on-screen squares (bit row * 8 + column) that hold a piece in a placement (64
// characters, a8 first, ' ' for empty), for the side (0: a8 at the top left).
inline std::uint64_t OnScreenOccupancy(std::string_view placement, std::int32_t side) noexcept {
    std::uint64_t onScreen = 0;
    if (placement.size() != 64)
        return onScreen;
    for (std::int32_t i = 0; i < 64; ++i)
        if (placement[static_cast<std::size_t>(i)] != ' ') {
            const ScreenCell cell = OnScreen(Square::FromIndex(i), side);
            onScreen |= std::uint64_t{1} << (cell.Row * 8 + cell.Column);
        }
    return onScreen;
}

// A family whose band points lie this far (sum over the channels) from its median in the
// upper quartile shows a grain; a flat theme's lie at 0, a near-flat picture's (grey, purple)
// at 3 to 8, wood's near 15.
inline constexpr std::int32_t kTexturedQuartile = 1;

// A family whose plainer squares show this many middle points differing as a piece's would
// carries a drawn pattern (a flat theme's show none, a piece at least 5 where it stands).
inline constexpr std::int32_t kPatternPoints = 2;

// The largest board side a look is learned for (a look costs 4 bytes a pixel).
inline constexpr std::int32_t kMaxLookSide = 4096;

// On a board whose band reads flat, the pattern drawn between the band's points (a hatch
// whose lines the band's points fall between), per family: present where even the family's
// plainer squares (the lower quartile of the points their middles show differing, which holds
// an empty square as long as a quarter of them are empty) show some; its reach is the upper
// quartile, over those squares, of their farthest differing point (a line's antialiased edge
// is the farthest on some). A flat theme shows none.
template <class Reader>
void LearnPattern(const Reader& reader, std::int32_t width, std::int32_t height, PlainLook& look) {
    for (std::size_t family = 0; family < 2; ++family) {
        std::array<std::int32_t, 32> counts{};
        std::array<std::array<std::int32_t, 3>, 32> reaches{};
        std::size_t n = 0;
        for (std::int32_t square = 0; square < 64; ++square) {
            if (static_cast<std::size_t>((square % 8 + square / 8) % 2) != family)
                continue;
            std::array<std::int32_t, 3> reach{};
            const std::int32_t p =
                PiecePointsOf(reader, width, height, square % 8, square / 8, look.Family[0],
                              look.Family[1], nullptr, nullptr, &reach);
            if (p < 0)
                continue;
            counts[n] = p;
            reaches[n++] = reach;
        }
        SquarePattern& pattern = look.Pattern[family];
        pattern = SquarePattern{};
        if (n < 8)
            continue;
        std::array<std::int32_t, 32> sorted = counts;
        std::nth_element(sorted.begin(), sorted.begin() + n / 4, sorted.begin() + n);
        const std::int32_t plainer = sorted[n / 4];
        if (plainer < kPatternPoints)
            continue;
        // The plainer squares' reaches, by their distance from the background.
        std::array<std::pair<std::int32_t, std::size_t>, 32> byDistance{};
        std::size_t m = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (counts[i] > 0 && counts[i] <= plainer)
                byDistance[m++] = {
                    std::abs(reaches[i][0]) + std::abs(reaches[i][1]) + std::abs(reaches[i][2]), i};
        std::nth_element(byDistance.begin(), byDistance.begin() + (m * 3) / 4,
                         byDistance.begin() + m);
        pattern.Reach = reaches[byDistance[(m * 3) / 4].second];
        pattern.Present = true;
    }
}

// Learns the look of every square from one capture (a board found, calibrated, or first
// seen), after forgetting what was learned. `occupiedOnScreen` (bit row * 8 + column), where
// the position shown is known, says which squares hold a piece; else they are guessed.
template <class Reader>
void LearnPlainLook(const Reader& reader, std::int32_t width, std::int32_t height, PlainLook& look,
                    const std::uint64_t* occupiedOnScreen = nullptr) {
    look.Reset(width, height);
    // Squares under 16 pixels show no grain worth learning; a board cut by the picture's
    // bottom edge has no full squares to learn from; a rectangle larger than any screen
    // (a damaged preset) would cost more memory than it is worth.
    if (width / 8 < 16 || height < width || width > kMaxLookSide || height > kMaxLookSide)
        return;
    // The families: the median of their squares' backgrounds; their spread, from the
    // distances of all band points (the upper quartile, which a few lit squares or pieces
    // reaching the band do not move much).
    std::array<std::uint32_t, 64> backgrounds{};
    std::array<std::vector<std::int32_t>, 2> distances;
    std::array<std::array<std::uint32_t, 24>, 64> bands{};
    std::array<std::int32_t, 64> counts{};
    for (std::int32_t square = 0; square < 64; ++square) {
        const auto s = static_cast<std::size_t>(square);
        counts[s] = detail::ReadBand(reader, width, height, square % 8, square / 8, bands[s]);
        backgrounds[s] = counts[s] > 0 ? MedianColour(bands[s].data(), counts[s]) : Colour();
    }
    for (std::size_t family = 0; family < 2; ++family) {
        std::array<std::uint32_t, 32> mine{};
        std::int32_t n = 0;
        for (std::int32_t square = 0; square < 64; ++square)
            if (static_cast<std::size_t>((square % 8 + square / 8) % 2) == family)
                mine[static_cast<std::size_t>(n++)] = backgrounds[static_cast<std::size_t>(square)];
        look.Family[family] = MedianColour(mine.data(), n);
        std::vector<std::int32_t> offs;
        for (std::int32_t square = 0; square < 64; ++square) {
            const auto s = static_cast<std::size_t>(square);
            if (static_cast<std::size_t>((square % 8 + square / 8) % 2) != family)
                continue;
            offs.push_back(DistanceL1(backgrounds[s], look.Family[family]));
            for (std::int32_t i = 0; i < counts[s]; ++i)
                distances[family].push_back(
                    DistanceL1(bands[s][static_cast<std::size_t>(i)], look.Family[family]));
        }
        std::vector<std::int32_t>& d = distances[family];
        std::int32_t quartile = 0;
        if (!d.empty()) {
            std::nth_element(d.begin(), d.begin() + (d.size() * 3) / 4, d.end());
            quartile = d[(d.size() * 3) / 4];
        }
        std::nth_element(offs.begin(), offs.begin() + (offs.size() * 3) / 4, offs.end());
        const std::int32_t typicalOff = offs[(offs.size() * 3) / 4];
        look.Spread[family] = std::clamp(2 * quartile + 12, 24, 150);
        look.Textured = look.Textured || quartile >= kTexturedQuartile;
        look.Drift[family] = std::clamp(2 * typicalOff + 12, 18, 60);
    }
    look.HaveFamilies = true;
    if (!look.Textured) {
        LearnPattern(reader, width, height, look);
        return;
    }
    look.MakeRoom();
    for (std::int32_t square = 0; square < 64; ++square)
        LearnPlainSquare(reader, square % 8, square / 8, false, look,
                         occupiedOnScreen == nullptr               ? PieceOnSquare::Guess
                         : (*occupiedOnScreen >> square & 1u) != 0 ? PieceOnSquare::Piece
                                                                   : PieceOnSquare::Empty,
                         true);
}

// Whether a square read lit was learned far off its family (the first capture's, which may
// have been lit then) and now lies among its family again: a tint that has gone, not come.
// It is learned again at once, not when its turn round the board comes.
template <class Reader>
bool StaleTint(const Reader& reader, std::int32_t column, std::int32_t row, const PlainLook& look) {
    const auto s = static_cast<std::size_t>(row * 8 + column);
    const auto family = static_cast<std::size_t>((column + row) % 2);
    if (look.LearnedOff[s] <= look.Drift[family])
        return false;
    std::array<std::uint32_t, 24> band{};
    const std::int32_t n = detail::ReadBand(reader, look.Width, look.Height, column, row, band);
    return n >= 8 &&
           DistanceL1(MedianColour(band.data(), n), look.Family[family]) <= look.Drift[family];
}

// Refreshes the look from a capture whose on-screen lit squares are `litOnScreen` (bit
// row * 8 + column): the next square round the board, and every square not learned yet
// (each costs its band until it is plain). A look not made for this board size is learned
// whole; a flat board's is left as it is. Returns whether a square lit in this capture was learned,
// which the next read of the same picture would read otherwise.
template <class Reader>
bool RefreshPlainLook(const Reader& reader, std::int32_t width, std::int32_t height,
                      std::uint64_t litOnScreen, PlainLook& look) {
    if (!look.Fits(width, height) || !look.HaveFamilies) {
        LearnPlainLook(reader, width, height, look);
        return look.Textured;
    }
    if (!look.Textured)
        return false;
    bool litLearned = false;
    const std::int32_t next = look.NextRefresh;
    look.NextRefresh = (next + 1) % 64;
    for (std::int32_t square = 0; square < 64; ++square) {
        const bool lit = (litOnScreen >> square & 1u) != 0;
        if (square != next && look.IsLearned(square % 8, square / 8) &&
            !(lit && StaleTint(reader, square % 8, square / 8, look)))
            continue;
        if (LearnPlainSquare(reader, square % 8, square / 8, lit, look) && lit)
            litLearned = true;
    }
    return litLearned;
}

template <class Reader>
bool LearnPlainSquare(const Reader& reader, std::int32_t column, std::int32_t row, bool lit,
                      PlainLook& look, PieceOnSquare pieceOnSquare, bool wholeBoard) {
    const auto s = static_cast<std::size_t>(row * 8 + column);
    const auto family = static_cast<std::size_t>((column + row) % 2);
    std::array<std::uint32_t, 24> band{};
    const std::int32_t n = detail::ReadBand(reader, look.Width, look.Height, column, row, band);
    if (n < 8)
        return false;
    const std::int32_t off = DistanceL1(MedianColour(band.data(), n), look.Family[family]);
    // The first capture's squares are learned whatever their colour: a picture's sheen or
    // its drawn variety carries plain squares as far from their family as a last-move tint
    // does (metal: up to 104, a few squares of blue3, wood3 and horsey), so the colour cannot
    // tell them apart; a square learned while lit is learned again as soon as it is plain
    // (StaleTint). Later a square far off its family may be lit: left out.
    if (pieceOnSquare == PieceOnSquare::Guess && !wholeBoard && off > look.Drift[family])
        return false;
    // A lit square is learned again only when it was learned while further off (tinted).
    const bool learned = look.IsLearned(column, row);
    if (lit && learned && off + 8 >= look.LearnedOff[s])
        return false;
    const auto left = static_cast<std::int32_t>(SquareEdge(look.Width, column));
    const auto top = static_cast<std::int32_t>(SquareEdge(look.Width, row));
    const std::int32_t size = static_cast<std::int32_t>(SquareEdge(look.Width, column + 1)) - left;
    // A piece's middle is left as it was: only the ring round it is plain. Where nothing is
    // learned yet the colours alone judge (a vein may pass for a piece: the ring is enough),
    // so a white piece on a light square is not learned as its plain look.
    const bool piece =
        pieceOnSquare != PieceOnSquare::Guess
            ? pieceOnSquare == PieceOnSquare::Piece
            : ShowsPiece(reader, look.Width, look.Height, column, row, look.Family[0],
                         look.Family[1]) &&
                  (!learned || ShowsPiece(reader, look.Width, look.Height, column, row,
                                          look.Family[0], look.Family[1], &look));
    const std::int32_t ring = piece ? std::max(2, size / 6) : size;
    for (std::int32_t y = top; y < top + size && y < look.Height; ++y)
        for (std::int32_t x = left; x < left + size && x < look.Width; ++x) {
            const std::int32_t inFromEdge = std::min(std::min(x - left, left + size - 1 - x),
                                                     std::min(y - top, top + size - 1 - y));
            if (inFromEdge >= ring)
                continue;
            const std::uint32_t pixel = reader.ReadPixel(x, y) & 0xFFFFFFu;
            std::uint32_t& plain =
                look.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(look.Width) +
                            static_cast<std::size_t>(x)];
            plain = DistanceL1(pixel, look.Family[family]) <= look.Spread[family]
                        ? pixel
                        : PlainLook::kUnknown;
        }
    look.Learned |= std::uint64_t{1} << s;
    look.LearnedOff[s] = off;
    return true;
}

} // namespace quorvel

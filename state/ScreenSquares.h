// What a capture saw on the board, square by square, as data: the squares lit in a colour
// other than the board's plain square colours (the last move, a king in check, a selected
// piece, a premove) and, of those, the ones showing a piece; and the whole placement read
// from the pieces, where they are learned (ScreenPlacement.h). It travels inside the
// worker's ScreenReading (ScreenReading.h); the dispatch chooses the move from it and the
// e-board's position. One bit per square, in Square's numbering (a8 = 0, b8, ..., h1 = 63),
// so the orientation of the screen is already taken out.
//
// A plain value: copied whole, no thread of its own; its shared copy is published whole
// through SharedReading (SharedReading.h).
#pragma once

#include "common/Square.h"
#include "state/ScreenPlacement.h"

#include <cstdint>

namespace quorvel {

struct ScreenSquares {
    std::uint64_t Lit = 0;
    // Exactly two lit: the one the rules take for the source (placement index); else -1.
    // Only an order for showing the pair; the squares alone say what was lit.
    std::int32_t RulesSource = -1;
    std::uint64_t Occupied = 0; // lit (and unsure) squares that show a piece; only those
    // Squares the capture cannot tell lit from plain with margin: while any is, no move is
    // read from the capture.
    std::uint64_t Unsure = 0;
    ScreenPlacement Placement; // every square unknown where the pieces are not learned

    // The bit of placement index `index` (Square's numbering); 0 off the board.
    static constexpr std::uint64_t Bit(std::int32_t index) noexcept {
        return Square::FromIndex(index).Bit();
    }
    constexpr bool IsLit(std::int32_t index) const noexcept { return (Lit & Bit(index)) != 0; }
    constexpr bool IsOccupied(std::int32_t index) const noexcept {
        return (Occupied & Bit(index)) != 0;
    }
    constexpr std::int32_t LitCount() const noexcept {
        std::int32_t n = 0;
        for (std::uint64_t bits = Lit; bits != 0; bits &= bits - 1)
            ++n;
        return n;
    }
    friend constexpr bool operator==(const ScreenSquares& a, const ScreenSquares& b) noexcept {
        return a.Lit == b.Lit && a.RulesSource == b.RulesSource && a.Occupied == b.Occupied &&
               a.Unsure == b.Unsure && a.Placement == b.Placement;
    }
    friend constexpr bool operator!=(const ScreenSquares& a, const ScreenSquares& b) noexcept {
        return !(a == b);
    }
};

} // namespace quorvel

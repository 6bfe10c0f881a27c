// ScreenReading: what one capture read on the screen board, as one value: the lit squares,
// the unsure ones, their occupancy and the placement (ScreenSquares.h), with the text the
// recogniser made of the same read ("W:e2e4", or "-"), which is for display and for the
// marker test of a move taken in before the e-board has a position. Nothing downstream reads
// squares back out of the text.
//
// A plain value: copied whole, no thread of its own. Its shared copy is published through
// SharedReading (state/SharedReading.h).
#pragma once

#include "state/ScreenSquares.h"

#include <string>

namespace quorvel {

struct ScreenReading {
    ScreenSquares Squares;
    std::u16string Text; // empty before the first read

    friend bool operator==(const ScreenReading& a, const ScreenReading& b) noexcept {
        return a.Squares == b.Squares && a.Text == b.Text;
    }
    friend bool operator!=(const ScreenReading& a, const ScreenReading& b) noexcept {
        return !(a == b);
    }
};

// Whether `later`, read right after `earlier` of the same board, settles the reading: the
// same lit squares, the same unsure squares and the same placement. The text, the rules'
// order of a pair and the occupancy of the lit squares are left aside: while a piece still
// slides they change from frame to frame though the move is already shown. The capture
// worker and the timer tick settle by this alone.
constexpr bool Settles(const ScreenReading& earlier, const ScreenReading& later) noexcept {
    return earlier.Squares.Lit == later.Squares.Lit &&
           earlier.Squares.Unsure == later.Squares.Unsure &&
           earlier.Squares.Placement == later.Squares.Placement;
}

} // namespace quorvel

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

} // namespace quorvel

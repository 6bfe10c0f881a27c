// One read of a board capture as the capture worker reads it: the board's look learned whole
// when the board is new to the reader (first seen, calibrated, found, or chosen from a
// preset), every square judged against it, then the look refreshed from the same capture.
// The worker, the image probe and the tests all read through this, so what a player checks
// a theme with is what the program hands over.
//
// Pure logic over a pixel reader (see BoardAnalysis.h); the look belongs to the caller's
// thread.
#pragma once

#include "common/BoardGrid.h"
#include "common/Square.h"
#include "recognition/BoardAnalysis.h"
#include "recognition/PlainLookLearning.h"
#include "state/ScreenSquares.h"

#include <cstdint>
#include <string>

namespace quorvel {

// Placement-order square bits (a8 = 0) as on-screen ones (bit row * 8 + column) for the side.
inline std::uint64_t OnScreenBits(std::uint64_t placementBits, std::int32_t side) noexcept {
    std::uint64_t onScreen = 0;
    for (std::int32_t i = 0; i < 64; ++i)
        if ((placementBits >> i & 1u) != 0) {
            const ScreenCell cell = OnScreen(Square::FromIndex(i), side);
            onScreen |= std::uint64_t{1} << (cell.Row * 8 + cell.Column);
        }
    return onScreen;
}

// Returns whether the refresh learned a square this read saw lit: the same picture read
// again would read otherwise.
template <class Reader>
bool ReadWithLook(const Reader& reader, std::int32_t width, std::int32_t height, std::int32_t side,
                  std::uint32_t colour1, std::uint32_t colour2, bool learnAnew, PlainLook& look,
                  std::u16string& result, ScreenSquares& squares) {
    if (learnAnew)
        LearnPlainLook(reader, width, height, look);
    ReadBoardImage(reader, width, height, side, colour1, colour2, result, squares, &look);
    return RefreshPlainLook(reader, width, height, OnScreenBits(squares.Lit, side), look);
}

} // namespace quorvel

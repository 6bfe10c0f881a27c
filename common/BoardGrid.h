// The squares of a board rectangle: where each square begins along one axis. Square `index`
// of a board `extent` pixels across begins index * extent / 8 pixels in, multiplied before
// dividing, so the one truncation loses less than a pixel: on a board whose size is not a
// multiple of 8 every square is read and clicked where it is drawn, instead of drifting by
// the lost fraction of each square toward the far files. On a multiple of 8 it is
// index * (extent / 8), as a uniform step gives.
//
// Pure arithmetic in 64 bits (any 32-bit extent and index up to 2^24 fit); any thread.
#pragma once

#include <cstdint>

namespace quorvel {

constexpr std::int64_t SquareEdge(std::int64_t extent, std::int64_t index) noexcept {
    return (index * extent) / 8;
}

// Where square (column, row) of a board `extent` pixels across lies: its left and top pixels
// and its size (its column's width), the board laid out from the width alone.
struct SquareSpan {
    std::int32_t Left = 0, Top = 0, Size = 0;
};
constexpr SquareSpan SquareSpanAt(std::int32_t extent, std::int32_t column,
                                  std::int32_t row) noexcept {
    const auto left = static_cast<std::int32_t>(SquareEdge(extent, column));
    return SquareSpan{left, static_cast<std::int32_t>(SquareEdge(extent, row)),
                      static_cast<std::int32_t>(SquareEdge(extent, column + 1)) - left};
}

} // namespace quorvel

// BoardPlacement: where the screen board lies and what its two square colours are, as one
// value. The rectangle's edges are screen pixels (XMin, YMin the top-left corner; XMax, YMax
// the far edges, so the board is XMax - XMin pixels wide); the colours are 0x00BBGGRR words,
// Color1 the top-left square's. A value copied out whole: whoever holds one holds one board,
// however the shared record changes meanwhile. Pure data; any thread.
#pragma once

#include "common/Colour.h"

#include <cstdint>

namespace quorvel {

// The four edges alone.
struct BoardRect {
    std::int32_t XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

struct BoardPlacement {
    std::int32_t XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    Colour Color1{}, Color2{};

    constexpr BoardRect Rect() const noexcept { return BoardRect{XMin, YMin, XMax, YMax}; }

    // The same board: the same four edges and the same two colour words.
    bool operator==(const BoardPlacement& o) const noexcept {
        return XMin == o.XMin && YMin == o.YMin && XMax == o.XMax && YMax == o.YMax &&
               std::uint32_t{Color1} == std::uint32_t{o.Color1} &&
               std::uint32_t{Color2} == std::uint32_t{o.Color2};
    }
    bool operator!=(const BoardPlacement& o) const noexcept { return !(*this == o); }
};

} // namespace quorvel

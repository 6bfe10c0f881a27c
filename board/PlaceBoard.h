// PlaceBoard: the one way the board's placement in SharedState changes. Every road that moves
// the rectangle or takes new colours ("Find", "Set" and its corners, a preset, the follow
// search, the dialog's colours) writes here: the parts it sets are written together under the
// placement's guard (the one ReadBoardPlacement reads under), so any reader, the capture
// worker and a replayed move alike, gets a whole board; then the board watch is told what the
// change means for its verdicts. The dialog shows the result with CPellwickDlg::PlaceBoard.
//
// Threads: one writer at a time, the UI thread (the corner hook runs there too). The guard is
// held for the copy only; the watch is told after it is let go. Never throws.
#pragma once

#include "common/BoardPlacement.h"

#include <cstdint>

namespace quorvel {

// Which parts of a placement a write sets; the others keep their value.
enum class PlacementParts : std::uint8_t {
    TopLeft = 1,     // XMin, YMin (the first corner clicked)
    BottomRight = 2, // XMax, YMax (the second)
    Rect = 3,        // the four edges
    Colours = 4,     // Color1, Color2
    All = 7,
};

constexpr bool Includes(PlacementParts parts, PlacementParts part) noexcept {
    return (static_cast<std::uint8_t>(parts) & static_cast<std::uint8_t>(part)) ==
           static_cast<std::uint8_t>(part);
}

// What the change tells the board watch (board/BoardWatch.h).
enum class WatchNews {
    Nothing,    // a corner on the way, the dialog's own colours, "Set" cancelled
    SetByUser,  // a preset, corners whose board was not wholly found: old verdicts go
    SetAndSeen, // "Find", corners whose board was found: old verdicts go, the board is there
    SeenAgain,  // the follow search found the board again: it is there, a kept move stays
};

// Writes `parts` of `placement` into SharedState under the placement's guard, tells the
// watch `news` and returns the whole placement as written.
BoardPlacement PlaceBoard(const BoardPlacement& placement, PlacementParts parts,
                          WatchNews news) noexcept;

} // namespace quorvel

// "Find": the board located on the whole virtual screen with no corner clicks. The screen
// is copied once through the Capture() seam (a surface of the virtual screen's size, filled
// from its origin), the caller's own window is painted out so that a board drawn inside it
// (or the dialog itself) is never taken, and the board finder (board/BoardFinder.h) runs on
// the copy. A board found is written to SharedState as a calibration writes it: the four
// edges (XMax = XMin + width) and both reference colours.
//
// Threads: SearchScreenForBoard may run on any thread and takes no lock (the copy and the
// search take tens of milliseconds, which the capture worker should not wait for);
// ApplyFoundBoard writes SharedState through PlaceBoard, on the UI thread. The capture surface
// lives for one search only.
#pragma once

#include "board/BoardFinder.h"
#include "common/BoardPlacement.h"
#include "platform/ScreenCapture.h"

#include <optional>
#include <string>

namespace quorvel {

struct BoardSearchOutcome {
    bool Captured = false; // false: the screen could not be read; nothing was searched
    ScreenRect Screen;     // the virtual screen that was searched
    // In screen pixels: the finder's image coordinates plus the virtual screen's origin
    // (the board's X and Y, and those of every board seen).
    BoardLocation Location;
};

// Copies the virtual screen, paints `exclude` (screen pixels; empty for none) out and
// looks for the board.
BoardSearchOutcome SearchScreenForBoard(const ScreenRect& exclude);

// When the search found exactly one board: SharedState's XMin, YMin, XMax, YMax, Color1 and
// Color2 take it, the watch trusts it (the user set it, and it was just seen there: a move
// made before the page moves on is looked at against it) and the placement is returned.
// Otherwise nothing changes.
std::optional<BoardPlacement> ApplyFoundBoard(const BoardSearchOutcome& outcome);

// What the status line says about a search.
std::u16string BoardSearchStatusText(const BoardSearchOutcome& outcome);

} // namespace quorvel

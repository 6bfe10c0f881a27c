// Square geometry and mouse input: turns an action on one square of the screen board
// into synthesised mouse input through the installed InputSink. Runs on the e-board
// library's thread (and the promotion picker's). The board is a BoardPlacement the caller
// took once (a move takes one for all its squares, so its clicks never land on two boards);
// the forms without one read the current placement once, under its guard, for that one call.
// Every other SharedState field read is read whole. Input lands only on squares a1 to h8 of
// the board rectangle, and only where that rectangle lies on the measured virtual screen: a
// click beside a site's board can hit its resign or abort button.
#pragma once

#include "common/BoardPlacement.h"

#include <cstdint>

namespace quorvel {

enum SquareActionKind : std::int32_t {
    Click = 0,       // down, 10 ms, up
    PressOnly = 1,   // down, 10 ms: the start of a drag
    ReleaseOnly = 2, // up: the end of a drag
};

// 1 for 'a' … 8 for 'h' (lower case only); -1 for anything else.
int FileLetterToIndex(char16_t letter);

// Pixel centre of square (rank, file) inside the board rectangle; rank 1 is the bottom
// row on the screen, file 1 the left column. Out-of-range numbers are not rejected.
struct ScreenPoint {
    std::int32_t X;
    std::int32_t Y;
};
ScreenPoint SquareCentre(const BoardPlacement& board, std::int32_t rank, std::int32_t file);
ScreenPoint SquareCentre(std::int32_t rank, std::int32_t file);

// Normalised absolute coordinate that lands exactly on pixel `pixel` of a desktop
// `extent` pixels wide (Windows maps n back to floor(n * extent / 65536)).
std::int32_t NormaliseCoordinate(std::int32_t pixel, std::int32_t extent);
// The same over a virtual screen whose first pixel is `origin` (negative where a monitor
// lies left of or above the primary one): Windows maps n back to
// origin + floor(n * extent / 65536).
std::int32_t NormaliseCoordinate(std::int32_t pixel, std::int32_t origin, std::int32_t extent);

// Reads the virtual screen from the installed screen-capture seam into SharedState
// (ScreenLeft, ScreenTop, ScreenWidth, ScreenHeight). UI thread: at dialog start and on
// every change of the desktop.
void MeasureVirtualScreen();

// Rank and file both 1 to 8.
bool IsBoardSquare(std::int32_t rank, std::int32_t file);
// A board square whose centre lies on the measured virtual screen: an action on it would
// make input. False before the screen has been measured.
bool SquareReachable(const BoardPlacement& board, std::int32_t rank, std::int32_t file);
bool SquareReachable(std::int32_t rank, std::int32_t file);

// Skip step of a square action: while PendingSkips is positive, decrements it and returns
// true (the action is swallowed).
bool ConsumePendingSkip();

// Moves to the square's centre, performs `kind` (any other value: no button input), then
// parks the pointer on the board's top-left corner. No input at all for a square that is
// not reachable. Returns whether input was made.
bool PerformSquareAction(const BoardPlacement& board, std::int32_t rank, std::int32_t file,
                         std::int32_t kind);
bool PerformSquareAction(std::int32_t rank, std::int32_t file, std::int32_t kind);

// The skip step, then PerformSquareAction. Returns whether input was made (false when the
// action was swallowed).
bool SendSquareAction(const BoardPlacement& board, std::int32_t rank, std::int32_t file,
                      std::int32_t kind);
bool SendSquareAction(std::int32_t rank, std::int32_t file, std::int32_t kind);

} // namespace quorvel

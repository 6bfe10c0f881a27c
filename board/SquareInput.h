// Square geometry and mouse input: turns an action on one square of the screen board
// into synthesised mouse input through the installed InputSink. Runs on the e-board
// library's thread; takes no lock (every SharedState field it reads is read whole).
#pragma once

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
ScreenPoint SquareCentre(std::int32_t rank, std::int32_t file);

// Normalised absolute coordinate that lands exactly on pixel `pixel` of a desktop
// `extent` pixels wide (Windows maps n back to floor(n * extent / 65536)).
std::int32_t NormaliseCoordinate(std::int32_t pixel, std::int32_t extent);

// Moves to the square's centre, performs `kind` (any other value: no button input), then
// parks the pointer on the board's top-left corner. Swallowed whole while PendingSkips
// is positive.
void SendSquareAction(std::int32_t rank, std::int32_t file, std::int32_t kind);

} // namespace quorvel

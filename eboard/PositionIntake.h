// Position intake: the e-board library reports the physical board's placement as a text;
// StableBoardCallback parses it into SharedState.BoardSquares and ScanCallback only marks
// the board as ready. Both run on the library's thread and never throw; the parse changes
// the placement under its own small lock (never StateLock), so a reader gets one whole
// report. Both always return 0. The text is the library's; nothing keeps a pointer. Once
// the program is ending (SharedState.ProcessEnding) both return at once, taking nothing.
// A report of the starting position after a report of any other starts a new game
// (eboard/NewGame.h).
#pragma once

#include "state/SharedState.h"

namespace quorvel {

int ScanCallback(const char* text) noexcept;
int StableBoardCallback(const char* text) noexcept;

// Parses a placement text into squares (a8 first, h1 last): runs of one or two digits
// are that many empty squares, '.' one empty square, the twelve FEN piece letters their
// piece; anything else is passed over. Reads at most 64 characters (65 when the 64th
// begins a digit run); squares the text does not reach keep their value. Null reads as
// an empty text.
void ParseBoardText(const char* text, SharedPosition::Squares& squares) noexcept;

} // namespace quorvel

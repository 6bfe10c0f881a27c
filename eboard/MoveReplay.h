// E-board move replay: the library reports a move made on the physical board; the
// callback decides from PlayerSide and Analyze whether to replay it on the screen,
// records it in DgtMoveText and makes one square action on the source and one on the
// destination. Called on the library's thread; never throws. Takes only the screen-input
// lock of the promotion picker, which orders the input of moves and picker clicks. Once
// the program is ending (SharedState.ProcessEnding) they return 0 at once, taking nothing.
#pragma once

namespace quorvel {

int WhiteMoveCallback(const char* text) noexcept;
int BlackMoveCallback(const char* text) noexcept;

// Replays one move text of white's or black's (positions 1-2 source, 4-5 destination),
// turned for a user who plays black. Returns false, changing nothing, for a text shorter
// than five characters. A text whose squares are not a1 to h8 (or not on the screen) is
// shown but makes no input. With "Click the promotion picker", a pawn's move onto the
// last rank is followed by a click on the site's piece picker (eboard/PromotionPicker.h).
bool ReplayMoveText(const char* text, bool turned, bool white);

} // namespace quorvel

// E-board move replay: the library reports a move made on the physical board; the
// callback decides from PlayerSide and Analyze whether to replay it on the screen,
// records it in DgtMoveText and makes one square action on the source and one on the
// destination. Called on the library's thread; takes no lock and never throws.
#pragma once

namespace quorvel {

int WhiteMoveCallback(const char* text) noexcept;
int BlackMoveCallback(const char* text) noexcept;

// Replays one move text (positions 1-2 source, 4-5 destination), turned for a user who
// plays black. Returns false, changing nothing, for a text shorter than five characters.
bool ReplayMoveText(const char* text, bool turned);

} // namespace quorvel

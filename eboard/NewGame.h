// The start of a new game: "Stop", a side chosen, or the e-board reporting the starting
// position ends the memory of the last game, so that nothing of one game holds back or
// repeats a move of the next. The user's last e-board move is forgotten at once; the
// dispatch, which keeps its own memory on the UI thread, sees the game number move on and
// forgets at its next step.
//
// Any thread: the dialog's handlers call it on the UI thread, the position intake on the
// e-board library's; it only writes two whole values of SharedState. Never throws.
#pragma once

#include "state/SharedState.h"

#include <string_view>

namespace quorvel {

// The e-board's starting position in the placement's order (a8 ... h1).
inline constexpr std::string_view kStartingPlacement =
    "rnbqkbnrpppppppp                                PPPPPPPPRNBQKBNR";

void StartNewGame() noexcept;

} // namespace quorvel

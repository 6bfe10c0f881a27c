// DispatchVerdict: what the opponent move dispatch made of a reading, as the one line that
// "What Quorvel sees" shows and saves, in the player's words ("Handed to the e-board: Nf6",
// "Your own move: ...", "Not handed over: e2 e4 does not fit ..."). Pure; any thread.
#pragma once

#include "eboard/OpponentDispatch.h"

#include <string>

namespace quorvel {

std::u16string DispatchVerdictText(const DispatchResult& result);

} // namespace quorvel

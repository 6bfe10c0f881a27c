// DispatchVerdict: what the opponent move dispatch made of a reading, as the one line that
// "What Quorvel sees" shows and saves ("handed over: Nf6", "the user's own move",
// "disagree: e2 e4"). Pure; any thread.
#pragma once

#include "eboard/OpponentDispatch.h"

#include <string>

namespace quorvel {

std::u16string DispatchVerdictText(const DispatchResult& result);

} // namespace quorvel

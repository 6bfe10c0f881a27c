// The opponent move dispatch: decides, once per tick, whether the newest recognised screen
// move is a settled, new move of the opponent and hands it to the e-board library as a white
// or black move. Runs on the UI thread inside the tick, which holds StateLock across it and
// its library calls; it blocks that thread for its three 10 ms pauses. Never throws.
#pragma once

#include <string>
#include <vector>

namespace quorvel {

// history: the tick's two newest results, oldest first; analysisText: the last accepted
// result (the text box beside "Move Analysis"), updated when a result is accepted.
void DispatchOpponentMove(const std::vector<std::u16string>& history,
                          std::u16string& analysisText) noexcept;

} // namespace quorvel

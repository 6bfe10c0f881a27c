/*
 * Clears the last move and turn, and advances the game number.
 */
#include "eboard/NewGame.h"

namespace quorvel {

void StartNewGame() noexcept {
    SharedState.LastUserMove = 0;
    SharedState.GameNumber = SharedState.GameNumber + 1u;
    SharedState.Turn = kTurnUnknown;
}

} // namespace quorvel

#include "eboard/OpponentDispatch.h"

namespace quorvel {

void DispatchOpponentMove(const std::vector<std::u16string>& /*history*/,
                          std::u16string& /*analysisText*/) noexcept {
    // The acceptance and the library calls come here.
}

} // namespace quorvel

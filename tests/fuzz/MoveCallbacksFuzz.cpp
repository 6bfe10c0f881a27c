// libFuzzer entry: the e-board library's move callbacks (MoveCallbacksFuzz.h).
#include "MoveCallbacksFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return quorvel::fuzz::FuzzMoveCallbacks(data, size);
}

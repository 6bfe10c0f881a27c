// libFuzzer entry: the position texts of the intake (PositionIntakeFuzz.h).
#include "PositionIntakeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return quorvel::fuzz::FuzzPositionIntake(data, size);
}

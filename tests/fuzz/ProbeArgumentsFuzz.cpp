// libFuzzer entry: the probe's command line (ProbeFuzz.h).
#include "ProbeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return quorvel::fuzz::FuzzProbeArguments(data, size);
}

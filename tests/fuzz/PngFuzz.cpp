// libFuzzer entry: PNG files read by the probe (ProbeFuzz.h).
#include "ProbeFuzz.h"

#include <cstdio>

// The temporary file goes with the process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit([] { std::remove(quorvel::fuzz::probe_fuzz::TemporaryPng().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return quorvel::fuzz::FuzzPng(data, size);
}

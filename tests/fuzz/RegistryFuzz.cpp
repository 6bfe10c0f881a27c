// libFuzzer entry: decoding the stored settings (RegistryFuzz.h).
#include "RegistryFuzz.h"

#include <cstdio>

// Every registry write prints a status line; the fuzzer's own report goes to stderr.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        std::fputs("fuzz: standard output stays open\n", stderr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return quorvel::fuzz::FuzzRegistry(data, size);
}

// libFuzzer entry: the reading of a pair against the position, and the dispatch (ReadingFuzz.h).
#include "ReadingFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return quorvel::fuzz::FuzzReading(data, size);
}

// libFuzzer entry: the recogniser and the reading on random images (RecognitionFuzz.h).
#include "RecognitionFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return quorvel::fuzz::FuzzRecognition(data, size);
}

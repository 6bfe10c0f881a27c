// What every fuzz target shares: a reader that takes typed values from the fuzzer's bytes
// (zeros once they run out, so every input is usable), a check that stops the run on a
// broken invariant, and a scope that installs platform seams for one input.
//
// The targets are plain functions over (data, size) so that the libFuzzer entry points
// (built by clang in the fuzz configuration) and the host regression tests (any compiler)
// run the same code. A failed check calls the installed failure handler: by default it
// prints and aborts, which libFuzzer records as a crash with its input; the host test
// installs one that reports a test failure instead. Single-threaded, like libFuzzer.
#pragma once

#include "platform/Platform.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace quorvel::fuzz {

using FailureHandler = void (*)(const char* what, const char* file, int line);

inline void AbortOnFailure(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::fflush(stderr);
    std::abort();
}

inline FailureHandler& OnFailure() {
    static FailureHandler handler = &AbortOnFailure;
    return handler;
}

} // namespace quorvel::fuzz

// Stops the run (or fails the host test) when the invariant does not hold.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::quorvel::fuzz::OnFailure()(#condition, __FILE__, __LINE__);                          \
    } while (false)

namespace quorvel::fuzz {

// Takes values from the front of the input; past its end every value is zero.
class ByteReader {
  public:
    ByteReader(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}

    bool Empty() const { return At >= Size; }
    std::size_t Remaining() const { return At < Size ? Size - At : 0; }

    std::uint8_t Byte() { return At < Size ? Data[At++] : 0; }
    bool Bool() { return (Byte() & 1) != 0; }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t{Byte()} << (8 * i);
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    // A value in [low, high] (both inclusive, low <= high).
    std::int32_t Range(std::int32_t low, std::int32_t high) {
        const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{high} - low) + 1;
        return static_cast<std::int32_t>(low + static_cast<std::int64_t>(U32() % span));
    }
    // Bytes up to (not including) the next `stop` byte, at most `limit` of them.
    std::string Until(char stop, std::size_t limit) {
        std::string out;
        while (At < Size && out.size() < limit) {
            const char c = static_cast<char>(Data[At++]);
            if (c == stop)
                break;
            out.push_back(c);
        }
        return out;
    }
    std::vector<std::uint8_t> Take(std::size_t n) {
        const std::size_t k = n < Remaining() ? n : Remaining();
        std::vector<std::uint8_t> out(Data + At, Data + At + k);
        At += k;
        return out;
    }
    std::vector<std::uint8_t> Rest() { return Take(Remaining()); }

  private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;
};

// A zero-terminated copy of `text` in a buffer of exactly its size, so that a read past
// the terminator is an overflow the address sanitizer sees.
class ExactText {
  public:
    explicit ExactText(const std::string& text) : Buffer(new char[text.size() + 1]) {
        std::memcpy(Buffer, text.data(), text.size());
        Buffer[text.size()] = '\0';
    }
    ~ExactText() { delete[] Buffer; }
    ExactText(const ExactText&) = delete;
    ExactText& operator=(const ExactText&) = delete;
    const char* Get() const { return Buffer; }

  private:
    char* Buffer;
};

// Installs seams for one input and puts back what was installed before.
class ScopedSeams {
  public:
    explicit ScopedSeams(const PlatformSeams& seams) : Previous(InstalledPlatform()) {
        InstallPlatform(seams);
    }
    ~ScopedSeams() { InstallPlatform(Previous); }
    ScopedSeams(const ScopedSeams&) = delete;
    ScopedSeams& operator=(const ScopedSeams&) = delete;

  private:
    PlatformSeams Previous;
};

} // namespace quorvel::fuzz

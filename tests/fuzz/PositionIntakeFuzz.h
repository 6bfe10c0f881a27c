// Fuzz target: the position texts of the e-board library. Each input is a series of texts
// (any bytes, any length, null included) given to StableBoardCallback and ScanCallback.
// Checked after every callback: the result is 0, BoardReady is set, and the placement is
// what an independent reading of the parse rules gives from the placement before: digit
// runs of one or two digits, '.' and the twelve piece letters, everything else passed
// over, at most 64 characters (65 when the 64th begins a run), squares not reached kept.
// The texts sit in buffers of exactly their size, so a read past the end is an overflow.
#pragma once

#include "FuzzSupport.h"

#include "eboard/PositionIntake.h"
#include "state/SharedState.h"

namespace quorvel::fuzz {

namespace position_intake {

// The parse as the rules state it, written apart from the program's.
inline void ExpectedParse(const char* text, SharedPosition::Squares& squares) {
    if (text == nullptr)
        return;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const std::string pieces = "PNBRQKpnbrqk";
    std::size_t consumed = 0;
    std::size_t square = 0;
    while (consumed < 64) {
        const char c = text[consumed];
        if (c == '\0')
            return;
        if (digit(c)) {
            int run = c - '0';
            ++consumed;
            if (digit(text[consumed])) {
                run = run * 10 + (text[consumed] - '0');
                ++consumed;
            }
            while (run-- > 0 && square < 64)
                squares[square++] = ' ';
        } else if (c == '.') {
            squares[square++] = ' ';
            ++consumed;
        } else if (pieces.find(c) != std::string::npos) {
            squares[square++] = c;
            ++consumed;
        } else {
            ++consumed;
        }
        if (square >= 64)
            return;
    }
}

} // namespace position_intake

inline int FuzzPositionIntake(const std::uint8_t* data, std::size_t size) {
    ResetSharedState();
    ByteReader in(data, size);
    // A placement to start from, so that squares a short text leaves alone can be told.
    if (in.Bool()) {
        SharedState.BoardSquares.Change([&](SharedPosition::Squares& squares) {
            for (char& c : squares)
                c = static_cast<char>(in.Byte());
        });
    }
    for (int step = 0; step < 8 && !in.Empty(); ++step) {
        const std::uint8_t op = in.Byte();
        const bool null = (op & 0x0E) == 0x0E;
        const std::string bytes = in.Until('\n', 300);
        const ExactText text(bytes);
        const char* arg = null ? nullptr : text.Get();
        SharedPosition::Squares expected = SharedState.BoardSquares.Snapshot();
        SharedState.BoardReady = false;
        if ((op & 1) != 0) {
            FUZZ_CHECK(ScanCallback(arg) == 0);
        } else {
            position_intake::ExpectedParse(arg, expected);
            FUZZ_CHECK(StableBoardCallback(arg) == 0);
        }
        FUZZ_CHECK(SharedState.BoardReady);
        FUZZ_CHECK(SharedState.BoardSquares.Snapshot() == expected);

        // The parse on its own gives the same placement.
        SharedPosition::Squares direct{};
        SharedPosition::Squares oracle{};
        ParseBoardText(arg, direct);
        position_intake::ExpectedParse(arg, oracle);
        FUZZ_CHECK(direct == oracle);
    }
    return 0;
}

} // namespace quorvel::fuzz

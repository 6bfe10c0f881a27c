// A FEN placement ("rnbqkbnr/pppppppp/8/...") as the tests write a board: its squares a8
// first, a piece letter or ' ' for an empty square. Pure; any thread.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace quorvel::test {

// The placement's squares as a text (64 for a whole placement).
inline std::string FenSquares(const std::string& fen) {
    std::string squares;
    for (const char c : fen) {
        if (c >= '1' && c <= '8')
            squares.append(static_cast<std::size_t>(c - '0'), ' ');
        else if (c != '/')
            squares += c;
    }
    return squares;
}

// The first 64 of them; a shorter placement leaves the rest 0.
inline std::array<char, 64> FenSquareArray(const std::string& fen) {
    std::array<char, 64> out{};
    const std::string squares = FenSquares(fen);
    for (std::size_t i = 0; i < squares.size() && i < out.size(); ++i)
        out[i] = squares[i];
    return out;
}

} // namespace quorvel::test

// The placement a capture shows, square by square, as data: the piece letter a square shows,
// empty, or unknown (a square the reading could not judge: an arrow across it, a piece being
// dragged, a piece kind never learned). Unknown is never a guess. In the e-board placement's
// order (a8 = 0, b8, ..., h1 = 63), so the orientation of the screen is already taken out.
//
// A plain value: copied whole, no thread of its own; it travels inside ScreenSquares.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quorvel {

struct ScreenPlacement {
    static constexpr char kEmpty = ' ';
    static constexpr char kUnknown = '?';

    // Nothing read yet: every square unknown.
    std::array<char, 64> Squares = Unknowns();

    static constexpr std::array<char, 64> Unknowns() noexcept {
        std::array<char, 64> all{};
        for (char& c : all)
            c = kUnknown;
        return all;
    }
    bool IsRead() const noexcept {
        for (char c : Squares)
            if (c != kUnknown)
                return true;
        return false;
    }
    std::int32_t UnknownCount() const noexcept {
        std::int32_t n = 0;
        for (char c : Squares)
            n += c == kUnknown ? 1 : 0;
        return n;
    }

    // The squares (bit = placement index) whose piece differs from `eboard`'s (' ' or a FEN
    // letter per square); unknown squares and squares the e-board has not reported (0) aside.
    std::uint64_t DiffersFrom(const std::array<char, 64>& eboard) const noexcept {
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < 64; ++i)
            if (Squares[i] != kUnknown && eboard[i] != 0 && Squares[i] != eboard[i])
                bits |= std::uint64_t{1} << i;
        return bits;
    }

    // The FEN placement, ranks 8 to 1, with '?' for each unknown square.
    std::string Fen() const {
        std::string fen;
        for (std::size_t rank = 0; rank < 8; ++rank) {
            int empties = 0;
            for (std::size_t file = 0; file < 8; ++file) {
                const char c = Squares[rank * 8 + file];
                if (c == kEmpty) {
                    ++empties;
                    continue;
                }
                if (empties > 0)
                    fen += static_cast<char>('0' + empties);
                empties = 0;
                fen += c;
            }
            if (empties > 0)
                fen += static_cast<char>('0' + empties);
            if (rank < 7)
                fen += '/';
        }
        return fen;
    }

    friend bool operator==(const ScreenPlacement& a, const ScreenPlacement& b) noexcept {
        return a.Squares == b.Squares;
    }
    friend bool operator!=(const ScreenPlacement& a, const ScreenPlacement& b) noexcept {
        return !(a == b);
    }
};

} // namespace quorvel

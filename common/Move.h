// Move: a move of the e-board library's move text, parsed once where the text arrives. The
// library reports a move as "Pe2-e4": position 0 the piece letter, 1-2 the source, 3 '-' or
// 'x', 4-5 the destination, and after a promotion the piece made at 6, or at 7 after an '=' at
// 6 ("Pe7-e8=Q", "Pe7xd8N"). Positions 0 and 3 are not read. A text whose source or
// destination is not a1 to h8 holds no move.
//
// Pure values, noexcept; any thread.
#pragma once

#include "common/Square.h"

#include <cstring>
#include <optional>
#include <string_view>

namespace quorvel {

struct Move {
    Square From;
    Square To;
    char Promotion = 0; // the piece the text names after the destination: 'Q', 'R', 'B', 'N' or 0

    // The move of a library text; none for a null pointer or a text whose squares are not
    // a1 to h8 (a text of fewer than six characters included).
    static std::optional<Move> FromLibraryText(const char* text) noexcept {
        if (text == nullptr)
            return std::nullopt;
        const std::string_view t(text, std::strlen(text));
        if (t.size() < 6)
            return std::nullopt;
        const std::optional<Square> from = Square::FromName(t.substr(1, 2));
        const std::optional<Square> to = Square::FromName(t.substr(4, 2));
        if (!from || !to)
            return std::nullopt;
        const char at6 = t.size() > 6 ? t[6] : 0;
        const char named = at6 == '=' ? (t.size() > 7 ? t[7] : 0) : at6;
        return Move{*from, *to, PieceMade(named)};
    }

    // 'Q', 'R', 'B' or 'N' for that letter in either case; 0 for anything else.
    static constexpr char PieceMade(char letter) noexcept {
        switch (letter) {
        case 'Q':
        case 'q':
            return 'Q';
        case 'R':
        case 'r':
            return 'R';
        case 'B':
        case 'b':
            return 'B';
        case 'N':
        case 'n':
            return 'N';
        default:
            return 0;
        }
    }
};

} // namespace quorvel

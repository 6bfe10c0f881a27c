// The e-board's position as a value: the 64 squares the e-board reports, in Square's
// numbering, with the pieces' letters, the starting position, the position after a move, and
// whether a position is another with one of the user's moves made on it. Check and legality are
// the e-board library's to judge; this only places pieces.
//
// Pure values: no shared state, nothing kept between calls, never throws. Any thread may use
// them on its own values; the caller copies the e-board's report as one snapshot.
#pragma once

#include "common/Square.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvel {

// FEN piece letters: upper case white, lower case black.
namespace pieces {

constexpr bool IsPiece(char c) noexcept {
    return std::string_view("KQRBNPkqrbnp").find(c) != std::string_view::npos && c != 0;
}
constexpr bool IsWhite(char c) noexcept {
    return IsPiece(c) && c >= 'A' && c <= 'Z';
}
// A piece of the given colour.
constexpr bool IsOf(char c, bool white) noexcept {
    return IsPiece(c) && IsWhite(c) == white;
}
// The letter of the given colour: 'K' or 'k' for 'K'.
constexpr char Of(char upper, bool white) noexcept {
    return white ? upper : static_cast<char>(upper - 'A' + 'a');
}
constexpr char Upper(char piece) noexcept {
    return piece >= 'a' && piece <= 'z' ? static_cast<char>(piece - 'a' + 'A') : piece;
}

} // namespace pieces

// The e-board's placement, a8..h8, a7..h7, ..., h1 (indexed as Square numbers them);
// ' ' for an empty square, FEN letters for pieces (upper case white).
// A zero byte is a square the e-board has not reported; default-constructed, all are.
struct EboardPosition {
    static constexpr char kEmpty = ' ';

    std::array<char, 64> Squares{};

    // The first 64 characters of placement; squares it does not reach stay unreported.
    static EboardPosition FromPlacement(std::string_view placement) noexcept;

    // Copies any array of 64 values that convert to char (such as SharedState's squares).
    template <class Value> static EboardPosition FromSquares(const Value (&squares)[64]) {
        EboardPosition position;
        for (std::size_t i = 0; i < 64; ++i)
            position.Squares[i] = static_cast<char>(squares[i]);
        return position;
    }

    // The piece on the square; 0 for an invalid square.
    char At(Square square) const noexcept;
    // Every square reported and holding ' ' or one of the twelve piece letters.
    bool IsKnown() const noexcept;
};

// Whether `after` is `before` with one move of the user's made on it: the user's pieces
// alone arrive, only the user's pieces leave (and an opponent's piece taken en passant);
// no opponent's piece appears or changes (a promoted pawn repeated on the e-board as a
// queen is the opponent's move, not the user's).
bool UsersMoveMadeOn(const EboardPosition& before, const EboardPosition& after,
                     std::int32_t userSide) noexcept;

// The starting position.
EboardPosition StartingPosition() noexcept;

// The position once the move is made: the piece goes from source to destination; a king
// moving two files takes its rook along; a pawn moving aside onto an empty square takes the
// pawn it passed. A promotion leaves the pawn on the last rank.
EboardPosition AfterMove(const EboardPosition& position, Square source,
                         Square destination) noexcept;

} // namespace quorvel

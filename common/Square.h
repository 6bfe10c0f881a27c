// Square: one square of the board in the one numbering every road uses, the e-board
// placement's order (a8 = 0, b8 = 1, ..., h8 = 7, a7 = 8, ..., h1 = 63), with its file (0..7
// for a..h) and rank (1..8), its name ("e4") and where it lies on the screen for a side. A
// default Square is no square: built from numbers off the board or from text that names no
// square, nothing is found. Names are parsed here once; nothing else reads square text.
//
// The screen turn is written once, here: side 0 shows a8 at the top left (white at the
// bottom), any other side h1. Columns and rows count 0..7 from the top left.
//
// Pure values, constexpr and noexcept; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvel {

class Square {
  public:
    constexpr Square() noexcept = default;

    // File 0..7 for a..h, rank 1..8; no square off the board.
    static constexpr Square At(std::int32_t file, std::int32_t rank) noexcept {
        return file >= 0 && file <= 7 && rank >= 1 && rank <= 8 ? Square(file + 8 * (8 - rank))
                                                                : Square();
    }
    // 0..63 in the placement's order; no square for any other number.
    static constexpr Square FromIndex(std::int32_t index) noexcept {
        return index >= 0 && index < 64 ? Square(index) : Square();
    }
    // "e4": a file letter a..h (lower case) and a rank digit 1..8, nothing more or less.
    static constexpr std::optional<Square> FromName(std::string_view name) noexcept {
        if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8')
            return std::nullopt;
        return At(name[0] - 'a', name[1] - '0');
    }
    static constexpr std::optional<Square> FromName(std::u16string_view name) noexcept {
        if (name.size() != 2 || name[0] > 0x7F || name[1] > 0x7F)
            return std::nullopt;
        const char narrow[2] = {static_cast<char>(name[0]), static_cast<char>(name[1])};
        return FromName(std::string_view(narrow, 2));
    }

    constexpr bool IsValid() const noexcept { return Number >= 0; }
    // The placement index; -1 for no square.
    constexpr std::int32_t Index() const noexcept { return Number; }
    // 0..7 for a..h; -1 for no square.
    constexpr std::int32_t File() const noexcept { return IsValid() ? Number % 8 : -1; }
    // 1..8; 0 for no square.
    constexpr std::int32_t Rank() const noexcept { return IsValid() ? 8 - Number / 8 : 0; }
    // The square's bit in a placement-ordered set of squares; 0 for no square.
    constexpr std::uint64_t Bit() const noexcept {
        return IsValid() ? std::uint64_t{1} << Number : 0;
    }
    // "e4" and a terminating zero; "??" for no square.
    constexpr std::array<char, 3> Name() const noexcept {
        if (!IsValid())
            return {'?', '?', 0};
        return {static_cast<char>('a' + File()), static_cast<char>('0' + Rank()), 0};
    }

    friend constexpr bool operator==(Square a, Square b) noexcept { return a.Number == b.Number; }
    friend constexpr bool operator!=(Square a, Square b) noexcept { return a.Number != b.Number; }

  private:
    constexpr explicit Square(std::int32_t index) noexcept
        : Number(static_cast<std::int8_t>(index)) {}

    std::int8_t Number = -1;
};

// Two squares; for a highlight the order carries no meaning.
struct SquarePair {
    Square First;
    Square Second;
};

// The same two squares, in either order.
constexpr bool SamePair(const SquarePair& a, const SquarePair& b) noexcept {
    return (a.First == b.First && a.Second == b.Second) ||
           (a.First == b.Second && a.Second == b.First);
}

// A place on the screen board: column and row 0..7 from the top left; -1 for none.
struct ScreenCell {
    std::int32_t Column = -1;
    std::int32_t Row = -1;

    constexpr bool IsValid() const noexcept {
        return Column >= 0 && Column <= 7 && Row >= 0 && Row <= 7;
    }
    friend constexpr bool operator==(ScreenCell a, ScreenCell b) noexcept {
        return a.Column == b.Column && a.Row == b.Row;
    }
};

// Where the square lies on the screen for the side (0: a8 at the top left, any other: h1);
// no cell for no square.
constexpr ScreenCell OnScreen(Square square, std::int32_t side) noexcept {
    if (!square.IsValid())
        return ScreenCell{};
    return side == 0 ? ScreenCell{square.File(), 8 - square.Rank()}
                     : ScreenCell{7 - square.File(), square.Rank() - 1};
}

// The square the screen shows in column and row for the side; no square off the 8 x 8 cells.
constexpr Square FromScreen(std::int32_t column, std::int32_t row, std::int32_t side) noexcept {
    if (column < 0 || column > 7 || row < 0 || row > 7)
        return Square();
    return side == 0 ? Square::At(column, 8 - row) : Square::At(7 - column, row + 1);
}

} // namespace quorvel

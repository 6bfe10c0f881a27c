/*
 * Turns the candidate squares of a pass into names, a move text and board bits. InferMove and
 * LitSquaresOf both rely on RulesSourceOf, so the text and the marked source agree. Screen
 * positions become board squares according to the side.
 */
#include "recognition/BoardAnalysis.h"

#include <string>

namespace quorvel {

std::u16string GetSquareName(std::int32_t column, std::int32_t row, std::int32_t side) {
    // Column 4, row 4 is e4 for side 0; for another side e4 is at column 3, row 3.
    const std::int32_t file = side == 0 ? column : 7 - column;
    const std::int32_t rank = side == 0 ? 8 - row : row + 1;
    std::u16string name(1, static_cast<char16_t>(u'a' + file));
    // Decimal like "%d", so a rank outside 1..8 still reads as a number.
    const std::string digits = std::to_string(rank);
    name.append(digits.begin(), digits.end());
    return name;
}

std::u16string InferMove(const CandidateList& candidates) {
    if (candidates.Count != 2)
        return u"-";
    const std::int32_t sourceAt = RulesSourceOf(candidates);
    const ColorSquare& source = candidates.Squares[static_cast<std::size_t>(sourceAt)];
    const ColorSquare& destination = candidates.Squares[static_cast<std::size_t>(1 - sourceAt)];
    // Equal counts give "B:".
    std::u16string text = destination.BrightCount > destination.DarkCount ? u"W:" : u"B:";
    text += source.SquareName;
    text += destination.SquareName;
    return text;
}

// Reads both entries whatever Count says, so callers check for two first. Totals of 5 and 21 give
// 0; 5 and 5 give 1.
std::int32_t RulesSourceOf(const CandidateList& candidates) noexcept {
    const ColorSquare& first = candidates.Squares[0];
    const ColorSquare& second = candidates.Squares[1];
    return first.BrightCount + first.DarkCount < second.BrightCount + second.DarkCount ? 0 : 1;
}

std::int32_t SquareIndexOf(std::int32_t column, std::int32_t row, std::int32_t side) noexcept {
    const std::int32_t file = side == 0 ? column : 7 - column;
    const std::int32_t rank = side == 0 ? 8 - row : row + 1;
    return PlacementIndex(file, rank);
}

ScreenSquares LitSquaresOf(const CandidateList& candidates, std::int32_t side) noexcept {
    ScreenSquares squares;
    const auto indexOf = [side](const ColorSquare& c) {
        return SquareIndexOf(c.Column, c.Row, side);
    };
    for (std::int32_t i = 0; i < candidates.Count && i < 64; ++i)
        squares.Lit |= ScreenSquares::Bit(indexOf(candidates.Squares[static_cast<std::size_t>(i)]));
    // With any other count RulesSource keeps its initial value.
    if (candidates.Count == 2)
        squares.RulesSource =
            indexOf(candidates.Squares[static_cast<std::size_t>(RulesSourceOf(candidates))]);
    return squares;
}

} // namespace quorvel

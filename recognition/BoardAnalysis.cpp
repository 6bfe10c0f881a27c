#include "recognition/BoardAnalysis.h"

#include <string>

namespace quorvel {

std::u16string GetSquareName(std::int32_t column, std::int32_t row, std::int32_t side) {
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
    const ColorSquare& first = candidates.Squares[0];
    const ColorSquare& second = candidates.Squares[1];
    // The piece that moved sits on the destination, which shows more near-white and
    // near-black pixels than the square it left; a tie goes to the first in scan order.
    const bool secondIsDestination =
        first.BrightCount + first.DarkCount < second.BrightCount + second.DarkCount;
    const ColorSquare& destination = secondIsDestination ? second : first;
    const ColorSquare& source = secondIsDestination ? first : second;
    std::u16string text = destination.BrightCount > destination.DarkCount ? u"W:" : u"B:";
    text += source.SquareName;
    text += destination.SquareName;
    return text;
}

} // namespace quorvel

/*
 * Turns one pass's candidate squares into move text, a set of lit board squares, or an ordered
 * pair. The text and the marked source both come from RulesSourceOf, so they agree on which square
 * the piece left.
 */
#include "recognition/BoardAnalysis.h"

#include <string>

namespace quorvel {

std::u16string InferMove(const CandidateList& candidates) {
    if (candidates.Count != 2)
        return u"-";
    const std::int32_t sourceAt = RulesSourceOf(candidates);
    const ColorSquare& source = candidates.Squares[static_cast<std::size_t>(sourceAt)];
    const ColorSquare& destination = candidates.Squares[static_cast<std::size_t>(1 - sourceAt)];
    // The piece's colour is read off the destination: 40 bright and 12 dark samples give "W:",
    // while equal counts fall to "B:".
    std::u16string text = destination.BrightCount > destination.DarkCount ? u"W:" : u"B:";
    text += source.SquareName;
    text += destination.SquareName;
    return text;
}

std::int32_t RulesSourceOf(const CandidateList& candidates) noexcept {
    const ColorSquare& first = candidates.Squares[0];
    const ColorSquare& second = candidates.Squares[1];
    // Totals of 5 and 52 return 0, the emptier square. Both entries are read whatever Count is, so
    // callers check for two first.
    return first.BrightCount + first.DarkCount < second.BrightCount + second.DarkCount ? 0 : 1;
}

ScreenSquares LitSquaresOf(const CandidateList& candidates, std::int32_t side) noexcept {
    ScreenSquares squares;
    const auto squareOf = [side](const ColorSquare& c) {
        return FromScreen(c.Column, c.Row, side);
    };
    for (std::int32_t i = 0; i < candidates.Count && i < 64; ++i)
        squares.Lit |= squareOf(candidates.Squares[static_cast<std::size_t>(i)]).Bit();
    // With any other count RulesSource keeps its default.
    if (candidates.Count == 2)
        squares.RulesSource =
            squareOf(candidates.Squares[static_cast<std::size_t>(RulesSourceOf(candidates))])
                .Index();
    return squares;
}

std::optional<SquarePair> HighlightedSquares(const CandidateList& candidates,
                                             std::int32_t side) noexcept {
    if (candidates.Count != 2)
        return std::nullopt;
    const ColorSquare& a = candidates.Squares[0];
    const ColorSquare& b = candidates.Squares[1];
    const SquarePair pair{FromScreen(a.Column, a.Row, side), FromScreen(b.Column, b.Row, side)};
    // Scan order is kept here; no source is chosen.
    if (!pair.First.IsValid() || !pair.Second.IsValid() || pair.First == pair.Second)
        return std::nullopt;
    return pair;
}

} // namespace quorvel

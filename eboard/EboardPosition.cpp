/*
 * Builds and compares 64-square placements by plain array work, without judging whether a move is
 * legal. A placement is filled from text, a move is applied to a copy of it, and two placements
 * are told apart by walking their squares in step. A zero byte marks an unreported square
 * throughout and is kept distinct from the space of an empty one.
 */
#include "eboard/EboardPosition.h"

#include <cstdlib>

namespace quorvel {

namespace {

constexpr char kEmpty = EboardPosition::kEmpty;

} // namespace

EboardPosition EboardPosition::FromPlacement(std::string_view placement) noexcept {
    EboardPosition position;
    for (std::size_t i = 0; i < 64 && i < placement.size(); ++i)
        position.Squares[i] = placement[i];
    return position;
}

char EboardPosition::At(Square square) const noexcept {
    if (!square.IsValid())
        return 0;
    return Squares[static_cast<std::size_t>(square.Index())];
}

bool EboardPosition::IsKnown() const noexcept {
    for (const char c : Squares)
        if (c != kEmpty && !pieces::IsPiece(c))
            return false;
    return true;
}

bool UsersMoveMadeOn(const EboardPosition& before, const EboardPosition& after,
                     std::int32_t userSide) noexcept {
    if (userSide != 0 && userSide != 1)
        return false;
    const bool userWhite = userSide == 0;
    bool left = false;
    bool arrived = false;
    for (std::size_t i = 0; i < 64; ++i) {
        const char was = before.Squares[i];
        const char is = after.Squares[i];
        if (was == is)
            continue;
        // A square unreported on one side only proves nothing, so the answer is no; one unreported
        // on both sides was already passed over as unchanged.
        if (was == 0 || is == 0)
            return false;
        // For White's e2 to e4, e4 turns from ' ' to 'P' and sets arrived, while e2 turns from 'P'
        // to ' ' and sets left. Only the new content is tested here, so a capture counts as an
        // arrival too. An opponent's piece that vanishes is tolerated but does not set left.
        if (pieces::IsOf(is, userWhite))
            arrived = true;
        else if (is == kEmpty)
            left = left || pieces::IsOf(was, userWhite);
        else
            return false;
    }
    return left && arrived;
}

EboardPosition StartingPosition() noexcept {
    return EboardPosition::FromPlacement("rnbqkbnr"
                                         "pppppppp"
                                         "                                "
                                         "PPPPPPPP"
                                         "RNBQKBNR");
}

EboardPosition AfterMove(const EboardPosition& position, Square source,
                         Square destination) noexcept {
    EboardPosition after = position;
    if (!source.IsValid() || !destination.IsValid() || source == destination)
        return after;
    const auto at = [&after](Square square) -> char& {
        return after.Squares[static_cast<std::size_t>(square.Index())];
    };
    const char piece = position.At(source);
    const std::int32_t df = destination.File() - source.File();
    // The passed pawn stands on the destination's file and the source's rank: for e5 to d6 with d6
    // empty, d5 is cleared.
    if (pieces::Upper(piece) == 'P' && df != 0 && position.At(destination) == kEmpty)
        at(Square::At(destination.File(), source.Rank())) = kEmpty;
    if (pieces::Upper(piece) == 'K' && std::abs(df) == 2 && source.Rank() == destination.Rank()) {
        const Square rook = Square::At(df > 0 ? 7 : 0, source.Rank());
        at(Square::At(df > 0 ? 5 : 3, source.Rank())) = position.At(rook);
        at(rook) = kEmpty;
    }
    // Clearing the source last is right only because equal squares returned early; otherwise the
    // piece would be erased.
    at(destination) = piece;
    at(source) = kEmpty;
    return after;
}

} // namespace quorvel

#include "eboard/FirstFrame.h"

#include "state/SharedState.h"

namespace quorvel {

namespace {

bool SamePair(const SquarePair& a, const SquarePair& b) noexcept {
    return (a.First == b.First && a.Second == b.Second) ||
           (a.First == b.Second && a.Second == b.First);
}

std::optional<SquarePair> UsersLastMove(UserMove move) noexcept {
    if (move.Count == 0 || move.Source < 0 || move.Source > 63 || move.Destination < 0 ||
        move.Destination > 63)
        return std::nullopt;
    const auto at = [](std::int32_t index) { return SquareCoord{index % 8, 8 - index / 8}; };
    return SquarePair{at(move.Source), at(move.Destination)};
}

// The squares as the screen shows them once the piece has landed: its source empty, the
// pair's other square holding it.
ScreenSquares Landed(const ScreenSquares& lit, const MoveReading& reading) noexcept {
    ScreenSquares landed = lit;
    const std::int32_t source = PlacementIndex(reading.Source.File, reading.Source.Rank);
    landed.Occupied &= ~ScreenSquares::Bit(source);
    landed.Occupied |= lit.Lit & ~ScreenSquares::Bit(source);
    return landed;
}

} // namespace

FirstFrameJudgement JudgeFirstFrame(const ScreenSquares& lit, std::int32_t userSide,
                                    const EboardPosition& position, const KnownMoves& known,
                                    const DispatchMemory& memory) noexcept {
    FirstFrameJudgement out;
    if (userSide != 0 && userSide != 1)
        return out;
    const std::optional<SquarePair> pair = HighlightedSquares(lit);
    if (!pair)
        return out;
    if (memory.HandedOver && SamePair(*pair, *memory.HandedOver))
        return out;
    for (const SquarePair& earlier : memory.GamePairs)
        if (SamePair(*pair, earlier))
            return out;
    const MoveReading reading = ReadOpponentMove(*pair, userSide, position, known);
    if (reading.Verdict != MoveVerdict::OpponentMove)
        return out;
    // The user's piece on the destination could have taken on the source: the screen may
    // be ahead of the e-board with the user's capture.
    if (ReadOpponentMove(*pair, 1 - userSide, position).Verdict == MoveVerdict::OpponentMove)
        return out;
    out.AtOnce = true;
    out.Reading = reading;
    return out;
}

DispatchResult DispatchFirstFrame(const std::u16string& rulesText, const ScreenSquares& squares,
                                  std::u16string& analysisText, DispatchMemory& memory) noexcept {
    try {
        const std::int32_t side = SharedState.PlayerSide;
        EboardPosition position;
        position.Squares = SharedState.BoardSquares.Snapshot();
        if (!SharedState.BoardReady || !position.IsKnown())
            return DispatchResult{};
        KnownMoves known;
        known.UsersLast = UsersLastMove(UserMove::Unpack(SharedState.LastUserMove));
        const FirstFrameJudgement judgement =
            JudgeFirstFrame(squares, side, position, known, memory);
        if (!judgement.AtOnce)
            return DispatchResult{};
        // The ordinary dispatch decides the rest (the board away, a new game, the move
        // already handed over) as it will for the landed picture.
        return DispatchSettledMove(rulesText, Landed(squares, judgement.Reading), analysisText,
                                   memory);
    } catch (...) {
        // Nothing may unwind into the dialog's message handler.
    }
    return DispatchResult{};
}

} // namespace quorvel

#include "eboard/FirstFrame.h"

#include "eboard/LitReading.h"
#include "state/SharedState.h"

#include <array>
#include <cstddef>

namespace quorvel {

namespace {

// As many lit squares as the ordinary reading chooses among.
constexpr std::int32_t kMostLitAtOnce = 8;

// The squares as the screen shows them once the piece has landed: its source empty, the
// pair's other square holding it.
ScreenSquares Landed(const ScreenSquares& lit, const MoveReading& reading) noexcept {
    ScreenSquares landed = lit;
    const std::int32_t source = reading.Source.Index();
    landed.Occupied &= ~ScreenSquares::Bit(source);
    landed.Occupied |= lit.Lit & ~ScreenSquares::Bit(source);
    return landed;
}

// Whether the moves that crossed leave the opponent to move on the e-board: since the last
// hand-over of this game the user's move has been reported, or the e-board's position is
// the handed-over move repeated with one move of the user's made on it. Not known where the
// screen has run ahead of the e-board in this game (the user plays there: a report may be
// of a move made before the hand-over), nor with "Analyze Mode" (the user moves both
// sides); before any hand-over, known only for the user playing black from the start.
bool OpponentToMove(const DispatchMemory& memory, const EboardPosition& position,
                    std::int32_t userSide) noexcept {
    if (SharedState.Analyze != 0 || (userSide != 0 && userSide != 1) || memory.ScreenAhead)
        return false;
    if (memory.HandedOver && !memory.HandedOver->FromLastGame &&
        memory.Game == SharedState.GameNumber)
        return UsersMoveReportedSince(memory, position, userSide);
    if (UserMove::Unpack(SharedState.LastUserMove).Count != 0)
        return true;
    return userSide == 1 && position.Squares == StartingPosition().Squares;
}

} // namespace

FirstFrameJudgement JudgeFirstFrame(const ScreenSquares& lit, std::int32_t userSide,
                                    const EboardPosition& position, const KnownMoves& known,
                                    const DispatchMemory& memory, bool opponentToMove) noexcept {
    FirstFrameJudgement out;
    if (userSide != 0 && userSide != 1)
        return out;
    const std::int32_t litCount = lit.LitCount();
    if (litCount < 2 || litCount > kMostLitAtOnce)
        return out;
    std::array<Square, kMostLitAtOnce> squares{};
    std::size_t n = 0;
    for (std::int32_t i = 0; i < 64; ++i)
        if (lit.IsLit(i))
            squares[n++] = Square::FromIndex(i);

    // Every pair the opponent's move could rest on: two lit squares are that pair; among
    // more, a move whose landed picture the ordinary reading would choose (the rest a check
    // glow, a selected piece, a premove).
    std::optional<SquarePair> pair;
    MoveReading reading;
    bool usersReading = false;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const SquarePair candidate{squares[i], squares[j]};
            // The user's piece on one square could have gone to the other: the screen may be
            // ahead of the e-board with the user's move.
            if (ReadOpponentMove(candidate, 1 - userSide, position).Verdict ==
                MoveVerdict::OpponentMove)
                usersReading = true;
            const MoveReading r = ReadOpponentMove(candidate, userSide, position, known);
            if (r.Verdict != MoveVerdict::OpponentMove)
                continue;
            if (litCount > 2) {
                const LitReading landed = ReadLitSquares(Landed(lit, r), userSide, position, known);
                if (landed.Reading.Verdict != MoveVerdict::OpponentMove ||
                    landed.Reading.Source != r.Source ||
                    landed.Reading.Destination != r.Destination)
                    continue;
            }
            if (pair && (reading.Source != r.Source || reading.Destination != r.Destination))
                return out; // two moves fit: the landed picture chooses
            pair = candidate;
            reading = r;
        }
    if (!pair)
        return out;
    // With the user to move, or nobody knowing, the user's reading is a second one.
    if (usersReading && !opponentToMove)
        return out;
    if (memory.HandedOver && SamePair(*pair, memory.HandedOver->Shown))
        return out;
    for (const SquarePair& earlier : memory.GamePairs)
        if (SamePair(*pair, earlier))
            return out;
    out.AtOnce = true;
    out.Reading = reading;
    return out;
}

DispatchResult DispatchFirstFrame(const ScreenReading& reading, std::u16string& analysisText,
                                  DispatchMemory& memory) noexcept {
    const ScreenSquares& squares = reading.Squares;
    try {
        const std::int32_t side = SharedState.PlayerSide;
        EboardPosition position;
        position.Squares = SharedState.BoardSquares.Snapshot();
        if (!SharedState.BoardReady || !position.IsKnown())
            return DispatchResult{};
        KnownMoves known;
        known.UsersLast = UserMove::Unpack(SharedState.LastUserMove).Pair();
        const FirstFrameJudgement judgement = JudgeFirstFrame(
            squares, side, position, known, memory, OpponentToMove(memory, position, side));
        if (!judgement.AtOnce)
            return DispatchResult{};
        // The ordinary dispatch decides the rest (the board away, a new game, the move
        // already handed over) as it will for the landed picture.
        return DispatchSettledMove(ScreenReading{Landed(squares, judgement.Reading), reading.Text},
                                   analysisText, memory);
    } catch (...) {
        // Nothing may unwind into the dialog's message handler.
    }
    return DispatchResult{};
}

} // namespace quorvel

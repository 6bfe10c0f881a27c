#include "eboard/PlacementDispatch.h"

#include "common/Text.h"
#include "eboard/EboardPosition.h"

#include <chrono>
#include <string_view>

namespace quorvel {

std::int64_t SteadyNowMs() noexcept {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void NotePosition(PlacementMemory& memory, const EboardPosition& position) noexcept {
    if (!position.IsKnown() || position.Squares == memory.Current.Squares)
        return;
    memory.Earlier.Plies[1] = memory.Earlier.Plies[0];
    memory.Earlier.Plies[0] = memory.Current;
    memory.Current = position;
    memory.ScreenReachedCurrent = false;
}

namespace {

// The reading of the screen against the e-board, with an earlier position the screen has
// not left yet taken as no takeback.
PlacementReading Read(const ScreenSquares& squares, std::int32_t side,
                      const EboardPosition& position, PlacementMemory& memory) noexcept {
    NotePosition(memory, position);
    PlacementReading reading =
        ReadPlacementAgainst(squares.Placement, side, position, memory.Earlier);
    if (reading.Verdict == PlacementVerdict::Agrees)
        memory.ScreenReachedCurrent = true;
    if (memory.ScreenReachedCurrent)
        return reading;
    // The starting position is an earlier one too while the user's first moves are on
    // their way to the screen.
    bool earlierShown = reading.Verdict == PlacementVerdict::TakeBack;
    if (reading.Verdict == PlacementVerdict::NewGame)
        for (const EboardPosition& earlier : memory.Earlier.Plies)
            earlierShown = earlierShown || (earlier.IsKnown() &&
                                            squares.Placement.DiffersFrom(earlier.Squares) == 0);
    if (earlierShown)
        reading = PlacementReading{};
    return reading;
}

std::u16string StatusOf(const ScreenSquares& squares, std::int32_t side,
                        const EboardPosition& position, PlacementMemory& memory,
                        std::int64_t nowMs) {
    const PlacementReading reading = Read(squares, side, position, memory);
    const bool unexplained = reading.Verdict == PlacementVerdict::Differs ||
                             reading.Verdict == PlacementVerdict::TakeBack ||
                             reading.Verdict == PlacementVerdict::NewGame;
    if (!unexplained) {
        memory.DifferSince = -1;
        // Agreeing, or a move read from the pieces: nothing held any more.
        if (reading.Verdict != PlacementVerdict::NotRead)
            memory.DiffersSaid = false;
        return std::u16string();
    }
    if (memory.DifferSince < 0)
        memory.DifferSince = nowMs;
    if (nowMs - memory.DifferSince < kBoardsDifferMs)
        return std::u16string();
    switch (reading.Verdict) {
    case PlacementVerdict::Differs:
        memory.DiffersSaid = true;
        return u"E-board differs at " +
               Widen(std::string_view(DifferingSquaresText(reading.Differing, 2).data())) +
               u": set up as on screen.";
    case PlacementVerdict::TakeBack:
        return reading.PliesBack == 1 ? u"Move taken back on screen: nothing sent."
                                      : u"Two moves taken back on screen: nothing sent.";
    default:
        return u"New game on screen: nothing sent.";
    }
}

} // namespace

void NoteHandedOver(PlacementMemory& memory, const EboardPosition& position,
                    const MoveReading& move) noexcept {
    memory.HandedOver = true;
    memory.HandedOverOn = position;
    memory.From = move.Source;
    memory.To = move.Destination;
}

namespace {

// Whether `move` is the one handed over last, still shown: read on the position it was
// handed over on, or on that position with the user's move made on it since (the site
// showed the user's move and its reply before the e-board reported the user's move).
bool HandedOverAlready(const PlacementMemory& memory, const EboardPosition& position,
                       std::int32_t side, const MoveReading& move) noexcept {
    if (!memory.HandedOver || memory.From != move.Source || memory.To != move.Destination)
        return false;
    return memory.HandedOverOn.Squares == position.Squares ||
           UsersMoveMadeOn(memory.HandedOverOn, position, side);
}

} // namespace

PlacementStep StepByPlacement(const ScreenSquares& squares, std::int32_t side,
                              const EboardPosition& position, PlacementMemory& memory,
                              std::int64_t nowMs) noexcept {
    PlacementStep step;
    const PlacementReading reading = Read(squares, side, position, memory);
    switch (reading.Verdict) {
    case PlacementVerdict::OpponentMove: {
        step.Move = reading.Move;
        if (HandedOverAlready(memory, position, side, reading.Move)) {
            step.Kind = PlacementStepKind::Seen;
            return step;
        }
        if (squares.Placement != memory.Showing) {
            memory.Showing = squares.Placement;
            memory.ShowingSince = nowMs;
        }
        const bool stands = nowMs - memory.ShowingSince >= kPlacementStandsMs;
        // Two lit squares that read as the same move confirm it at once; as another move of
        // the opponent's, the screen is not one picture of one move (or a piece is still
        // sliding): nothing crosses.
        if (const std::optional<SquarePair> lit = HighlightedSquares(squares)) {
            const MoveReading shown = ReadOpponentMove(*lit, side, position);
            if (shown.Verdict == MoveVerdict::OpponentMove) {
                const bool same = shown.Source == reading.Move.Source &&
                                  shown.Destination == reading.Move.Destination;
                step.Kind = same     ? PlacementStepKind::HandOver
                            : stands ? PlacementStepKind::Disagrees
                                     : PlacementStepKind::Wait;
                step.Lit = shown;
                return step;
            }
        }
        step.Kind = stands ? PlacementStepKind::HandOver : PlacementStepKind::Wait;
        return step;
    }
    case PlacementVerdict::TakeBack:
        step.Kind = PlacementStepKind::TakeBack;
        step.PliesBack = reading.PliesBack;
        return step;
    case PlacementVerdict::NewGame:
        step.Kind = PlacementStepKind::NewGame;
        return step;
    case PlacementVerdict::Differs:
        if (memory.DiffersSaid)
            step.Kind = PlacementStepKind::Hold;
        return step;
    default:
        return step;
    }
}

std::u16string PlacementStatus(const ScreenSquares& squares, std::int32_t side,
                               const EboardPosition& position, PlacementMemory& memory,
                               std::int64_t nowMs) noexcept {
    try {
        return StatusOf(squares, side, position, memory, nowMs);
    } catch (...) {
        // Out of memory for the text: nothing said this tick.
        return std::u16string();
    }
}

} // namespace quorvel

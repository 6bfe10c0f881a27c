#include "eboard/OpponentDispatch.h"

#include "board/BoardWatch.h"
#include "common/Text.h"
#include "eboard/EboardCalls.h"
#include "eboard/LitReading.h"
#include "eboard/PlacementDispatch.h"
#include "eboard/SanMove.h"
#include "state/SharedState.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <thread>

namespace quorvel {

namespace {

void Pause10() {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

bool HasDirection(MoveVerdict verdict) {
    return verdict == MoveVerdict::OpponentMove || verdict == MoveVerdict::UsersOwnMove ||
           verdict == MoveVerdict::OpponentMoveSeen;
}

// The pair a result text names ("W:e2e4": e2 and e4); none for any other text.
std::optional<SquarePair> PairNamedBy(std::u16string_view text) {
    if (text.size() != 6 || (text[0] != u'W' && text[0] != u'B') || text[1] != u':')
        return std::nullopt;
    const std::optional<Square> first = Square::FromName(text.substr(2, 2));
    const std::optional<Square> second = Square::FromName(text.substr(4, 2));
    if (!first || !second)
        return std::nullopt;
    return SquarePair{*first, *second};
}

// The box beside "Move Analysis" holds what the dispatch gave it, or the pair its text names
// takes the accepted pair's place: the text was emptied or typed meanwhile.
void TakeInTheBox(const std::u16string& analysisText, DispatchMemory& memory) {
    if (analysisText == memory.Accepted.Text)
        return;
    memory.Accepted = AcceptedResult{PairNamedBy(analysisText), analysisText};
}

// A result accepted: shown on `pair`, it is no longer new; the box shows `text`.
void Accept(const SquarePair& pair, std::u16string text, std::u16string& analysisText,
            DispatchMemory& memory) {
    analysisText = std::move(text);
    memory.Accepted = AcceptedResult{pair, analysisText};
}

// The marker test for a result accepted without a position: the move's colour as the
// recogniser read it is the opponent's.
bool MarkedAsOpponents(const std::u16string& result, std::int32_t side) {
    return (result.find(u"W:") != std::u16string::npos && side == 1) ||
           (result.find(u"B:") != std::u16string::npos && side == 0);
}

// A new game started since the last step: nothing of the last game may hold back or repeat
// a move of this one. The text box is emptied; the last hand-over is kept only while its
// squares stay lit, and its text with it.
void ForgetLastGame(const ScreenSquares& squares, std::u16string& analysisText,
                    DispatchMemory& memory) {
    const std::uint32_t game = SharedState.GameNumber;
    if (game != memory.Game) {
        DispatchMemory fresh;
        fresh.Game = game;
        if (memory.HandedOver) {
            fresh.HandedOver = HandOverMemory{};
            fresh.HandedOver->Shown = memory.HandedOver->Shown;
            fresh.HandedOver->FromLastGame = true;
        }
        memory = fresh;
        analysisText.clear();
    }
    if (memory.HandedOver && memory.HandedOver->FromLastGame) {
        const SquarePair& last = memory.HandedOver->Shown;
        if (!squares.IsLit(last.First.Index()) || !squares.IsLit(last.Second.Index())) {
            // Gone from the screen: its text, taken in again while it stayed, goes too.
            memory.HandedOver.reset();
            analysisText.clear();
        }
    }
}

// Hands the reading's move over to the library (its calls queued on the library's thread)
// and remembers it; `pair` is the squares the screen showed it on.
void HandOver(DispatchResult& result, const SquarePair& pair, std::int32_t side,
              const EboardPosition& position, const UserMove& userMove, DispatchMemory& memory) {
    const DgtUseSanFn useSan = SharedState._DGTDLL_UseSAN;
    const DgtPlayMoveFn play =
        side == 0 ? SharedState._DGTDLL_PlayBlackMove : SharedState._DGTDLL_PlayWhiteMove;
    // The clock entry point stands for the library as a whole; a library without the
    // three calls of a hand-over gets none of them.
    if (SharedState._DGTDLL_DisplayClockMessage == nullptr || useSan == nullptr ||
        play == nullptr) {
        result.Outcome = DispatchOutcome::Dropped;
        return;
    }
    MakeSanMove(result.MoveText, result.Reading.Piece, result.Reading.DestinationName[0],
                result.Reading.DestinationName[1]);
    // On the library's thread, in one piece: a second hand-over queued behind this one
    // never starts between its two UseSAN calls.
    std::array<char, 4> text;
    std::copy(std::begin(result.MoveText), std::end(result.MoveText), text.begin());
    CallEboard([useSan, play, text] {
        useSan(1);
        Pause10();
        play(text.data());
        Pause10();
        useSan(0);
        Pause10();
    });
    // The user's move before this one not on the e-board yet: the screen ran ahead.
    const bool answersAReportedMove =
        memory.HandedOver && !memory.HandedOver->FromLastGame
            ? UsersMoveReportedSince(memory, position, side)
            : userMove.Count != 0 ||
                  (side == 1 && position.Squares == StartingPosition().Squares) ||
                  UsersMoveMadeOn(StartingPosition(), position, side);
    memory.ScreenAhead = memory.ScreenAhead || !answersAReportedMove;
    HandOverMemory handedOver;
    handedOver.Shown = pair;
    handedOver.Move = SquarePair{result.Reading.Source, result.Reading.Destination};
    handedOver.Position = position;
    handedOver.UserMoves = userMove.Count;
    memory.HandedOver = handedOver;
    NoteHandedOver(memory.Placement, position, result.Reading);
    result.Outcome = DispatchOutcome::HandedOver;
    // The user repeats it and moves next: the worker may look less often meanwhile.
    SharedState.Turn = kTurnUser;
    if (memory.GamePairs.size() >= DispatchMemory::kGamePairsKept)
        memory.GamePairs.erase(memory.GamePairs.begin());
    memory.GamePairs.push_back(pair);
}

} // namespace

std::u16string DisagreementText(const MoveReading& reading) {
    return u"E-board and screen differ (" + Widen(std::string_view(reading.SourceName.data())) +
           u" " + Widen(std::string_view(reading.DestinationName.data())) + u"): not sent.";
}

std::u16string DisagreementText(const DispatchResult& result) {
    if (!result.PiecesDisagree)
        return DisagreementText(result.Reading);
    const auto move = [](const MoveReading& m) {
        return Widen(std::string_view(m.SourceName.data())) +
               Widen(std::string_view(m.DestinationName.data()));
    };
    return u"Pieces show " + move(result.Reading) + u", lit squares " + move(result.Other) +
           u": nothing sent.";
}

std::u16string AmbiguityText(const DispatchResult& result) {
    const auto move = [](const MoveReading& m) {
        return Widen(std::string_view(m.SourceName.data())) +
               Widen(std::string_view(m.DestinationName.data()));
    };
    return u"Two moves fit (" + move(result.Reading) + u", " + move(result.Other) +
           u"): nothing sent.";
}

DispatchResult DispatchOpponentMove(const std::vector<ScreenReading>& history,
                                    std::u16string& analysisText, DispatchMemory& memory,
                                    std::int64_t nowMs) noexcept {
    if (history.size() != 2 || !Settles(history[0], history[1]))
        return DispatchResult{};
    return DispatchSettledMove(history[1], analysisText, memory, nowMs);
}

bool UsersMoveReportedSince(const DispatchMemory& memory, const EboardPosition& position,
                            std::int32_t userSide) noexcept {
    if (!memory.HandedOver)
        return false;
    const HandOverMemory& last = *memory.HandedOver;
    return UserMove::Unpack(SharedState.LastUserMove).Count != last.UserMoves ||
           UsersMoveMadeOn(AfterMove(last.Position, last.Move.First, last.Move.Second), position,
                           userSide);
}

DispatchResult DispatchSettledMove(const ScreenReading& reading, std::u16string& analysisText,
                                   DispatchMemory& memory, std::int64_t nowMs) noexcept {
    DispatchResult result;
    const ScreenSquares& squares = reading.Squares;
    try {
        // While the board is away the screen shows something else: nothing it shows is a
        // move, and nothing of it is remembered, so the move already handed over is still
        // known as such once the board shows again.
        if (BoardAway())
            return result;
        ForgetLastGame(squares, analysisText, memory);
        const std::int32_t side = SharedState.PlayerSide;
        EboardPosition position;
        position.Squares = SharedState.BoardSquares.Snapshot();
        const bool ready = SharedState.BoardReady && position.IsKnown();
        const UserMove userMove = UserMove::Unpack(SharedState.LastUserMove);
        HandOverMemory* const last = memory.HandedOver ? &*memory.HandedOver : nullptr;
        if (last != nullptr && !last->UserMovedSince)
            last->UserMovedSince =
                userMove.Count != last->UserMoves ||
                (ready && position.Squares != last->Position.Squares &&
                 position.Squares !=
                     AfterMove(last->Position, last->Move.First, last->Move.Second).Squares);
        // The user's move, come only as a position: the opponent's reply may come any time.
        if (last != nullptr && last->UserMovedSince)
            SharedState.Turn = kTurnOpponent;
        KnownMoves known;
        known.UsersLast = userMove.Pair();
        if (last != nullptr && (!last->UserMovedSince || !last->OtherPairShown))
            known.HandedOver = last->Shown;

        // The pieces first: the move they show crosses whether or not it is lit.
        if (ready && (side == 0 || side == 1)) {
            const PlacementStep step =
                StepByPlacement(squares, side, position, memory.Placement, nowMs);
            result.Reading = step.Move;
            switch (step.Kind) {
            case PlacementStepKind::HandOver: {
                const SquarePair moved{step.Move.Source, step.Move.Destination};
                Accept(moved, step.Move.Text16(), analysisText, memory);
                HandOver(result, moved, side, position, userMove, memory);
                return result;
            }
            case PlacementStepKind::Seen:
                result.Outcome = DispatchOutcome::Seen;
                return result;
            case PlacementStepKind::Disagrees:
                result.Outcome = DispatchOutcome::Disagrees;
                result.Other = step.Lit;
                result.PiecesDisagree = true;
                return result;
            case PlacementStepKind::None:
                result.Reading = MoveReading{};
                break;
            case PlacementStepKind::Wait:
                result.Reading = MoveReading{};
                return result;
            default:
                // A takeback, a new game, or boards said to differ: nothing crosses.
                return result;
            }
        }

        // The pair the screen shows as its last move, and the text it is known by: the rules'
        // two lit squares are that pair, under the rules' text; among more (or squares lit
        // by their border alone), the position chooses.
        std::u16string newest = reading.Text;
        std::optional<SquarePair> shown;
        const std::int32_t litCount = squares.LitCount();
        if (litCount == 2 && squares.RulesSource >= 0) {
            shown = HighlightedSquares(squares);
        } else if (litCount >= 2) {
            if ((side != 0 && side != 1) || !ready)
                return result;
            const LitReading choice = ReadLitSquares(squares, side, position, known);
            if (choice.Reading.Verdict == MoveVerdict::Ambiguous) {
                result.Outcome = DispatchOutcome::Ambiguous;
                result.Reading = choice.Reading;
                result.Other = choice.Other;
                return result;
            }
            if (!HasDirection(choice.Reading.Verdict))
                return result;
            shown = choice.Shown;
            newest = choice.Reading.Text16();
        }

        const bool handedOverPair = shown && last != nullptr && SamePair(*shown, last->Shown);
        if (shown && last != nullptr && !handedOverPair)
            last->OtherPairShown = true;
        // The handed-over pair once more after another pair: a new event on the screen,
        // though the box may still hold the text.
        const bool shownAgain = handedOverPair && last->OtherPairShown;
        // New (another pair than the one accepted last), a move.
        TakeInTheBox(analysisText, memory);
        const bool acceptedPair =
            shown && memory.Accepted.Pair && SamePair(*shown, *memory.Accepted.Pair);
        if (newest == u"-" || (side != 0 && side != 1))
            return result;
        if (acceptedPair && !shownAgain) {
            // Not new: nothing is read or handed over. The box follows the screen's text of
            // that pair (the end of an animation turns the reading round).
            if (newest != analysisText) {
                Accept(*shown, newest, analysisText, memory);
                result.Outcome = DispatchOutcome::Seen;
            }
            return result;
        }

        if (!shown)
            return result;
        const SquarePair pair = *shown;

        if (!ready) {
            // No position to read the move against: it counts as seen and is dropped, as
            // an opponent's move accepted before the e-board reports stays dropped.
            if (MarkedAsOpponents(newest, side)) {
                Accept(pair, newest, analysisText, memory);
                result.Outcome = DispatchOutcome::Dropped;
            }
            return result;
        }

        // Another pair shown just now may end the memory of the hand-over.
        known.HandedOver.reset();
        if (last != nullptr && (!last->UserMovedSince || !last->OtherPairShown))
            known.HandedOver = last->Shown;
        result.Reading = ReadShownPair(pair, squares, side, position, known);

        switch (result.Reading.Verdict) {
        case MoveVerdict::UsersOwnMove:
            // The user has moved, though perhaps only on the screen so far.
            if (last != nullptr && !handedOverPair &&
                ShowsUsersMove(pair, squares, side, position)) {
                last->UserMovedSince = true;
                // Made on the screen ahead of the e-board: a reply may come any time.
                SharedState.Turn = kTurnOpponent;
            }
            result.Outcome = DispatchOutcome::UsersOwnMove;
            return result;
        case MoveVerdict::OpponentMoveSeen:
            Accept(pair, newest, analysisText, memory);
            if (shownAgain)
                last->OtherPairShown = false;
            result.Outcome = DispatchOutcome::Seen;
            return result;
        case MoveVerdict::Disagrees:
            result.Outcome = DispatchOutcome::Disagrees;
            return result;
        case MoveVerdict::OpponentMove:
            break;
        default:
            return result;
        }

        Accept(pair, newest, analysisText, memory);
        HandOver(result, pair, side, position, userMove, memory);
    } catch (...) {
        // Nothing may unwind into the tick's message handler.
    }
    return result;
}

} // namespace quorvel

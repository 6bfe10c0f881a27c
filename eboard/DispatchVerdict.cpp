/*
 * Turns a dispatch result into one line of text, choosing by Outcome and adding the move text or
 * the squares read where the case calls for them.
 */
#include "eboard/DispatchVerdict.h"

#include "common/Text.h"

namespace quorvel {

namespace {

// The names are passed as bare character pointers, so each must end in a terminator.
std::u16string SquaresOf(const MoveReading& reading) {
    return Widen(reading.SourceName.data()) + u" " + Widen(reading.DestinationName.data());
}

} // namespace

std::u16string DispatchVerdictText(const DispatchResult& result) {
    switch (result.Outcome) {
    case DispatchOutcome::Nothing:
        return u"nothing to hand over";
    case DispatchOutcome::UsersOwnMove:
        return u"the user's own move";
    case DispatchOutcome::Seen:
        return u"already handed over";
    case DispatchOutcome::Disagrees:
        return u"disagree: " + SquaresOf(result.Reading) + u" does not fit the e-board's position";
    case DispatchOutcome::Dropped:
        return u"not handed over: no e-board position or library";
    case DispatchOutcome::HandedOver:
        return u"handed over: " + Widen(result.MoveText);
    case DispatchOutcome::Ambiguous:
        return u"two moves fit: " + SquaresOf(result.Reading) + u" or " + SquaresOf(result.Other);
    }
    // Reached only by an Outcome that matches no case, as the switch has no default.
    return u"-";
}

} // namespace quorvel

/*
 * Turns a dispatch result into one line of text by switching on its outcome, and adds the squares
 * or the move text where that outcome has them to show.
 */
#include "eboard/DispatchVerdict.h"

#include "common/Text.h"

namespace quorvel {

namespace {

// Both names are read up to their terminating zero and joined by a space, so a reading from e2 to
// e4 gives "e2 e4".
std::u16string SquaresOf(const MoveReading& reading) {
    return Widen(reading.SourceName.data()) + u" " + Widen(reading.DestinationName.data());
}

} // namespace

std::u16string DispatchVerdictText(const DispatchResult& result) {
    switch (result.Outcome) {
    case DispatchOutcome::Nothing:
        return u"Nothing to hand to the e-board";
    case DispatchOutcome::UsersOwnMove:
        return u"Your own move: not handed to the e-board";
    case DispatchOutcome::Seen:
        return u"Already handed to the e-board";
    case DispatchOutcome::Disagrees:
        return u"Not handed over: " + SquaresOf(result.Reading) +
               u" does not fit the e-board's position";
    case DispatchOutcome::Dropped:
        return u"Not handed over: no e-board position or library";
    case DispatchOutcome::HandedOver:
        return u"Handed to the e-board: " + Widen(result.MoveText);
    case DispatchOutcome::Ambiguous:
        return u"Not handed over: two moves fit, " + SquaresOf(result.Reading) + u" or " +
               SquaresOf(result.Other);
    }
    // Reached only when Outcome holds none of the values handled above.
    return u"-";
}

} // namespace quorvel

// The dispatch's outcome as "What Quorvel sees" words it.
#include "eboard/DispatchVerdict.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(DispatchVerdict, NamesEveryOutcome) {
    DispatchResult result;
    EXPECT_EQ(DispatchVerdictText(result), u"Nothing to hand to the e-board");
    result.Outcome = DispatchOutcome::UsersOwnMove;
    EXPECT_EQ(DispatchVerdictText(result), u"Your own move: not handed to the e-board");
    result.Outcome = DispatchOutcome::Seen;
    EXPECT_EQ(DispatchVerdictText(result), u"Already handed to the e-board");
    result.Outcome = DispatchOutcome::Dropped;
    EXPECT_EQ(DispatchVerdictText(result), u"Not handed over: no e-board position or library");
}

TEST(DispatchVerdict, HandedOverNamesTheTextGivenToTheLibrary) {
    DispatchResult result;
    result.Outcome = DispatchOutcome::HandedOver;
    result.MoveText[0] = 'N';
    result.MoveText[1] = 'f';
    result.MoveText[2] = '6';
    EXPECT_EQ(DispatchVerdictText(result), u"Handed to the e-board: Nf6");
}

TEST(DispatchVerdict, DisagreementNamesTheTwoSquares) {
    DispatchResult result;
    result.Outcome = DispatchOutcome::Disagrees;
    result.Reading.SourceName = {'e', '2', 0};
    result.Reading.DestinationName = {'e', '4', 0};
    EXPECT_EQ(DispatchVerdictText(result),
              u"Not handed over: e2 e4 does not fit the e-board's position");
}

TEST(DispatchVerdict, AmbiguityNamesBothMovesThatFit) {
    DispatchResult result;
    result.Outcome = DispatchOutcome::Ambiguous;
    result.Reading.SourceName = {'g', '8', 0};
    result.Reading.DestinationName = {'f', '6', 0};
    result.Other.SourceName = {'e', '7', 0};
    result.Other.DestinationName = {'f', '6', 0};
    EXPECT_EQ(DispatchVerdictText(result), u"Not handed over: two moves fit, g8 f6 or e7 f6");
}

} // namespace
} // namespace quorvel

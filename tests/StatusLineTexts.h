// Every text the program writes to the status line, made by the code that writes it (its
// constants and text functions) with the widest arguments a player meets: five-digit screen
// places and four-digit sizes, the widest square names. Shared by the host test that measures
// them with the headless font metrics and the Windows test that measures them with GDI.
// Pure; any thread.
#pragma once

#include "board/CornerCapture.h"
#include "board/FindBoard.h"
#include "eboard/OpponentDispatch.h"
#include "ui/FollowBoard.h"
#include "ui/PellwickDlg.h"
#include "ui/SetCommand.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace quorvel::test {

struct StatusLineText {
    std::string Name;
    std::u16string Text;
};

inline MoveReading ReadingOf(const char* source, const char* destination) {
    MoveReading reading;
    std::memcpy(reading.SourceName.data(), source, 2);
    std::memcpy(reading.DestinationName.data(), destination, 2);
    return reading;
}

inline std::vector<StatusLineText> StatusLineTexts() {
    std::vector<StatusLineText> texts = {
        {"PlayingWhite", kPlayingWhiteText},
        {"PlayingBlack", kPlayingBlackText},
        {"ChooseColour", kChooseColourText},
        {"Initializing", kInitializingText},
        {"LibraryWait", kLibraryWaitText},
        {"NoLibrary", kNoLibraryStatus},
        {"NoBoardKnown", kNoBoardKnownText},
        {"BoardNotVisible", kBoardNotVisibleText},
        {"TwoBoards", kTwoBoardsText},
        {"BoardMoved", BoardMovedText(-12800, -10240, 1600, 1600)},
        {"KeptMoveDropped", KeptMoveDroppedText("Pd2-d3")},
        {"KeptMoveDroppedUnread", KeptMoveDroppedText("")},
        {"Disagreement", DisagreementText(ReadingOf("h8", "h1"))},
        {"SetCancelled", kSetCancelledText},
        // The widest letters in a name longer than the line shows.
        {"SavedPreset", SavedPresetText(5, u"WWWWWWWWWWWWWWWWWWWWWWWW")},
    };
    DispatchResult two;
    two.Reading = ReadingOf("h8", "h1");
    two.Other = ReadingOf("d8", "d1");
    texts.push_back({"TwoMovesFit", AmbiguityText(two)});

    BoardSearchOutcome search;
    texts.push_back({"SearchUnread", BoardSearchStatusText(search)});
    search.Captured = true;
    texts.push_back({"SearchNoBoard", BoardSearchStatusText(search)});
    search.Location.Ambiguous = true;
    texts.push_back({"SearchTwoBoards", BoardSearchStatusText(search)});
    search.Location.Ambiguous = false;
    search.Location.Found = true;
    search.Location.X = -12800;
    search.Location.Y = -10240;
    search.Location.W = 1600;
    search.Location.H = 1600;
    texts.push_back({"SearchFound", BoardSearchStatusText(search)});

    const std::pair<const char*, CalibrationOutcome> calibrations[] = {
        {"SetUnread", CalibrationOutcome{{}, false, false}},
        {"SetFound", CalibrationOutcome{{}, true, true}},
        {"SetPartlyAcross", CalibrationOutcome{{}, true, false}},
        {"SetPartlyDown", CalibrationOutcome{{}, true, false}},
        {"SetNotFound", CalibrationOutcome{{}, true, false}},
        {"SetTooSmall", CalibrationOutcome{{}, true, false}},
        {"SetTooLarge", CalibrationOutcome{{}, true, false}},
    };
    const RefineStatus statuses[] = {RefineStatus::NotFound,    RefineStatus::BoardFound,
                                     RefineStatus::PartlyFound, RefineStatus::PartlyFound,
                                     RefineStatus::NotFound,    RefineStatus::TooSmall,
                                     RefineStatus::TooLarge};
    for (std::size_t i = 0; i < std::size(calibrations); ++i) {
        CalibrationOutcome outcome = calibrations[i].second;
        outcome.Refinement.Status = statuses[i];
        outcome.Refinement.Horizontal = i == 2 ? AxisFix::Kept : AxisFix::Measured;
        outcome.Refinement.Vertical = i == 3 ? AxisFix::Kept : AxisFix::Measured;
        texts.push_back({calibrations[i].first, CalibrationStatusText(outcome)});
    }
    return texts;
}

} // namespace quorvel::test

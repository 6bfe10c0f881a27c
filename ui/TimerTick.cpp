// The 100 ms tick: the control loop of the dialog.
#include "ui/PellwickDlg.h"

#include "res/resource.h"

#include "board/BoardWatch.h"
#include "board/CornerCapture.h"
#include "eboard/EboardCalls.h"
#include "eboard/FirstFrame.h"
#include "eboard/OpponentDispatch.h"
#include "ui/FollowBoard.h"
#include "ui/QuickIntake.h"
#include "ui/SetCommand.h"

namespace quorvel {

void CPellwickDlg::TimerTick(std::uintptr_t /*timerId*/) {
    SharedStateRecord& s = SharedState;

    if (s.CalibrationState == CalibrationStep::TopLeftTaken)
        SetButton.EnableWindow(false);
    if (s.CalibrationState == CalibrationStep::Idle) {
        SetButton.EnableWindow(true);
        ReleaseSetCancelKey(*this);
    }

    if (!s.BoardReady) {
        PlayWhiteButton.EnableWindow(false);
        PlayBlackButton.EnableWindow(false);
    } else if (s.PlayerSide == -1) {
        PlayWhiteButton.EnableWindow(true);
        PlayBlackButton.EnableWindow(true);
    }

    const CalibrationStep branch = s.CalibrationState;
    if (branch == CalibrationStep::WaitingForTopLeft ||
        branch == CalibrationStep::WaitingForBottomRight)
        return;

    if (branch == CalibrationStep::TopLeftTaken || branch == CalibrationStep::BottomRightTaken) {
        {
            CSingleLock lock(*StateLock);
            ShowPlacement(ReadBoardPlacement(), PlacementParts::Rect);
        }
        UpdateData(false);
        CalibrationStep seen = s.CalibrationState;
        if (seen == CalibrationStep::BottomRightTaken) {
            {
                CSingleLock lock(*StateLock);
                RefineCorners();
            }
            UpdateData(false);
            Post(WmSysCommand, ScRestore, 0);
            seen = s.CalibrationState;
        }
        s.CalibrationState = seen == CalibrationStep::TopLeftTaken
                                 ? CalibrationStep::WaitingForBottomRight
                                 : CalibrationStep::Idle;
        SavePresets(CurrentPreset);
        return;
    }

    UpdateData(true);
    {
        CSingleLock lock(*StateLock);
        s.MoveAnalysisEnabled = MoveAnalysisCheck != 0;
        // The colours the dialog holds are the ones the board is read by.
        BoardPlacement colours;
        colours.Color1 = DlgColor1;
        colours.Color2 = DlgColor2;
        PlaceBoard(colours, PlacementParts::Colours, WatchNews::Nothing);
    }
    s.DragAndDrop = DragAndDropCheck;
    s.Analyze = AnalyzeModeCheck;

    const std::int32_t side = s.PlayerSide;
    if (side == 0)
        StatusText = kPlayingWhiteText;
    if (side == 1)
        StatusText = kPlayingBlackText;
    if (side == -1)
        StatusText = kChooseColourText;
    // A side may be chosen all the same; no move is clicked until a board is known.
    if (!BoardKnown())
        StatusText = kNoBoardKnownText;
    // A library call that keeps its thread busy (a board unplugged, a port timing out): the
    // dialog goes on, and says why nothing crosses meanwhile.
    if (EboardCallRunningFor() >= kLibraryWaitShown)
        StatusText = kLibraryWaitText;
    if (!s.BoardReady)
        StatusText = s.EboardLibraryMissing ? kNoLibraryStatus : kInitializingText;
    if (StatusNoteTicks > 0) {
        --StatusNoteTicks;
        StatusText = StatusNote;
    }
    if (!HeldNotice.empty() && MovesCrossed() != HeldAtCrossing)
        HeldNotice.clear();
    if (!HeldNotice.empty())
        StatusText = HeldNotice;
    // A board that has left its rectangle is looked for, and said so while it is away.
    FollowBoard(*this);

    if (MoveAnalysisCheck != 0) {
        CSingleLock lock(*StateLock);
        const PublishedReading published = s.AnalysisResult.Read();
        ResultHistory.push_back(published.Newest);
        while (ResultHistory.size() > 2)
            ResultHistory.erase(ResultHistory.begin());
        if (ResultHistory.size() == 2) {
            const DispatchResult dispatch =
                DispatchOpponentMove(ResultHistory, AnalysisText, Dispatch);
            NoteDispatch(dispatch);
            // Said on every tick while the screen shows the move: the user learns why
            // nothing crossed.
            if (dispatch.Outcome == DispatchOutcome::Disagrees)
                HoldStatusNotice(DisagreementText(dispatch));
            if (dispatch.Outcome == DispatchOutcome::Ambiguous)
                HoldStatusNotice(AmbiguityText(dispatch));
        }
        // The screen's pieces against the e-board's, said once they have differed for a
        // while: the squares to put right, or a takeback or a new game on the screen.
        if (s.BoardReady && (side == 0 || side == 1)) {
            EboardPosition position;
            position.Squares = s.BoardSquares.Snapshot();
            const std::u16string note = PlacementStatus(published.Settled.Squares, side, position,
                                                        Dispatch.Placement, SteadyNowMs());
            if (!note.empty())
                StatusText = note;
        }
    } else {
        AnalysisText.clear();
    }

    // A wake-up the dialog could not act on (the options not yet read, a calibration
    // under way) is made up for here.
    TakeInSettledResult();

    DgtMoveShown = s.DgtMoveText.Get();
    UpdateData(false);
}

void CPellwickDlg::TakeInSettledResult() {
    SharedStateRecord& s = SharedState;
    // Not at the plain pace, nor while a calibration waits for its corners, nor before
    // the tick has read the options, nor without a side.
    if (!QuickIntakeOn() || s.CalibrationState != CalibrationStep::Idle || MoveAnalysisCheck == 0 ||
        (s.PlayerSide != 0 && s.PlayerSide != 1))
        return;
    DispatchResult dispatch;
    {
        CSingleLock lock(*StateLock);
        const PublishedReading published = s.AnalysisResult.Read();
        if (published.SettledCount == SettledSeen)
            return;
        SettledSeen = published.SettledCount;
        // A first frame goes at once only where nothing but the opponent's move fits it.
        dispatch = published.SettledFirstFrame
                       ? DispatchFirstFrame(published.Settled, AnalysisText, Dispatch)
                       : DispatchSettledMove(published.Settled, AnalysisText, Dispatch);
    }
    NoteDispatch(dispatch);
    // Only the text box: a full UpdateData would put back check boxes the user has just
    // changed, which the tick has not read yet.
    GetDlgItem(IDC_ANALYSIS_TEXT).SetText(AnalysisText);
    if (dispatch.Outcome == DispatchOutcome::Disagrees)
        HoldStatusNotice(DisagreementText(dispatch));
    if (dispatch.Outcome == DispatchOutcome::Ambiguous)
        HoldStatusNotice(AmbiguityText(dispatch));
    if (dispatch.Outcome == DispatchOutcome::Disagrees ||
        dispatch.Outcome == DispatchOutcome::Ambiguous)
        GetDlgItem(IDC_STATUS).SetText(StatusText);
}

void CPellwickDlg::RefineCorners() {
    CWaitCursor wait;
    const CalibrationOutcome outcome = RefineBoardRect();
    // The colours too: unchanged where the board was not found, the colours in use are kept.
    ShowPlacement(outcome.Placement, PlacementParts::All);
    ShowStatusNote(CalibrationStatusText(outcome));
}

void CPellwickDlg::HoldStatusNotice(const std::u16string& text) {
    HeldNotice = text;
    HeldAtCrossing = MovesCrossed();
    StatusText = text;
}

std::uint64_t CPellwickDlg::MovesCrossed() const noexcept {
    return std::uint64_t{UserMove::Unpack(SharedState.LastUserMove).Count} +
           OpponentMovesHandedOver;
}

void CPellwickDlg::ShowStatusNote(const std::u16string& text) {
    StatusNote = text;
    StatusNoteTicks = kStatusNoteTicks;
    StatusText = text;
}

} // namespace quorvel

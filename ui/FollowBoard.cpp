/*
 * Finds a lost board again, one step per tick. FollowBoard searches the screen, keeps the boards
 * whose two colours match the watched one, and with exactly one match moves the dialog's rectangle
 * there before dealing with a kept move. FollowCountdown spaces the searches, and FollowStatus
 * repeats the last search's answer on the ticks between.
 */
#include "ui/FollowBoard.h"

#include "board/BoardWatch.h"
#include "board/FindBoard.h"
#include "common/Colour.h"
#include "common/Text.h"
#include "eboard/MoveReplay.h"
#include "ui/PellwickDlg.h"

#include <vector>

namespace quorvel {

namespace {

// The board found again keeps its colours when each channel lies within this of them.
constexpr std::int32_t kSameColourTolerance = 24;

std::u16string Number(std::int32_t value) {
    return Widen(std::to_string(value));
}

} // namespace

std::u16string BoardMovedText(std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height) {
    return u"Board moved to " + Number(x) + u", " + Number(y) + u" (" + Number(width) + u" x " +
           Number(height) + u").";
}

std::u16string KeptMoveDroppedText(const std::string& moveText) {
    // The squares as the "DGT Move" box shows them.
    std::u16string squares = u"the move";
    // Reads the squares at fixed places, characters 1 to 2 and 4 to 5: "Pe2-e4" gives "e2-e4". A
    // shorter text lacks them and leaves "the move".
    if (moveText.size() >= 6)
        squares = Widen(moveText.substr(1, 2)) + u"-" + Widen(moveText.substr(4, 2));
    return u"The board was away: make " + squares + u" by hand.";
}

void FollowBoard(CPellwickDlg& dialog) {
    if (!BoardLost()) {
        dialog.FollowCountdown = 0;
        return;
    }
    if (dialog.FollowCountdown > 0) {
        --dialog.FollowCountdown;
        dialog.StatusText = dialog.FollowStatus;
        return;
    }
    // Set before the search, so that a failed one waits too: 4 here means four ticks that only
    // repeat the status, then a search on the fifth.
    dialog.FollowCountdown = kFollowSearchTicks - 1;

    ScreenRect own;
    WindowRect window;
    if (dialog.GetWindowRect(window))
        own = ScreenRect{window.Left, window.Top, window.Right - window.Left,
                         window.Bottom - window.Top};
    // Taken before SetBoardPlacement changes it: the colours to match and the old place to compare
    // with.
    const WatchedBoard before = CurrentWatchedBoard();
    const BoardSearchOutcome outcome = SearchScreenForBoard(own);
    std::vector<FoundBoardRect> alike;
    for (const FoundBoardRect& board : outcome.Location.Boards)
        if (Near(board.Color1, before.Color1, kSameColourTolerance) &&
            Near(board.Color2, before.Color2, kSameColourTolerance))
            alike.push_back(board);
    if (alike.size() != 1) {
        dialog.FollowStatus = alike.empty() ? kBoardNotVisibleText : kTwoBoardsText;
        dialog.StatusText = dialog.FollowStatus;
        return;
    }

    const FoundBoardRect& found = alike.front();
    // Its colours stay those in use: the board found again is the same board.
    BoardPlacement there;
    // The far edges are position plus size: X 100 and W 400 give XMax 500. The colours in this
    // placement are never filled in, which is why only PlacementParts::Rect is passed on.
    there.XMin = found.X;
    there.YMin = found.Y;
    there.XMax = found.X + found.W;
    there.YMax = found.Y + found.H;
    const BoardPlacement now =
        dialog.SetBoardPlacement(there, PlacementParts::Rect, WatchNews::SeenAgain);
    // A board that comes back where it was gets no note.
    if (now != before)
        dialog.ShowStatusNote(BoardMovedText(found.X, found.Y, found.W, found.H));

    // Comes after the new rectangle is set, so that the replay works with the board's present
    // place. A move exactly kKeptMoveLife old is still replayed.
    if (std::optional<KeptMove> kept = TakeKeptMove()) {
        if (WatchNow() - kept->At <= kKeptMoveLife)
            ReplayMoveText(kept->Text.c_str(), kept->Turned, kept->White);
        else
            dialog.HoldStatusNotice(KeptMoveDroppedText(kept->Text));
    }
}

} // namespace quorvel

#include "eboard/MoveReplay.h"

#include "board/BoardWatch.h"
#include "board/SquareInput.h"
#include "common/Text.h"
#include "eboard/PromotionPicker.h"
#include "state/SharedState.h"

#include <cstring>
#include <mutex>
#include <string>

namespace quorvel {

namespace {

int RankValue(char16_t c) {
    return (c >= u'0' && c <= u'9') ? c - u'0' : 0;
}

// The square index (a8 = 0 ... h1 = 63) of a file letter and a rank digit; -1 for others.
std::int32_t SquareIndex(char file, char rank) {
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8')
        return -1;
    return (file - 'a') + 8 * ('8' - rank);
}

// The user's own move, remembered so that the screen's highlight of it is never taken
// for the opponent's move while the e-board's new position is still on its way.
void NoteUsersMove(const char* text) {
    if (text == nullptr || std::strlen(text) < 6)
        return;
    const std::int32_t source = SquareIndex(text[1], text[2]);
    const std::int32_t destination = SquareIndex(text[4], text[5]);
    if (source < 0 || destination < 0)
        return;
    const UserMove last = UserMove::Unpack(SharedState.LastUserMove);
    SharedState.LastUserMove =
        UserMove::Pack(last.Count + 1 == 0x10000u ? 1 : last.Count + 1, source, destination);
    SharedState.Turn = kTurnOpponent;
}

} // namespace

bool ReplayMoveText(const char* text, bool turned, bool white) {
    if (text == nullptr)
        return false;
    // Position 5 may be the terminator itself: a five-character text is accepted.
    if (std::strlen(text) < 5)
        return false;
    // The position before the move: a promotion is told apart by the pawn on the source.
    const SharedPosition::Squares before = SharedState.BoardSquares.Snapshot();

    // Six bytes: the five characters and at least the terminator.
    const std::u16string wide = Widen(std::string_view(text, 6));
    const char16_t c1 = wide[1];
    const char16_t c2 = wide[2];
    const char16_t c4 = wide[4];
    const char16_t c5 = wide[5];
    SharedState.DgtMoveText.Set(std::u16string{c1, c2, u'-', c4, c5});

    int sourceFile = FileLetterToIndex(c1);
    int sourceRank = RankValue(c2);
    int destFile = FileLetterToIndex(c4);
    int destRank = RankValue(c5);
    if (turned) {
        sourceFile = 9 - sourceFile;
        sourceRank = 9 - sourceRank;
        destFile = 9 - destFile;
        destRank = 9 - destRank;
    }

    std::unique_lock<std::mutex> input = BeginReplayInput();
    // One placement for the whole move, its checks and every input: "Find", a preset or the
    // follow search may move the rectangle meanwhile, and the clicks stay on one board.
    const BoardPlacement board = ReadBoardPlacement();
    // No board known (a first start's empty rectangle, one off the screen or too small for a
    // board): nothing is clicked, whatever lies there; the status line asks for "Find".
    if (!BoardKnown(board)) {
        ConsumePendingSkip();
        ConsumePendingSkip();
        return true;
    }
    // A square that is not a1 to h8, or not on the screen, gets no input at all: beside a
    // site's board lie its resign and abort buttons. The skip counts the move all the same,
    // so "Skip first DGT move" still swallows the first move and only that.
    if (!SquareReachable(board, sourceRank, sourceFile) ||
        !SquareReachable(board, destRank, destFile)) {
        ConsumePendingSkip();
        ConsumePendingSkip();
        return true;
    }

    // Looked at before the first input: a board that has left its rectangle (the page
    // scrolled, the window moved or covered) gets no click; the move waits for the board to be
    // found again. While a skip is due the move makes no input anyway.
    if (SharedState.PendingSkips <= 0 && !BoardShownBeforeInput(board)) {
        KeepMove(KeptMove{std::string(text), turned, white, WatchNow()});
        return true;
    }

    const bool drag = SharedState.DragAndDrop != 0;
    SendSquareAction(board, sourceRank, sourceFile, drag ? PressOnly : Click);
    const bool arrived = SendSquareAction(board, destRank, destFile, drag ? ReleaseOnly : Click);

    if (arrived && SharedState.ClickPromotionPicker != 0) {
        const std::int32_t source = SquareIndex(text[1], text[2]);
        const std::int32_t destination = SquareIndex(text[4], text[5]);
        const char textPiece = PromotionPieceOfText(text);
        if (IsPromotion(before, source, destination, white, textPiece)) {
            PromotionRequest request;
            request.White = white;
            request.Destination = destination;
            request.ScreenRank = destRank;
            request.ScreenFile = destFile;
            request.TextPiece = textPiece;
            request.Board = board;
            RequestPromotionClick(input, request);
        }
    }
    return true;
}

int WhiteMoveCallback(const char* text) noexcept {
    if (SharedState.ProcessEnding)
        return 0;
    try {
        if (SharedState.PlayerSide == 0) {
            NoteUsersMove(text);
            ReplayMoveText(text, false, true);
        }
        // With "Analyze Mode" the user moves the opponent's pieces on the e-board too: such
        // a move, replayed on the screen, is the user's and never goes back to the library.
        if (SharedState.PlayerSide == 1 && SharedState.Analyze != 0) {
            NoteUsersMove(text);
            ReplayMoveText(text, true, true);
        }
    } catch (...) {
        // Nothing may unwind into the library.
    }
    return 0;
}

int BlackMoveCallback(const char* text) noexcept {
    if (SharedState.ProcessEnding)
        return 0;
    try {
        if (SharedState.PlayerSide == 0) {
            if (SharedState.Analyze == 0)
                return 0;
            NoteUsersMove(text);
            ReplayMoveText(text, false, false);
        }
        if (SharedState.PlayerSide == 1) {
            NoteUsersMove(text);
            ReplayMoveText(text, true, false);
        }
    } catch (...) {
    }
    return 0;
}

} // namespace quorvel

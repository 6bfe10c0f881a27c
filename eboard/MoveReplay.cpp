#include "eboard/MoveReplay.h"

#include "board/BoardWatch.h"
#include "board/SquareInput.h"
#include "common/Move.h"
#include "common/Text.h"
#include "eboard/PromotionPicker.h"
#include "state/SharedState.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <string>

namespace quorvel {

namespace {

// A square in SendSquareAction's numbering (rank 1 the bottom row, file 1 the left column),
// turned for a user who plays black.
struct ActionSquare {
    std::int32_t Rank;
    std::int32_t File;
};

ActionSquare ActionSquareOf(Square square, bool turned) {
    const ScreenCell cell = OnScreen(square, turned ? 1 : 0);
    return ActionSquare{8 - cell.Row, cell.Column + 1};
}

// The user's own move, remembered so that the screen's highlight of it is never taken
// for the opponent's move while the e-board's new position is still on its way.
void NoteUsersMove(const std::optional<Move>& move) {
    if (!move)
        return;
    const UserMove last = UserMove::Unpack(SharedState.LastUserMove);
    SharedState.LastUserMove = UserMove::Pack(last.Count + 1 == 0x10000u ? 1 : last.Count + 1,
                                              move->From.Index(), move->To.Index());
    SharedState.Turn = kTurnOpponent;
}

// The replay of a text whose move (none where its squares are not a1 to h8) the caller has
// parsed from it.
bool Replay(const char* text, const std::optional<Move>& move, bool turned, bool white) {
    if (text == nullptr)
        return false;
    // Position 5 may be the terminator itself: a five-character text is accepted.
    if (std::strlen(text) < 5)
        return false;
    // The position before the move: a promotion is told apart by the pawn on the source.
    const SharedPosition::Squares before = SharedState.BoardSquares.Snapshot();

    // Shown as the characters came, whatever they are. Six bytes: the five characters and at
    // least the terminator.
    const std::u16string wide = Widen(std::string_view(text, 6));
    SharedState.DgtMoveText.Set(std::u16string{wide[1], wide[2], u'-', wide[4], wide[5]});

    std::unique_lock<std::mutex> input = BeginReplayInput();
    // One placement for the whole move, its checks and every input: "Find", a preset or the
    // follow search may move the rectangle meanwhile, and the clicks stay on one board.
    const BoardPlacement board = ReadBoardPlacement();
    // A move that makes no input still counts for the skip, so "Skip first DGT move" swallows
    // the first move and only that.
    const auto noInput = [] {
        ConsumePendingSkip();
        ConsumePendingSkip();
        return true;
    };
    // No board known (a first start's empty rectangle, one off the screen or too small for a
    // board): nothing is clicked, whatever lies there; the status line asks for "Find".
    if (!BoardKnown(board))
        return noInput();
    // A square that is not a1 to h8, or not on the screen, gets no input at all: beside a
    // site's board lie its resign and abort buttons.
    if (!move)
        return noInput();
    const ActionSquare source = ActionSquareOf(move->From, turned);
    const ActionSquare destination = ActionSquareOf(move->To, turned);
    if (!SquareReachable(board, source.Rank, source.File) ||
        !SquareReachable(board, destination.Rank, destination.File))
        return noInput();

    // Looked at before the first input: a board that has left its rectangle (the page
    // scrolled, the window moved or covered) gets no click; the move waits for the board to be
    // found again. While a skip is due the move makes no input anyway.
    if (SharedState.PendingSkips <= 0 && !BoardShownBeforeInput(board)) {
        KeepMove(KeptMove{std::string(text), turned, white, WatchNow()});
        return true;
    }

    const bool drag = SharedState.DragAndDrop != 0;
    SendSquareAction(board, source.Rank, source.File, drag ? PressOnly : Click);
    const bool arrived =
        SendSquareAction(board, destination.Rank, destination.File, drag ? ReleaseOnly : Click);

    if (arrived && SharedState.ClickPromotionPicker != 0 &&
        IsPromotion(before, move->From, move->To, white, move->Promotion)) {
        PromotionRequest request;
        request.White = white;
        request.Destination = move->To;
        request.ScreenRank = destination.Rank;
        request.ScreenFile = destination.File;
        request.TextPiece = move->Promotion;
        request.Board = board;
        RequestPromotionClick(input, request);
    }
    return true;
}

// One callback's move: parsed once, remembered as the user's where it is, then replayed.
void UsersMove(const char* text, const std::optional<Move>& move, bool turned, bool white) {
    NoteUsersMove(move);
    Replay(text, move, turned, white);
}

} // namespace

bool ReplayMoveText(const char* text, bool turned, bool white) {
    return Replay(text, Move::FromLibraryText(text), turned, white);
}

int WhiteMoveCallback(const char* text) noexcept {
    if (SharedState.ProcessEnding)
        return 0;
    try {
        const std::optional<Move> move = Move::FromLibraryText(text);
        if (SharedState.PlayerSide == 0)
            UsersMove(text, move, false, true);
        // With "Analyze Mode" the user moves the opponent's pieces on the e-board too: such
        // a move, replayed on the screen, is the user's and never goes back to the library.
        if (SharedState.PlayerSide == 1 && SharedState.Analyze != 0)
            UsersMove(text, move, true, true);
    } catch (...) {
        // Nothing may unwind into the library.
    }
    return 0;
}

int BlackMoveCallback(const char* text) noexcept {
    if (SharedState.ProcessEnding)
        return 0;
    try {
        const std::optional<Move> move = Move::FromLibraryText(text);
        if (SharedState.PlayerSide == 0) {
            if (SharedState.Analyze == 0)
                return 0;
            UsersMove(text, move, false, false);
        }
        if (SharedState.PlayerSide == 1)
            UsersMove(text, move, true, false);
    } catch (...) {
    }
    return 0;
}

} // namespace quorvel

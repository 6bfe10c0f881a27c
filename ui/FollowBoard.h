// Following the board on the screen: while the board watch (board/BoardWatch.h) has the
// board lost, the dialog's tick looks for it on the whole screen every half second. A board
// of the same look (its two square colours; any size, anywhere but in the dialog) found
// exactly once becomes the board rectangle for the session (kept only by "Save"); a move
// kept while the board was away is then replayed if it is at most three seconds old, else
// dropped with a word to the user. With no such board, or two, nothing is clicked and the
// status line says why.
//
// UI thread only (the tick); the search runs without StateLock, the rectangle is written
// under it.
#pragma once

#include <string>

namespace quorvel {

class CPellwickDlg;

inline constexpr char16_t kBoardNotVisibleText[] = u"Board not visible.";
inline constexpr char16_t kTwoBoardsText[] = u"Two boards of the same look: nothing clicked.";
// Ticks between two searches while the board is lost.
inline constexpr int kFollowSearchTicks = 5;

// One tick's step; sets the dialog's StatusText while the board is lost.
void FollowBoard(CPellwickDlg& dialog);

// "Board moved to X, Y (W x H)."
std::u16string BoardMovedText(std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height);
// The status line for a kept move too old to replay ("e2-e4").
std::u16string KeptMoveDroppedText(const std::string& moveText);

} // namespace quorvel

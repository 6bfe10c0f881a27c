// The move text handed to the e-board library for the opponent's move: the piece letter and the
// destination square, or the destination alone for a pawn. Pure, noexcept; any thread.
#pragma once

namespace quorvel {

// The piece letter (case kept) for B K N Q R b k n q r, then file and rank; for any other piece
// the destination alone. Writes 3 or 4 bytes with the terminating zero; out must hold at least
// 4. Null: nothing.
void MakeSanMove(char* out, char piece, char file, char rank) noexcept;

} // namespace quorvel

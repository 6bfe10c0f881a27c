/*
 * Builds the opponent's move as a short zero-terminated text in the caller's buffer.
 */
#include "eboard/SanMove.h"

#include <cstddef>
#include <cstring>

namespace quorvel {

void MakeSanMove(char* out, char piece, char file, char rank) noexcept {
    if (out == nullptr)
        return;
    std::size_t n = 0;
    // strchr also finds the terminating zero, so a piece of 0 must be ruled out first.
    if (piece != 0 && std::strchr("BKNQRbknqr", piece) != nullptr)
        out[n++] = piece;
    out[n++] = file;
    out[n++] = rank;
    out[n] = 0;
}

} // namespace quorvel

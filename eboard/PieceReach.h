// Where a piece can go: on the e-board's position (paths, pawn direction, castling, en
// passant) for reading a highlighted pair as a move, and on an open board for the squares a
// site lights around a selected piece (move dots, a premove's destination). Check is not looked
// at: the e-board library is the judge of legality, this only rules out what a pair cannot be.
//
// Pure logic, noexcept; any thread on its own values.
#pragma once

#include "common/Square.h"
#include "eboard/EboardPosition.h"

#include <cstdint>

namespace quorvel {

// The home rank of the colour's pieces: 1 for white, 8 for black.
constexpr std::int32_t HomeRank(bool white) noexcept {
    return white ? 1 : 8;
}

// Every square strictly between two squares on one line is empty.
bool PathClear(const EboardPosition& position, Square from, Square to) noexcept;

// King on its home square and a rook of its colour on the corner of the same rank, the
// squares between them empty: the king's castled square, else no square.
Square CastledKingSquare(const EboardPosition& position, Square king, Square rook,
                         bool white) noexcept;

// Whether the piece on `from`, of the given colour, can move to `to` on this position;
// `to` is empty or holds a piece of the other colour.
bool CanMove(const EboardPosition& position, Square from, Square to, bool white) noexcept;

// Where the piece could go on an open board: a move dot or a premove's destination.
bool Reaches(char piece, Square from, Square to, bool white) noexcept;

} // namespace quorvel

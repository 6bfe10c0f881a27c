/*
 * Answers whether a chess piece can get from one square to another, in two strengths. Both tests
 * reduce the pair to a Step and branch on the piece letter; CanMove then looks at what stands on
 * the board, while Reaches goes by geometry alone. Sliding pieces, the pawn's double step and
 * castling share the PathClear walk. Nothing is stored between calls.
 */
#include "eboard/PieceReach.h"

#include <cstdlib>

namespace quorvel {

namespace {

constexpr char kEmpty = EboardPosition::kEmpty;

int Sign(std::int32_t v) noexcept {
    return (v > 0) - (v < 0);
}

// The step from one square to another: files and ranks moved, their sizes, and whether it
// runs along a diagonal or a file or rank.
struct Step {
    std::int32_t Df, Dr, Adf, Adr;
    bool Diagonal, Straight;
};

// A step of zero is neither diagonal nor straight. From b1 to e4, df and dr are both 3, so the
// step is diagonal; from b1 to b4 only dr is non-zero, so it is straight.
Step StepBetween(Square from, Square to) noexcept {
    const std::int32_t df = to.File() - from.File();
    const std::int32_t dr = to.Rank() - from.Rank();
    const std::int32_t adf = std::abs(df);
    const std::int32_t adr = std::abs(dr);
    return Step{df, dr, adf, adr, adf == adr && adf > 0, (df == 0) != (dr == 0)};
}

} // namespace

// The squares must share a line, which CanMove tests first for sliding pieces, since the walk ends
// only on meeting `to` or a piece. Neither end is examined, so neighbouring squares always count
// as clear.
bool PathClear(const EboardPosition& position, Square from, Square to) noexcept {
    const int df = Sign(to.File() - from.File());
    const int dr = Sign(to.Rank() - from.Rank());
    Square at = Square::At(from.File() + df, from.Rank() + dr);
    while (at != to) {
        if (position.At(at) != kEmpty)
            return false;
        at = Square::At(at.File() + df, at.Rank() + dr);
    }
    return true;
}

Square CastledKingSquare(const EboardPosition& position, Square king, Square rook,
                         bool white) noexcept {
    const std::int32_t rank = HomeRank(white);
    if (king != Square::At(4, rank) || rook.Rank() != rank ||
        (rook.File() != 0 && rook.File() != 7))
        return Square();
    if (position.At(king) != pieces::Of('K', white) || position.At(rook) != pieces::Of('R', white))
        return Square();
    // With the rook on a1 this covers b1 as well, though the king only travels to c1.
    if (!PathClear(position, king, rook))
        return Square();
    return Square::At(rook.File() == 7 ? 6 : 2, rank);
}

bool CanMove(const EboardPosition& position, Square from, Square to, bool white) noexcept {
    const char piece = pieces::Upper(position.At(from));
    const Step step = StepBetween(from, to);
    const std::int32_t df = step.Df, dr = step.Dr, adf = step.Adf, adr = step.Adr;
    const bool diagonal = step.Diagonal, straight = step.Straight;
    const bool target = position.At(to) != kEmpty;
    switch (piece) {
    case 'N':
        return adf * adr == 2;
    case 'B':
        return diagonal && PathClear(position, from, to);
    case 'R':
        return straight && PathClear(position, from, to);
    case 'Q':
        return (diagonal || straight) && PathClear(position, from, to);
    case 'K':
        // For castling, e8 to c8 gives df = -2, so the a8 rook is tried and CastledKingSquare must
        // answer c8.
        if (adf <= 1 && adr <= 1)
            return true;
        // Castling shown as the king's own squares.
        return !target && dr == 0 && adf == 2 &&
               CastledKingSquare(position, from, Square::At(df > 0 ? 7 : 0, from.Rank()), white) ==
                   to;
    case 'P': {
        const std::int32_t forward = white ? 1 : -1;
        if (df == 0 && dr == forward)
            return !target;
        if (df == 0 && dr == 2 * forward)
            return !target && from.Rank() == (white ? 2 : 7) && PathClear(position, from, to);
        if (adf != 1 || dr != forward)
            return false;
        // An empty diagonal target leaves only en passant: a white pawn going e5 to d6 needs a
        // black pawn on d5.
        if (target)
            return true;
        // En passant: the user's pawn that just passed stands beside the source.
        return from.Rank() == (white ? 5 : 4) &&
               position.At(Square::At(to.File(), from.Rank())) == pieces::Of('P', !white);
    }
    default:
        return false;
    }
}

// With no position to consult, a pawn's diagonal step and a king's two-file step from home pass
// without a piece to take or a rook.
bool Reaches(char piece, Square from, Square to, bool white) noexcept {
    const Step step = StepBetween(from, to);
    const std::int32_t df = step.Df, dr = step.Dr, adf = step.Adf, adr = step.Adr;
    const bool diagonal = step.Diagonal, straight = step.Straight;
    switch (pieces::Upper(piece)) {
    case 'N':
        return adf * adr == 2;
    case 'B':
        return diagonal;
    case 'R':
        return straight;
    case 'Q':
        return diagonal || straight;
    case 'K':
        return (adf <= 1 && adr <= 1 && (adf | adr) != 0) ||
               (dr == 0 && adf == 2 && from == Square::At(4, HomeRank(white)));
    case 'P': {
        const std::int32_t forward = white ? 1 : -1;
        return (dr == forward && adf <= 1) ||
               (df == 0 && dr == 2 * forward && from.Rank() == (white ? 2 : 7));
    }
    default:
        return false;
    }
}

} // namespace quorvel

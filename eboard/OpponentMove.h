// Reading the screen's last move against the e-board: the two squares the screen program
// highlights are placed on the e-board's position, on which the opponent's move has not
// been made yet. The square holding an opponent's piece is the source; a pair that the
// position cannot place as an opponent's move is never read as one, and the verdict says
// why (the user's own move, a move already repeated on the e-board, a disagreement, no
// position). This replaces the brightness guess of the recogniser, which misreads light
// pieces on light highlights and reverses moves caught mid-animation.
//
// Pure logic: no shared state, nothing kept between calls; only Text16 allocates (and may
// throw), everything else is noexcept. Any thread may call these on its own values. The
// caller passes the position as one consistent snapshot of the e-board's report.
#pragma once

#include "common/Square.h"
#include "eboard/EboardPosition.h"
#include "state/ScreenSquares.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The two lit squares, in the placement's order; none unless exactly two are lit.
std::optional<SquarePair> HighlightedSquares(const ScreenSquares& lit) noexcept;

enum class MoveVerdict {
    OpponentMove,     // hand it to the e-board
    UsersOwnMove,     // the user's move, already on the e-board: nothing to do
    OpponentMoveSeen, // the opponent's move, already handed over or repeated: nothing to do
    Disagrees,        // the e-board's position cannot hold this pair as a move
    NotTwoSquares,    // the screen does not show exactly two distinct squares
    NoSide,           // the user has chosen no side (user side neither 0 nor 1)
    PositionUnknown,  // the e-board has not reported a whole position
    Ambiguous,        // more than two lit squares, and two different opponent's moves fit
};

// What the highlighted pair reads as. For OpponentMove, UsersOwnMove and OpponentMoveSeen
// the source, the destination, the piece (for a castling, the king; 0 where the position
// does not show it), its colour and the text are the move's; for Disagrees and
// PositionUnknown the two names are the squares as given, in that order, with no
// direction, and the rest is empty; for NotTwoSquares and NoSide everything is empty.
// Texts are zero-terminated ASCII.
struct MoveReading {
    MoveVerdict Verdict = MoveVerdict::NotTwoSquares;
    Square Source;
    Square Destination;
    std::array<char, 3> SourceName{};      // "e2"
    std::array<char, 3> DestinationName{}; // "e4"
    char Piece = 0;                        // the moving piece's FEN letter, such as 'P'
    char Mover = 0;                        // 'W' or 'B'
    std::array<char, 7> Text{};            // in the recogniser's form: "W:e2e4"

    // Text widened for the dialog's UTF-16 fields; empty when there is none.
    std::u16string Text16() const;
};

// Moves the caller knows of, each source first. The position alone cannot tell every case
// apart: while the e-board's new position is still on its way, the user's capture reads
// as the opponent's piece capturing back; and once the user has repeated an opponent's
// knight, bishop, rook, queen or king move, the pair reads as that piece moving back.
struct KnownMoves {
    // The user's last move on the e-board. No reply of the opponent can use exactly its
    // two squares (one is empty, the other holds the user's piece), so a highlight of
    // them is always the user's own move.
    std::optional<SquarePair> UsersLast;
    // The last opponent's move handed to the e-board; the caller clears it when the user
    // makes a move, since the opponent's next move may use the same two squares.
    std::optional<SquarePair> HandedOver;
};

// Reads the highlighted pair against the position, for a user playing userSide (0 white,
// 1 black). Tests, in order: two distinct squares; a side; a highlight of known.UsersLast
// (UsersOwnMove) or of known.HandedOver (OpponentMoveSeen), squares in either order;
// a known position; then the pieces on the pair:
// - an opponent's piece on one square and not on the other: the move from it, if the
//   piece can make it on this position (pawn direction, paths, castling, en passant);
// - the opponent's king and rook on their home squares with free squares between: the
//   castling toward that rook;
// - one empty square and the user's piece: the user's move from the empty square;
// - both empty, with a king and rook of one colour castled onto the pair's rank: that
//   side's castling, already made;
// anything else Disagrees.
MoveReading ReadOpponentMove(const SquarePair& highlighted, std::int32_t userSide,
                             const EboardPosition& position, const KnownMoves& known = {}) noexcept;

// Reads the pair the screen shows (two of the lit squares) as ReadOpponentMove does, then
// holds an opponent's move against what the screen shows on the pair: once a move is made
// its source is empty. A piece on the source and none on the destination is the screen's
// move the other way round, ahead of the e-board: the user's own move where the e-board has
// the user's piece on the reading's destination (a capture made with the mouse, or reported
// late). Any other piece on the source: NotTwoSquares, nothing said (not this move, or a
// piece still sliding off its square). Where the screen shows no piece on the source, or
// nothing is known of pieces, the position's reading stands.
MoveReading ReadShownPair(const SquarePair& shown, const ScreenSquares& lit, std::int32_t userSide,
                          const EboardPosition& position, const KnownMoves& known = {}) noexcept;

// The screen shows a piece where the reading's move starts, on the pair as shown: once a move
// is made, its source is empty.
bool SourceShowsPiece(const ScreenSquares& lit, const SquarePair& shown,
                      const MoveReading& reading) noexcept;

// The screen shows a move of the user's on the pair: one square shows a piece, the other
// none, and the e-board has a user's piece on one of them (on the empty one while the
// e-board has not yet seen the move).
bool ShowsUsersMove(const SquarePair& shown, const ScreenSquares& lit, std::int32_t userSide,
                    const EboardPosition& position) noexcept;

} // namespace quorvel

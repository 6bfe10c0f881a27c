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
#include "state/ScreenSquares.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The e-board's placement, a8..h8, a7..h7, ..., h1 (indexed as Square numbers them);
// ' ' for an empty square, FEN letters for pieces (upper case white).
// A zero byte is a square the e-board has not reported; default-constructed, all are.
struct EboardPosition {
    std::array<char, 64> Squares{};

    // The first 64 characters of placement; squares it does not reach stay unreported.
    static EboardPosition FromPlacement(std::string_view placement) noexcept;

    // Copies any array of 64 values that convert to char (such as SharedState's squares).
    template <class Value> static EboardPosition FromSquares(const Value (&squares)[64]) {
        EboardPosition position;
        for (std::size_t i = 0; i < 64; ++i)
            position.Squares[i] = static_cast<char>(squares[i]);
        return position;
    }

    // The piece on the square; 0 for an invalid square.
    char At(Square square) const noexcept;
    // Every square reported and holding ' ' or one of the twelve piece letters.
    bool IsKnown() const noexcept;
};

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

// Whether `after` is `before` with one move of the user's made on it: the user's pieces
// alone arrive, only the user's pieces leave (and an opponent's piece taken en passant);
// no opponent's piece appears or changes (a promoted pawn repeated on the e-board as a
// queen is the opponent's move, not the user's).
bool UsersMoveMadeOn(const EboardPosition& before, const EboardPosition& after,
                     std::int32_t userSide) noexcept;

// The starting position.
EboardPosition StartingPosition() noexcept;

// The position once the move is made: the piece goes from source to destination; a king
// moving two files takes its rook along; a pawn moving aside onto an empty square takes the
// pawn it passed. A promotion leaves the pawn on the last rank.
EboardPosition AfterMove(const EboardPosition& position, Square source,
                         Square destination) noexcept;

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

// The screen shows a move of the user's on the pair: one square shows a piece, the other
// none, and the e-board has a user's piece on one of them (on the empty one while the
// e-board has not yet seen the move).
bool ShowsUsersMove(const SquarePair& shown, const ScreenSquares& lit, std::int32_t userSide,
                    const EboardPosition& position) noexcept;

// The reading of every lit square of a capture.
struct LitReading {
    MoveReading Reading; // the chosen pair's reading; Ambiguous: the first move that fits
    SquarePair Shown;    // the two lit squares it rests on (for a castling, as drawn)
    MoveReading Other;   // Ambiguous: a second, different move that fits
};

// Chooses the move among the lit squares. Two lit squares: that pair, as ReadShownPair
// reads it. More (a site lights the checked king, a selected piece, a premove, besides the
// last move): a lit pair that is known.UsersLast or known.HandedOver gives that verdict;
// otherwise every pair the position reads as an opponent's move, with every other lit
// square explained by the position after it (the user's pieces: the king in check, a
// selected piece, a premove's source; a square such a piece could go to: a move dot, a
// premove's destination; the castling rook's squares), and whose source the screen does not
// show a piece on. One such move:
// OpponentMove; two different ones: Ambiguous; none, more than eight lit squares, or a square the
// screen cannot tell lit or plain: NotTwoSquares (a piece being dragged, a theme misread), and
// nothing is said.
LitReading ReadLitSquares(const ScreenSquares& lit, std::int32_t userSide,
                          const EboardPosition& position, const KnownMoves& known = {}) noexcept;

// The move text handed to the e-board library: the piece letter (case kept) for
// B K N Q R b k n q r, then file and rank; for any other piece the destination alone.
// Writes 3 or 4 bytes with the terminating zero; out must hold at least 4. Null: nothing.
void MakeSanMove(char* out, char piece, char file, char rank) noexcept;

} // namespace quorvel

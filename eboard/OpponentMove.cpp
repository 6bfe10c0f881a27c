/*
 * Turns the two squares a screen highlights into a move by reading them against the e-board's
 * position. The pair from HighlightedSquares goes to ReadShownPair, which lets ReadOpponentMove
 * judge it by the known moves and then by the pieces on both squares. An opponent's move found
 * that way is checked once more against the squares occupied on the screen, which can turn it into
 * the user's move or withhold it. Nothing is kept between calls.
 */
#include "eboard/OpponentMove.h"

#include "eboard/PieceReach.h"

#include <cstddef>

namespace quorvel {

namespace {

constexpr char kEmpty = EboardPosition::kEmpty;

// The square of the shown pair the reading's move starts from, and the other.
SquarePair ShownInMoveOrder(const SquarePair& shown, const MoveReading& reading) noexcept {
    // Only the source is compared: a castling shown as e8 and h8 has the destination g8, which is
    // not in the pair, and the second square is then the rook's.
    return shown.First == reading.Source ? shown : SquarePair{shown.Second, shown.First};
}

void Fill(MoveReading& reading, MoveVerdict verdict, Square source, Square destination, char piece,
          bool white) noexcept {
    reading.Verdict = verdict;
    reading.Source = source;
    reading.Destination = destination;
    reading.SourceName = source.Name();
    reading.DestinationName = destination.Name();
    reading.Piece = piece;
    reading.Mover = white ? 'W' : 'B';
    reading.Text = {reading.Mover,
                    ':',
                    reading.SourceName[0],
                    reading.SourceName[1],
                    reading.DestinationName[0],
                    reading.DestinationName[1],
                    0};
}

// A verdict without a direction: the two squares as given, nothing else.
MoveReading Undirected(MoveVerdict verdict, const SquarePair& pair) noexcept {
    MoveReading reading;
    reading.Verdict = verdict;
    reading.SourceName = pair.First.Name();
    reading.DestinationName = pair.Second.Name();
    return reading;
}

// A known move of the given colour; the piece is looked up where the position has one of
// that colour, the destination first (where it stands once the move is made).
MoveReading KnownMove(MoveVerdict verdict, const SquarePair& move, bool white,
                      const EboardPosition& position) noexcept {
    // Stays 0 when neither square holds a piece of that colour, as after a castling remembered by
    // its king's and rook's squares.
    char piece = 0;
    if (pieces::IsOf(position.At(move.Second), white))
        piece = position.At(move.Second);
    else if (pieces::IsOf(position.At(move.First), white))
        piece = position.At(move.First);
    MoveReading reading;
    Fill(reading, verdict, move.First, move.Second, piece, white);
    return reading;
}

} // namespace

bool SourceShowsPiece(const ScreenSquares& lit, const SquarePair& shown,
                      const MoveReading& reading) noexcept {
    const Square from = ShownInMoveOrder(shown, reading).First;
    return lit.IsOccupied(from.Index());
}

std::optional<SquarePair> HighlightedSquares(const ScreenSquares& lit) noexcept {
    if (lit.LitCount() != 2)
        return std::nullopt;
    Square found[2];
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < 64 && n < 2; ++i)
        if (lit.IsLit(i))
            found[n++] = Square::FromIndex(i);
    // In the rules' order where they gave one, for the texts shown.
    if (lit.RulesSource >= 0 && found[1] == Square::FromIndex(lit.RulesSource))
        return SquarePair{found[1], found[0]};
    // Where the rules gave no source, the lower index comes first, which tells nothing of the
    // move's direction.
    return SquarePair{found[0], found[1]};
}

std::u16string MoveReading::Text16() const {
    std::u16string text;
    for (std::size_t i = 0; i < Text.size() && Text[i] != 0; ++i)
        text += static_cast<char16_t>(static_cast<unsigned char>(Text[i]));
    return text;
}

MoveReading ReadOpponentMove(const SquarePair& highlighted, std::int32_t userSide,
                             const EboardPosition& position, const KnownMoves& known) noexcept {
    const Square a = highlighted.First;
    const Square b = highlighted.Second;
    if (!a.IsValid() || !b.IsValid() || a == b)
        return MoveReading{};
    if (userSide != 0 && userSide != 1) {
        MoveReading reading;
        reading.Verdict = MoveVerdict::NoSide;
        return reading;
    }
    const bool userWhite = userSide == 0;
    const bool opponentWhite = !userWhite;

    // The known moves come before the position because their squares alone identify them. The
    // result takes its direction from the remembered move, not from the highlight.
    if (known.UsersLast && SamePair(highlighted, *known.UsersLast))
        return KnownMove(MoveVerdict::UsersOwnMove, *known.UsersLast, userWhite, position);
    // Must precede the piece tests: once Black's g8 to f6 is repeated on the e-board, the knight
    // stands on f6 and g8 is empty, so they would take f6 as the source and read a move back to
    // g8.
    if (known.HandedOver && SamePair(highlighted, *known.HandedOver))
        return KnownMove(MoveVerdict::OpponentMoveSeen, *known.HandedOver, opponentWhite, position);
    if (!position.IsKnown())
        return Undirected(MoveVerdict::PositionUnknown, highlighted);

    const char pa = position.At(a);
    const char pb = position.At(b);
    const bool opponentA = pieces::IsOf(pa, opponentWhite);
    const bool opponentB = pieces::IsOf(pb, opponentWhite);
    MoveReading reading;

    // The opponent's move is not on the e-board yet, so the one square with the opponent's piece
    // is the source. The other is empty or holds a user's piece to be captured.
    if (opponentA != opponentB) {
        const Square source = opponentA ? a : b;
        const Square destination = opponentA ? b : a;
        if (!CanMove(position, source, destination, opponentWhite))
            return Undirected(MoveVerdict::Disagrees, highlighted);
        Fill(reading, MoveVerdict::OpponentMove, source, destination, position.At(source),
             opponentWhite);
        return reading;
    }
    if (opponentA && opponentB) {
        // Castling shown as the king's and the rook's squares.
        const bool kingA = pa == pieces::Of('K', opponentWhite);
        // When a is not the king, b is taken for it untested; a pair that is no castling depends
        // on CastledKingSquare giving an invalid square.
        const Square king = kingA ? a : b;
        const Square rook = kingA ? b : a;
        const Square castled = CastledKingSquare(position, king, rook, opponentWhite);
        if (!castled.IsValid())
            return Undirected(MoveVerdict::Disagrees, highlighted);
        Fill(reading, MoveVerdict::OpponentMove, king, castled, position.At(king), opponentWhite);
        return reading;
    }
    // No opponent's piece on either square.
    if ((pa == kEmpty) != (pb == kEmpty)) {
        // The remaining piece is the user's, already moved on the e-board, so the empty square is
        // the source: e2 empty and a pawn on e4 reads as e2 to e4.
        const Square source = pa == kEmpty ? a : b;
        const Square destination = pa == kEmpty ? b : a;
        Fill(reading, MoveVerdict::UsersOwnMove, source, destination, position.At(destination),
             userWhite);
        return reading;
    }
    if (pa == kEmpty && pb == kEmpty && a.Rank() == b.Rank() && (a.Rank() == 1 || a.Rank() == 8)) {
        // A castling shown as the king's and the rook's squares, already made.
        const bool white = a.Rank() == 1;
        // File 4 is the e-file. If neither square lies on it, b is taken and the next test rejects
        // the pair.
        const Square king = a.File() == 4 ? a : b;
        const Square rook = a.File() == 4 ? b : a;
        if (king.File() == 4 && (rook.File() == 0 || rook.File() == 7)) {
            const bool kingside = rook.File() == 7;
            const Square castled = Square::At(kingside ? 6 : 2, a.Rank());
            const Square rookCastled = Square::At(kingside ? 5 : 3, a.Rank());
            if (position.At(castled) == pieces::Of('K', white) &&
                position.At(rookCastled) == pieces::Of('R', white)) {
                // The rank gives the colour. With e1 and h1 empty, a white king on g1 and a rook
                // on f1, this reads e1 to g1: the user's own move for White, an opponent's move
                // already seen for Black.
                Fill(reading,
                     white == userWhite ? MoveVerdict::UsersOwnMove : MoveVerdict::OpponentMoveSeen,
                     king, castled, position.At(castled), white);
                return reading;
            }
        }
    }
    return Undirected(MoveVerdict::Disagrees, highlighted);
}

MoveReading ReadShownPair(const SquarePair& shown, const ScreenSquares& lit, std::int32_t userSide,
                          const EboardPosition& position, const KnownMoves& known) noexcept {
    MoveReading reading = ReadOpponentMove(shown, userSide, position, known);
    // An opponent's move stands only once its source is empty on the screen; other verdicts pass
    // through unchanged.
    if (reading.Verdict != MoveVerdict::OpponentMove || !SourceShowsPiece(lit, shown, reading))
        return reading;
    const Square to = ShownInMoveOrder(shown, reading).Second;
    const bool userWhite = userSide == 0;
    // Example for a white user: the e-board has a white pawn on e4 and a black one on d5, which
    // reads as d5 takes e4. If the screen shows d5 occupied and e4 empty, White captured, and the
    // move becomes e4 to d5.
    if (!lit.IsOccupied(to.Index()) && pieces::IsOf(position.At(reading.Destination), userWhite)) {
        // The user's piece went the other way on the screen.
        MoveReading users;
        Fill(users, MoveVerdict::UsersOwnMove, reading.Destination, reading.Source,
             position.At(reading.Destination), userWhite);
        return users;
    }
    // Not this move, or not yet: a piece still sliding off its square.
    return MoveReading{};
}

bool ShowsUsersMove(const SquarePair& shown, const ScreenSquares& lit, std::int32_t userSide,
                    const EboardPosition& position) noexcept {
    const bool first = lit.IsOccupied(shown.First.Index());
    const bool second = lit.IsOccupied(shown.Second.Index());
    // A finished move leaves one square occupied and one empty. A castling shown by its king's and
    // rook's squares empties both, so it gives false here.
    if (first == second || (userSide != 0 && userSide != 1))
        return false;
    const bool userWhite = userSide == 0;
    // Either square counts, as the e-board may be behind the screen or level with it. An
    // opponent's capture of a user's piece would pass too, so the dispatch asks only after a
    // UsersOwnMove verdict.
    return pieces::IsOf(position.At(shown.First), userWhite) ||
           pieces::IsOf(position.At(shown.Second), userWhite);
}

} // namespace quorvel

// Checks of a position-aware reading of a highlighted pair, shared by the fuzz targets of
// the reading and of the recogniser: what each verdict promises about the fields, and that
// the order of the two squares changes nothing but the order of an undirected pair.
#pragma once

#include "FuzzSupport.h"

#include "eboard/OpponentMove.h"

#include <cstring>

namespace quorvel::fuzz {

namespace reading {

inline bool IsPiece(char c) {
    return c != 0 && std::strchr("KQRBNPkqrbnp", c) != nullptr;
}
inline bool IsWhite(char c) {
    return IsPiece(c) && c >= 'A' && c <= 'Z';
}
inline bool SameSquares(const SquarePair& a, Square x, Square y) {
    return (a.First == x && a.Second == y) || (a.First == y && a.Second == x);
}
inline bool Contains(const SquarePair& pair, Square s) {
    return pair.First == s || pair.Second == s;
}
inline bool NamesAre(const std::array<char, 3>& name, Square s) {
    return name == s.Name();
}
inline bool TextIsMove(const MoveReading& r) {
    return r.Text[0] == r.Mover && r.Text[1] == ':' && r.Text[2] == r.SourceName[0] &&
           r.Text[3] == r.SourceName[1] && r.Text[4] == r.DestinationName[0] &&
           r.Text[5] == r.DestinationName[1] && r.Text[6] == 0;
}
inline bool Empty(const MoveReading& r) {
    const MoveReading blank;
    return r.Source == blank.Source && r.Destination == blank.Destination &&
           r.SourceName == blank.SourceName && r.DestinationName == blank.DestinationName &&
           r.Piece == 0 && r.Mover == 0 && r.Text == blank.Text;
}

} // namespace reading

// The reading of `pair` for a user playing `userSide` on `position`.
inline void CheckReading(const MoveReading& r, const SquarePair& pair, std::int32_t userSide,
                         const EboardPosition& position, const KnownMoves& known) {
    using namespace reading;
    const bool twoSquares =
        pair.First.IsValid() && pair.Second.IsValid() && pair.First != pair.Second;
    if (!twoSquares) {
        FUZZ_CHECK(r.Verdict == MoveVerdict::NotTwoSquares && Empty(r));
        return;
    }
    if (userSide != 0 && userSide != 1) {
        FUZZ_CHECK(r.Verdict == MoveVerdict::NoSide);
        FUZZ_CHECK(r.SourceName[0] == 0 && r.Text[0] == 0 && r.Piece == 0);
        return;
    }
    const bool userWhite = userSide == 0;
    const char opponentMover = userWhite ? 'B' : 'W';
    const char userMover = userWhite ? 'W' : 'B';
    const bool knownUsers =
        known.UsersLast && SameSquares(pair, known.UsersLast->First, known.UsersLast->Second);
    const bool knownHanded =
        known.HandedOver && SameSquares(pair, known.HandedOver->First, known.HandedOver->Second);
    switch (r.Verdict) {
    case MoveVerdict::NotTwoSquares:
    case MoveVerdict::NoSide:
    case MoveVerdict::Ambiguous:
        FUZZ_CHECK(false && "a pair of two squares with a side reads as neither");
        break;
    case MoveVerdict::PositionUnknown:
        FUZZ_CHECK(!position.IsKnown() && !knownUsers && !knownHanded);
        [[fallthrough]];
    case MoveVerdict::Disagrees:
        FUZZ_CHECK(NamesAre(r.SourceName, pair.First) && NamesAre(r.DestinationName, pair.Second));
        FUZZ_CHECK(r.Piece == 0 && r.Mover == 0 && r.Text[0] == 0);
        FUZZ_CHECK(!knownUsers && !knownHanded);
        break;
    case MoveVerdict::OpponentMove:
        FUZZ_CHECK(position.IsKnown() && !knownUsers && !knownHanded);
        FUZZ_CHECK(r.Mover == opponentMover);
        // The opponent's piece still stands on the source: its move is not made yet.
        FUZZ_CHECK(r.Piece == position.At(r.Source));
        FUZZ_CHECK(IsPiece(r.Piece) && IsWhite(r.Piece) == !userWhite);
        FUZZ_CHECK(Contains(pair, r.Source));
        // The destination is the other square, or for a castling the king's new square.
        FUZZ_CHECK(Contains(pair, r.Destination) ||
                   ((r.Piece == 'K' || r.Piece == 'k') && r.Destination.Rank() == r.Source.Rank() &&
                    (r.Destination.File() == 2 || r.Destination.File() == 6)));
        break;
    case MoveVerdict::UsersOwnMove:
        FUZZ_CHECK(r.Mover == userMover);
        FUZZ_CHECK(!knownHanded || knownUsers);
        break;
    case MoveVerdict::OpponentMoveSeen:
        FUZZ_CHECK(r.Mover == opponentMover);
        FUZZ_CHECK(!knownUsers);
        break;
    }
    if (r.Verdict == MoveVerdict::OpponentMove || r.Verdict == MoveVerdict::UsersOwnMove ||
        r.Verdict == MoveVerdict::OpponentMoveSeen) {
        FUZZ_CHECK(r.Source.IsValid() && r.Destination.IsValid() && r.Source != r.Destination);
        FUZZ_CHECK(NamesAre(r.SourceName, r.Source) && NamesAre(r.DestinationName, r.Destination));
        FUZZ_CHECK(TextIsMove(r));
        FUZZ_CHECK(r.Piece == 0 || IsPiece(r.Piece));
        FUZZ_CHECK(r.Text16().size() == 6);
    }

    // The order of the two squares carries no meaning.
    const MoveReading swapped =
        ReadOpponentMove(SquarePair{pair.Second, pair.First}, userSide, position, known);
    FUZZ_CHECK(swapped.Verdict == r.Verdict);
    if (r.Verdict == MoveVerdict::Disagrees || r.Verdict == MoveVerdict::PositionUnknown) {
        FUZZ_CHECK(swapped.SourceName == r.DestinationName &&
                   swapped.DestinationName == r.SourceName);
    } else {
        FUZZ_CHECK(swapped.Source == r.Source && swapped.Destination == r.Destination &&
                   swapped.Piece == r.Piece && swapped.Text == r.Text);
    }
}

// A position from the input: mostly squares of the twelve letters and the empty square,
// sometimes any byte (a report not yet made, or damaged).
inline EboardPosition TakePosition(ByteReader& in) {
    static const char kSquares[] = " PNBRQKpnbrqk";
    EboardPosition position;
    const bool raw = (in.Byte() & 7) == 0;
    for (char& c : position.Squares) {
        const std::uint8_t b = in.Byte();
        c = raw ? static_cast<char>(b) : kSquares[b % 13];
    }
    return position;
}

inline Square TakeSquare(ByteReader& in) {
    const std::uint8_t b = in.Byte();
    if ((b & 0xC0) == 0xC0) // now and then a square off the board
        return Square::At(in.Range(-2, 9), in.Range(-1, 10));
    return Square::At(b & 7, ((b >> 3) & 7) + 1);
}

inline KnownMoves TakeKnown(ByteReader& in) {
    KnownMoves known;
    const std::uint8_t b = in.Byte();
    if ((b & 1) != 0) {
        const Square x = TakeSquare(in);
        known.UsersLast = SquarePair{x, TakeSquare(in)};
    }
    if ((b & 2) != 0) {
        const Square x = TakeSquare(in);
        known.HandedOver = SquarePair{x, TakeSquare(in)};
    }
    return known;
}

} // namespace quorvel::fuzz

#include "eboard/OpponentMove.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace quorvel {

namespace {

constexpr char kEmpty = ' ';

bool IsPieceLetter(char c) noexcept {
    return c != 0 && std::strchr("KQRBNPkqrbnp", c) != nullptr;
}

bool IsWhitePiece(char c) noexcept {
    return IsPieceLetter(c) && c >= 'A' && c <= 'Z';
}

bool IsPieceOf(char c, bool white) noexcept {
    return IsPieceLetter(c) && IsWhitePiece(c) == white;
}

// The piece letter of the given colour: 'K' or 'k' for 'K'.
char PieceOf(char upper, bool white) noexcept {
    return white ? upper : static_cast<char>(upper - 'A' + 'a');
}

char UpperOf(char piece) noexcept {
    return piece >= 'a' && piece <= 'z' ? static_cast<char>(piece - 'a' + 'A') : piece;
}

int Sign(std::int32_t v) noexcept {
    return (v > 0) - (v < 0);
}

// Every square strictly between two squares on one line is empty.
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

std::int32_t HomeRank(bool white) noexcept {
    return white ? 1 : 8;
}

// King on its home square and a rook of its colour on the corner of the same rank, the
// squares between them empty: the king's castled square, else an invalid square.
Square CastledKingSquare(const EboardPosition& position, Square king, Square rook,
                         bool white) noexcept {
    const std::int32_t rank = HomeRank(white);
    if (king != Square::At(4, rank) || rook.Rank() != rank ||
        (rook.File() != 0 && rook.File() != 7))
        return Square();
    if (position.At(king) != PieceOf('K', white) || position.At(rook) != PieceOf('R', white))
        return Square();
    if (!PathClear(position, king, rook))
        return Square();
    return Square::At(rook.File() == 7 ? 6 : 2, rank);
}

// Whether the piece on `from`, of the given colour, can move to `to` on this position;
// `to` is empty or holds a piece of the other colour. Check is not looked at: the
// e-board library is the judge of legality, this only rules out what the pair cannot be.
bool CanMove(const EboardPosition& position, Square from, Square to, bool white) noexcept {
    const char piece = UpperOf(position.At(from));
    const std::int32_t df = to.File() - from.File();
    const std::int32_t dr = to.Rank() - from.Rank();
    const std::int32_t adf = std::abs(df);
    const std::int32_t adr = std::abs(dr);
    const bool diagonal = adf == adr && adf > 0;
    const bool straight = (df == 0) != (dr == 0);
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
        if (target)
            return true;
        // En passant: the user's pawn that just passed stands beside the source.
        return from.Rank() == (white ? 5 : 4) &&
               position.At(Square::At(to.File(), from.Rank())) == PieceOf('P', !white);
    }
    default:
        return false;
    }
}

// Where the piece could go on an open board: a move dot or a premove's destination.
bool Reaches(char piece, Square from, Square to, bool white) noexcept {
    const std::int32_t df = to.File() - from.File();
    const std::int32_t dr = to.Rank() - from.Rank();
    const std::int32_t adf = std::abs(df);
    const std::int32_t adr = std::abs(dr);
    const bool diagonal = adf == adr && adf > 0;
    const bool straight = (df == 0) != (dr == 0);
    switch (UpperOf(piece)) {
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

// The squares a move touches besides its own two: a castling's rook squares.
std::uint64_t RookSquaresOf(const EboardPosition& position, const MoveReading& move) noexcept {
    if (UpperOf(position.At(move.Source)) != 'K' ||
        std::abs(move.Destination.File() - move.Source.File()) != 2)
        return 0;
    const bool kingside = move.Destination.File() > move.Source.File();
    const std::int32_t rank = move.Source.Rank();
    return Square::At(kingside ? 7 : 0, rank).Bit() | Square::At(kingside ? 5 : 3, rank).Bit();
}

// Every square of rest is a user's piece after the move, or a square one of the lit user's
// pieces could go to.
bool ExplainsTheRest(const EboardPosition& after, std::uint64_t rest, bool userWhite) noexcept {
    for (std::int32_t i = 0; i < 64; ++i) {
        if ((rest & ScreenSquares::Bit(i)) == 0 ||
            IsPieceOf(after.Squares[static_cast<std::size_t>(i)], userWhite))
            continue;
        bool reached = false;
        for (std::int32_t j = 0; j < 64 && !reached; ++j) {
            const char piece = after.Squares[static_cast<std::size_t>(j)];
            reached = (rest & ScreenSquares::Bit(j)) != 0 && IsPieceOf(piece, userWhite) &&
                      Reaches(piece, Square::FromIndex(j), Square::FromIndex(i), userWhite);
        }
        if (!reached)
            return false;
    }
    return true;
}

// The square of the shown pair the reading's move starts from, and the other.
SquarePair ShownInMoveOrder(const SquarePair& shown, const MoveReading& reading) noexcept {
    return shown.First == reading.Source ? shown : SquarePair{shown.Second, shown.First};
}

// The screen shows a piece where the reading's move starts: once made, that square is empty.
bool SourceShowsPiece(const ScreenSquares& lit, const SquarePair& shown,
                      const MoveReading& reading) noexcept {
    const Square from = ShownInMoveOrder(shown, reading).First;
    return lit.IsOccupied(from.Index());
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
    char piece = 0;
    if (IsPieceOf(position.At(move.Second), white))
        piece = position.At(move.Second);
    else if (IsPieceOf(position.At(move.First), white))
        piece = position.At(move.First);
    MoveReading reading;
    Fill(reading, verdict, move.First, move.Second, piece, white);
    return reading;
}

} // namespace

EboardPosition EboardPosition::FromPlacement(std::string_view placement) noexcept {
    EboardPosition position;
    for (std::size_t i = 0; i < 64 && i < placement.size(); ++i)
        position.Squares[i] = placement[i];
    return position;
}

char EboardPosition::At(Square square) const noexcept {
    if (!square.IsValid())
        return 0;
    return Squares[static_cast<std::size_t>(square.Index())];
}

bool EboardPosition::IsKnown() const noexcept {
    for (const char c : Squares)
        if (c != kEmpty && !IsPieceLetter(c))
            return false;
    return true;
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

    if (known.UsersLast && SamePair(highlighted, *known.UsersLast))
        return KnownMove(MoveVerdict::UsersOwnMove, *known.UsersLast, userWhite, position);
    if (known.HandedOver && SamePair(highlighted, *known.HandedOver))
        return KnownMove(MoveVerdict::OpponentMoveSeen, *known.HandedOver, opponentWhite, position);
    if (!position.IsKnown())
        return Undirected(MoveVerdict::PositionUnknown, highlighted);

    const char pa = position.At(a);
    const char pb = position.At(b);
    const bool opponentA = IsPieceOf(pa, opponentWhite);
    const bool opponentB = IsPieceOf(pb, opponentWhite);
    MoveReading reading;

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
        const bool kingA = pa == PieceOf('K', opponentWhite);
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
        const Square source = pa == kEmpty ? a : b;
        const Square destination = pa == kEmpty ? b : a;
        Fill(reading, MoveVerdict::UsersOwnMove, source, destination, position.At(destination),
             userWhite);
        return reading;
    }
    if (pa == kEmpty && pb == kEmpty && a.Rank() == b.Rank() && (a.Rank() == 1 || a.Rank() == 8)) {
        // A castling shown as the king's and the rook's squares, already made.
        const bool white = a.Rank() == 1;
        const Square king = a.File() == 4 ? a : b;
        const Square rook = a.File() == 4 ? b : a;
        if (king.File() == 4 && (rook.File() == 0 || rook.File() == 7)) {
            const bool kingside = rook.File() == 7;
            const Square castled = Square::At(kingside ? 6 : 2, a.Rank());
            const Square rookCastled = Square::At(kingside ? 5 : 3, a.Rank());
            if (position.At(castled) == PieceOf('K', white) &&
                position.At(rookCastled) == PieceOf('R', white)) {
                Fill(reading,
                     white == userWhite ? MoveVerdict::UsersOwnMove : MoveVerdict::OpponentMoveSeen,
                     king, castled, position.At(castled), white);
                return reading;
            }
        }
    }
    return Undirected(MoveVerdict::Disagrees, highlighted);
}

bool UsersMoveMadeOn(const EboardPosition& before, const EboardPosition& after,
                     std::int32_t userSide) noexcept {
    if (userSide != 0 && userSide != 1)
        return false;
    const bool userWhite = userSide == 0;
    bool left = false;
    bool arrived = false;
    for (std::size_t i = 0; i < 64; ++i) {
        const char was = before.Squares[i];
        const char is = after.Squares[i];
        if (was == is)
            continue;
        if (was == 0 || is == 0)
            return false;
        if (IsPieceOf(is, userWhite))
            arrived = true;
        else if (is == kEmpty)
            left = left || IsPieceOf(was, userWhite);
        else
            return false;
    }
    return left && arrived;
}

EboardPosition StartingPosition() noexcept {
    return EboardPosition::FromPlacement("rnbqkbnr"
                                         "pppppppp"
                                         "                                "
                                         "PPPPPPPP"
                                         "RNBQKBNR");
}

EboardPosition AfterMove(const EboardPosition& position, Square source,
                         Square destination) noexcept {
    EboardPosition after = position;
    if (!source.IsValid() || !destination.IsValid() || source == destination)
        return after;
    const auto at = [&after](Square square) -> char& {
        return after.Squares[static_cast<std::size_t>(square.Index())];
    };
    const char piece = position.At(source);
    const std::int32_t df = destination.File() - source.File();
    if (UpperOf(piece) == 'P' && df != 0 && position.At(destination) == kEmpty)
        at(Square::At(destination.File(), source.Rank())) = kEmpty;
    if (UpperOf(piece) == 'K' && std::abs(df) == 2 && source.Rank() == destination.Rank()) {
        const Square rook = Square::At(df > 0 ? 7 : 0, source.Rank());
        at(Square::At(df > 0 ? 5 : 3, source.Rank())) = position.At(rook);
        at(rook) = kEmpty;
    }
    at(destination) = piece;
    at(source) = kEmpty;
    return after;
}

MoveReading ReadShownPair(const SquarePair& shown, const ScreenSquares& lit, std::int32_t userSide,
                          const EboardPosition& position, const KnownMoves& known) noexcept {
    MoveReading reading = ReadOpponentMove(shown, userSide, position, known);
    if (reading.Verdict != MoveVerdict::OpponentMove || !SourceShowsPiece(lit, shown, reading))
        return reading;
    const Square to = ShownInMoveOrder(shown, reading).Second;
    const bool userWhite = userSide == 0;
    if (!lit.IsOccupied(to.Index()) && IsPieceOf(position.At(reading.Destination), userWhite)) {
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
    if (first == second || (userSide != 0 && userSide != 1))
        return false;
    const bool userWhite = userSide == 0;
    return IsPieceOf(position.At(shown.First), userWhite) ||
           IsPieceOf(position.At(shown.Second), userWhite);
}

LitReading ReadLitSquares(const ScreenSquares& lit, std::int32_t userSide,
                          const EboardPosition& position, const KnownMoves& known) noexcept {
    constexpr std::int32_t kMostLit = 8;
    LitReading out;
    // Squares the screen cannot tell lit or plain: the move is read with each of them lit and
    // plain, and handed over only when every way reads the same move.
    if (lit.Unsure != 0) {
        std::array<std::int32_t, 3> unsure{};
        std::int32_t k = 0;
        for (std::int32_t i = 0; i < 64; ++i)
            if ((lit.Unsure & ScreenSquares::Bit(i)) != 0) {
                if (k == 3)
                    return out;
                unsure[static_cast<std::size_t>(k++)] = i;
            }
        for (std::int32_t ways = 0; ways < (1 << k); ++ways) {
            ScreenSquares one = lit;
            one.Unsure = 0;
            one.Lit &= ~lit.Unsure;
            for (std::int32_t j = 0; j < k; ++j)
                if ((ways >> j & 1) != 0)
                    one.Lit |= ScreenSquares::Bit(unsure[static_cast<std::size_t>(j)]);
            const LitReading reading = ReadLitSquares(one, userSide, position, known);
            if (reading.Reading.Verdict != MoveVerdict::OpponentMove)
                return LitReading{};
            if (ways == 0)
                out = reading;
            else if (std::string_view(reading.Reading.Text.data()) !=
                     std::string_view(out.Reading.Text.data()))
                return LitReading{};
        }
        return out;
    }
    std::array<Square, kMostLit> squares{};
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < 64 && n <= kMostLit; ++i)
        if (lit.IsLit(i)) {
            if (n < kMostLit)
                squares[static_cast<std::size_t>(n)] = Square::FromIndex(i);
            ++n;
        }
    if (n < 2 || n > kMostLit)
        return out;
    if (n == 2) {
        // Two lit squares are the pair itself.
        out.Shown = HighlightedSquares(lit).value_or(SquarePair{});
        out.Reading = ReadShownPair(out.Shown, lit, userSide, position, known);
        return out;
    }
    if (userSide != 0 && userSide != 1) {
        out.Reading.Verdict = MoveVerdict::NoSide;
        return out;
    }
    // The screen's last move is one the dispatch already knows: the rest is decoration.
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = i + 1; j < n; ++j) {
            const SquarePair pair{squares[static_cast<std::size_t>(i)],
                                  squares[static_cast<std::size_t>(j)]};
            if ((known.UsersLast && SamePair(pair, *known.UsersLast)) ||
                (known.HandedOver && SamePair(pair, *known.HandedOver))) {
                out.Shown = pair;
                out.Reading = ReadOpponentMove(pair, userSide, position, known);
                return out;
            }
        }
    if (!position.IsKnown()) {
        out.Reading.Verdict = MoveVerdict::PositionUnknown;
        return out;
    }
    const bool userWhite = userSide == 0;
    bool found = false;
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = i + 1; j < n; ++j) {
            const SquarePair pair{squares[static_cast<std::size_t>(i)],
                                  squares[static_cast<std::size_t>(j)]};
            const MoveReading reading = ReadOpponentMove(pair, userSide, position);
            if (reading.Verdict != MoveVerdict::OpponentMove ||
                SourceShowsPiece(lit, pair, reading))
                continue;
            const std::uint64_t rest = lit.Lit & ~(pair.First.Bit() | pair.Second.Bit() |
                                                   RookSquaresOf(position, reading));
            if (!ExplainsTheRest(AfterMove(position, reading.Source, reading.Destination), rest,
                                 userWhite))
                continue;
            if (!found) {
                found = true;
                out.Reading = reading;
                // Source first, as the pair is remembered once handed over.
                out.Shown =
                    reading.Source == pair.Second ? SquarePair{pair.Second, pair.First} : pair;
            } else if (reading.Source != out.Reading.Source ||
                       reading.Destination != out.Reading.Destination) {
                out.Other = reading;
                out.Reading.Verdict = MoveVerdict::Ambiguous;
                return out;
            }
        }
    if (!found)
        out.Reading = MoveReading{};
    return out;
}

void MakeSanMove(char* out, char piece, char file, char rank) noexcept {
    if (out == nullptr)
        return;
    std::size_t n = 0;
    if (piece != 0 && std::strchr("BKNQRbknqr", piece) != nullptr)
        out[n++] = piece;
    out[n++] = file;
    out[n++] = rank;
    out[n] = 0;
}

} // namespace quorvel

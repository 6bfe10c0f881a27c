/*
 * Reads the opponent's move out of the lit squares in stages, each of which may end the search.
 * Squares of doubtful state are settled first, by calling the same function again for every lit or
 * plain combination. Then the count decides: two squares are read directly, while three to eight
 * are searched pair by pair, remembered moves before new ones. A new pair is accepted only if the
 * position after its move accounts for the other lit squares.
 */
#include "eboard/LitReading.h"

#include "eboard/PieceReach.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace quorvel {

namespace {

// The squares a move touches besides its own two: a castling's rook squares.
std::uint64_t RookSquaresOf(const EboardPosition& position, const MoveReading& move) noexcept {
    if (pieces::Upper(position.At(move.Source)) != 'K' ||
        std::abs(move.Destination.File() - move.Source.File()) != 2)
        return 0;
    // For e1 to g1 this gives h1 and f1, for e8 to c8 it gives a8 and d8. The caller takes them
    // out of the squares that still need explaining.
    const bool kingside = move.Destination.File() > move.Source.File();
    const std::int32_t rank = move.Source.Rank();
    return Square::At(kingside ? 7 : 0, rank).Bit() | Square::At(kingside ? 5 : 3, rank).Bit();
}

// Every square of rest is a user's piece after the move, or a square one of the lit user's
// pieces could go to.
bool ExplainsTheRest(const EboardPosition& after, std::uint64_t rest, bool userWhite) noexcept {
    for (std::int32_t i = 0; i < 64; ++i) {
        if ((rest & ScreenSquares::Bit(i)) == 0 ||
            pieces::IsOf(after.Squares[static_cast<std::size_t>(i)], userWhite))
            continue;
        // Only a user's piece that is itself among the remaining lit squares can explain another
        // square. Reaches is given the piece and the two squares but not the position, so pieces
        // standing in between do not rule a square out.
        bool reached = false;
        for (std::int32_t j = 0; j < 64 && !reached; ++j) {
            const char piece = after.Squares[static_cast<std::size_t>(j)];
            reached = (rest & ScreenSquares::Bit(j)) != 0 && pieces::IsOf(piece, userWhite) &&
                      Reaches(piece, Square::FromIndex(j), Square::FromIndex(i), userWhite);
        }
        if (!reached)
            return false;
    }
    return true;
}

} // namespace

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
                // A fourth doubtful square ends the reading with the default result, which keeps
                // the combinations below to at most eight.
                if (k == 3)
                    return out;
                unsure[static_cast<std::size_t>(k++)] = i;
            }
        for (std::int32_t ways = 0; ways < (1 << k); ++ways) {
            ScreenSquares one = lit;
            // With no doubtful square left, the nested call skips this block, so the recursion is
            // one level deep.
            one.Unsure = 0;
            one.Lit &= ~lit.Unsure;
            // Each bit of ways stands for one doubtful square: with two of them, ways 2 lights the
            // second and leaves the first plain.
            for (std::int32_t j = 0; j < k; ++j)
                if ((ways >> j & 1) != 0)
                    one.Lit |= ScreenSquares::Bit(unsure[static_cast<std::size_t>(j)]);
            const LitReading reading = ReadLitSquares(one, userSide, position, known);
            if (reading.Reading.Verdict != MoveVerdict::OpponentMove)
                return LitReading{};
            // The first way, with every doubtful square plain, supplies the result, Shown
            // included; the later ways can only confirm its move text or void it.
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
    // Counting stops at nine, enough to know there are too many, and the inner check keeps the
    // ninth from being written past the array.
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
            // This comes before the check that the position is known, so a remembered pair is
            // recognised even while squares are unreported.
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
            // The known moves are not passed here, since a pair matching one of them has already
            // returned above.
            const MoveReading reading = ReadOpponentMove(pair, userSide, position);
            if (reading.Verdict != MoveVerdict::OpponentMove ||
                SourceShowsPiece(lit, pair, reading))
                continue;
            const std::uint64_t rest = lit.Lit & ~(pair.First.Bit() | pair.Second.Bit() |
                                                   RookSquaresOf(position, reading));
            // Say the user is White and d8, h4 and e1 are lit after a queen check. For d8 to h4
            // the rest is e1, which holds the user's king in the position after the move, so the
            // pair fits.
            if (!ExplainsTheRest(AfterMove(position, reading.Source, reading.Destination), rest,
                                 userWhite))
                continue;
            // Different pairs may read as the same move, which is no ambiguity: the first pair
            // stays in Shown. Only another source or destination makes a second move, and the
            // search then stops at once with both readings kept.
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

} // namespace quorvel

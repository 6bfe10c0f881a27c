/*
 * Explains the difference between the pieces on the screen and the e-board's position. The cheap
 * whole-board comparisons come first: agreement, a new game, then a takeback. Only when none fits
 * is a move sought by trial: ReadOpponentMove judges each candidate pair, and ShowsAfter compares
 * the resulting position with the screen. Exactly one fit is reported as the opponent's move;
 * anything else comes back as the set of differing squares.
 */
#include "eboard/PlacementMove.h"

#include "eboard/NewGame.h"

namespace quorvel {

namespace {

// Whether the screen shows `position` wherever it knows a square.
bool Shows(const ScreenPlacement& screen, const EboardPosition& position) noexcept {
    return position.IsKnown() && screen.DiffersFrom(position.Squares) == 0;
}

// Whether the screen shows the position after the move, with every square the move changes
// known; `promoted` gets the piece a pawn reaching the last rank shows.
bool ShowsAfter(const ScreenPlacement& screen, const EboardPosition& position, Square source,
                Square destination, char& promoted) noexcept {
    EboardPosition after = AfterMove(position, source, destination);
    const auto dest = static_cast<std::size_t>(destination.Index());
    promoted = 0;
    const char moved = after.Squares[dest];
    // AfterMove's result may still hold a pawn on the last rank, so the promoted piece is taken
    // from the screen. For a white pawn reaching e8 where the screen shows 'Q', `after` gets 'Q'
    // there; a pawn or an unknown square on e8 rejects the move.
    if ((moved == 'P' && destination.Rank() == 8) || (moved == 'p' && destination.Rank() == 1)) {
        const char shown = screen.Squares[dest];
        const bool white = moved == 'P';
        const bool promotion = shown == (white ? 'Q' : 'q') || shown == (white ? 'R' : 'r') ||
                               shown == (white ? 'B' : 'b') || shown == (white ? 'N' : 'n');
        if (!promotion)
            return false;
        after.Squares[dest] = shown;
        promoted = shown;
    }
    // DiffersFrom passes over unknown squares, so without this loop a move could fit merely
    // because its squares were not read.
    for (std::size_t i = 0; i < 64; ++i)
        if (after.Squares[i] != position.Squares[i] &&
            screen.Squares[i] == ScreenPlacement::kUnknown)
            return false;
    return screen.DiffersFrom(after.Squares) == 0;
}

} // namespace

PlacementReading ReadPlacementAgainst(const ScreenPlacement& screen, std::int32_t userSide,
                                      const EboardPosition& position,
                                      const EarlierPositions& earlier) noexcept {
    PlacementReading reading;
    if ((userSide != 0 && userSide != 1) || !position.IsKnown() ||
        64 - screen.UnknownCount() < kMinKnownSquares)
        return reading;
    const std::uint64_t differing = screen.DiffersFrom(position.Squares);
    // Tested before the new game, so two boards that both stand at the start agree.
    if (differing == 0) {
        reading.Verdict = PlacementVerdict::Agrees;
        return reading;
    }
    // Before any move: the opponent's last move taken back shows its piece on its square
    // again, which reads as a move back as well.
    if (Shows(screen, EboardPosition::FromPlacement(kStartingPlacement))) {
        reading.Verdict = PlacementVerdict::NewGame;
        return reading;
    }
    // Newest first, so the shortest takeback wins: index 0 gives PliesBack 1. Shows refuses
    // entries that are not known yet.
    for (std::size_t back = 0; back < earlier.Plies.size(); ++back)
        if (Shows(screen, earlier.Plies[back])) {
            reading.Verdict = PlacementVerdict::TakeBack;
            reading.PliesBack = static_cast<std::int32_t>(back) + 1;
            return reading;
        }
    const bool opponentWhite = userSide == 1;
    std::int32_t found = 0;
    for (std::int32_t from = 0; from < 64; ++from) {
        const char piece = position.Squares[static_cast<std::size_t>(from)];
        if (piece == ' ' || pieces::IsWhite(piece) != opponentWhite)
            continue;
        // The move leaves its source: the screen must show it empty.
        if (screen.Squares[static_cast<std::size_t>(from)] != ScreenPlacement::kEmpty)
            continue;
        const Square source = Square::FromIndex(from);
        for (std::int32_t to = 0; to < 64; ++to) {
            if (to == from)
                continue;
            const Square destination = Square::FromIndex(to);
            const MoveReading move =
                ReadOpponentMove(SquarePair{source, destination}, userSide, position);
            // ReadOpponentMove decides source and destination itself, so a pair it reads as other
            // squares is dropped here.
            if (move.Verdict != MoveVerdict::OpponentMove || move.Source != source ||
                move.Destination != destination)
                continue;
            char promoted = 0;
            if (!ShowsAfter(screen, position, source, destination, promoted))
                continue;
            // The search goes on after the first fit, because a second one makes the move
            // uncertain and ends in Differs. Move and Promoted then still hold the first fit, so
            // they count only under OpponentMove.
            if (++found == 1) {
                reading.Move = move;
                reading.Promoted = promoted;
            }
        }
    }
    if (found == 1) {
        reading.Verdict = PlacementVerdict::OpponentMove;
        return reading;
    }
    reading.Verdict = PlacementVerdict::Differs;
    reading.Differing = differing;
    return reading;
}

// `most` must not exceed 9: nine names with separators, the trailing ", ..." and the terminator
// take 34 + 5 + 1 = 40 characters.
std::array<char, 40> DifferingSquaresText(std::uint64_t squares, std::int32_t most) noexcept {
    std::array<char, 40> text{};
    std::size_t n = 0;
    std::int32_t named = 0;
    for (std::int32_t i = 0; i < 64; ++i) {
        if ((squares >> i & 1u) == 0)
            continue;
        // Reached only on a further set bit, so exactly `most` squares end without dots. With
        // `most` at 2, three squares give two names and ", ...".
        if (named == most) {
            for (const char c : {',', ' ', '.', '.', '.'})
                text[n++] = c;
            break;
        }
        if (named > 0) {
            text[n++] = ',';
            text[n++] = ' ';
        }
        const std::array<char, 3> name = Square::FromIndex(i).Name();
        text[n++] = name[0];
        text[n++] = name[1];
        ++named;
    }
    text[n] = 0;
    return text;
}

} // namespace quorvel

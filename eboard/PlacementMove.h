// Reading the screen's whole placement against the e-board's: whatever the screen lights,
// the pieces themselves tell the opponent's move (a premove the site plays at once after it,
// a theme without a last-move light, a light missed), a takeback or a new game on the
// screen, or a board that differs from the e-board and where.
//
// Pure logic: no shared state, nothing kept between calls, never throws. Any thread may
// call it on its own values; the caller passes the e-board's position as one snapshot.
#pragma once

#include "eboard/OpponentMove.h"
#include "state/ScreenPlacement.h"

#include <array>
#include <cstdint>

namespace quorvel {

enum class PlacementVerdict {
    NotRead,      // too few squares read, or no side or position: nothing to say
    Agrees,       // the screen shows the e-board's position (unknown squares aside)
    OpponentMove, // exactly one move of the opponent's explains the difference: Move
    TakeBack,     // the screen shows the e-board's position of PliesBack moves ago
    NewGame,      // the screen shows the starting position
    Differs,      // nothing above explains it: Differing names the squares
};

struct PlacementReading {
    PlacementVerdict Verdict = PlacementVerdict::NotRead;
    MoveReading Move;            // OpponentMove: the move, as the highlight's reading gives it
    char Promoted = 0;           // OpponentMove onto the last rank: the piece the screen shows
    std::int32_t PliesBack = 0;  // TakeBack: 1 or 2
    std::uint64_t Differing = 0; // Differs: the squares (bit = placement index)
};

// The e-board's positions before its current one, newest first; an unreported one (all 0)
// matches nothing.
struct EarlierPositions {
    std::array<EboardPosition, 2> Plies{};
};

// Squares the screen must show for its placement to be read against the e-board's.
inline constexpr std::int32_t kMinKnownSquares = 56;

// Reads the screen's placement against the e-board's position, for a user playing userSide
// (0 white, 1 black), whose opponent's move may be due. In order: a placement with fewer
// than kMinKnownSquares known squares, no side or no whole position: NotRead; no known square
// differs: Agrees; the starting position: NewGame; an earlier position: TakeBack (before
// any move: the opponent's move taken back reads as its piece moving back too); one move of
// the opponent's (from the position, by the rules ReadOpponentMove applies, with the squares
// it changes all shown) gives the screen's placement: OpponentMove (two such moves: Differs,
// nothing handed over); else Differs.
PlacementReading ReadPlacementAgainst(const ScreenPlacement& screen, std::int32_t userSide,
                                      const EboardPosition& position,
                                      const EarlierPositions& earlier = {}) noexcept;

// The text naming the squares, such as "e4, d5" (a8 first, up to `most` squares, then
// ", ..."); zero-terminated ASCII.
std::array<char, 40> DifferingSquaresText(std::uint64_t squares, std::int32_t most = 8) noexcept;

} // namespace quorvel

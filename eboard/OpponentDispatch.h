// The opponent move dispatch: decides, once per tick, whether the newest recognised screen
// move is a settled, new move of the opponent and hands it to the e-board library as a white
// or black move.
//
// The two highlighted squares are read against the e-board's position (eboard/
// OpponentMove.h), where the opponent's move has not been made yet: the square holding the
// opponent's piece is the source and that piece is what the library is told. The
// recogniser's own "W:"/"B:" and its order of the squares are not trusted for this: light
// pieces on light highlights read as black, and a move caught mid-animation reads reversed.
// A pair the position cannot place as the opponent's move is never handed over. Without a
// position nothing is handed over. Where the pieces are learned, the screen's whole
// placement speaks first (eboard/PlacementDispatch.h): the move it shows crosses lit or not,
// and while it shows a takeback, a new game or boards said to differ, nothing crosses.
//
// Runs on the UI thread, inside the tick or the worker's wake-up, with StateLock held. The
// hand-over itself (UseSAN 1, 10 ms, the play call, 10 ms, UseSAN 0, 10 ms) is queued to the
// e-board library's thread (eboard/EboardCalls.h): the decision and the memory of what was
// handed over are made here at once, the library's calls and pauses never hold the dialog or
// StateLock. Never throws.
#pragma once

#include "eboard/OpponentMove.h"
#include "eboard/PlacementDispatch.h"
#include "state/ScreenReading.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

// The last move handed over, whole: what the dispatch knows of it and of what has happened
// on the screen and the e-board since.
struct HandOverMemory {
    // The squares the screen showed it on, which for a castling drawn as king and rook are
    // not the king's move: the next reads of that highlight must match them.
    SquarePair Shown;
    SquarePair Move; // source first
    // The e-board's position it was read against, and the count of the user's moves at that
    // moment: once the user has moved again, the opponent's next move may use the same two
    // squares.
    EboardPosition Position;
    std::uint32_t UserMoves = 0;
    // Whether the screen has shown another pair since the hand-over. Until it has, the
    // handed-over pair is that very move, however many moves the user has made meanwhile
    // and whichever way round the recogniser now orders it: a site's highlight stays while
    // the user's move is on its way, an animation ending turns the reading round, and
    // "Move Analysis" switched off and on forgets the accepted text. Once it has, the same
    // pair is a new move (a piece going back, on a theme whose pieces give the recogniser
    // nothing to tell the two squares apart).
    bool OtherPairShown = false;
    // Whether the user has moved since the hand-over, however the move came: a move
    // callback, a new position of the e-board that is neither the one handed over against
    // nor that one with the handed-over move repeated, or the screen showing the user's
    // move before the e-board knows of it. Once the user has moved and another pair has
    // been shown, the handed-over pair is a new move (a piece going back).
    bool UserMovedSince = false;
    // Kept from the game before (DispatchMemory::Game): only its squares are known.
    bool FromLastGame = false;
};

// The pair of the last result accepted (the squares it was shown on), and the text the box
// beside "Move Analysis" was given with it. Text the box holds otherwise (emptied as "Move
// Analysis" goes off, typed by the user) takes its place, as the squares that text names.
struct AcceptedResult {
    std::optional<SquarePair> Pair;
    std::u16string Text;
};

// What the dispatch remembers between ticks (the dialog owns it; UI thread only).
struct DispatchMemory {
    std::optional<HandOverMemory> HandedOver;
    // The game (SharedState.GameNumber) this memory belongs to. When a new game starts, all
    // of it is forgotten but the squares of the last hand-over, and those only while the
    // screen still shows them (HandOverMemory::FromLastGame): read against the new game's
    // position they could pass for a piece going back.
    std::uint32_t Game = 0;
    // Every pair handed over in this game, oldest first (at most kGamePairsKept): shown
    // again, such a pair may be a move the e-board has made already, which only the
    // screen's occupancy tells apart from a piece going back (eboard/FirstFrame.h).
    static constexpr std::size_t kGamePairsKept = 64;
    std::vector<SquarePair> GamePairs;
    // A move was handed over in this game before the e-board had the user's move it answers:
    // the user plays on the screen, ahead of the e-board, so a report that comes after a
    // hand-over may be of the move before it (eboard/FirstFrame.h).
    bool ScreenAhead = false;
    // What the screen's whole placement has shown (eboard/PlacementDispatch.h).
    PlacementMemory Placement;
    // The last result accepted: a reading is new when it shows another pair.
    AcceptedResult Accepted;
};

// Whether the e-board has the user's move since the hand-over `memory` remembers (of this
// game): a move reported, or the position the handed-over move repeated with one move of
// the user's made on it.
bool UsersMoveReportedSince(const DispatchMemory& memory, const EboardPosition& position,
                            std::int32_t userSide) noexcept;

enum class DispatchOutcome {
    Nothing,      // not settled, not new, no move, no side, or a form the reading rejects
    UsersOwnMove, // the screen shows the user's move: nothing to do
    Seen,         // the move already handed over (or repeated on the e-board)
    Disagrees,    // the e-board's position cannot hold the screen's move
    Dropped,      // accepted, but no position or no library to hand it to
    HandedOver,   // given to the library (its calls queued on the library's thread)
    Ambiguous,    // more than two lit squares, and two different moves fit: nothing sent
};

struct DispatchResult {
    DispatchOutcome Outcome = DispatchOutcome::Nothing;
    MoveReading Reading;             // the reading the outcome rests on, where one was made
    MoveReading Other;               // Ambiguous: the second move that fits; PiecesDisagree:
                                     // the lit squares' move
    bool PiecesDisagree = false;     // Disagrees: the pieces show Reading, the lit squares Other
    char MoveText[4] = {0, 0, 0, 0}; // what the library was given
};

// history: the tick's two newest readings, oldest first (the second is the newest
// published); analysisText: the last accepted result (the text box beside "Move
// Analysis"), replaced when a result is accepted. Settled when the second settles the first
// (Settles, state/ScreenReading.h), as the capture worker settles its reads; then as
// DispatchSettledMove, on the second.
DispatchResult DispatchOpponentMove(const std::vector<ScreenReading>& history,
                                    std::u16string& analysisText, DispatchMemory& memory,
                                    std::int64_t nowMs = SteadyNowMs()) noexcept;

// The same for a reading already settled (the capture worker's settled reading): new
// (another pair of squares than the result accepted last, whatever its text), a move, the
// opponent's, handed over once. The pair is taken from the lit squares: two are
// the pair, known by the rules' text; among more, the e-board's position chooses
// (ReadLitSquares) and the text is the reading's.
DispatchResult DispatchSettledMove(const ScreenReading& reading, std::u16string& analysisText,
                                   DispatchMemory& memory,
                                   std::int64_t nowMs = SteadyNowMs()) noexcept;

// The status line's text for a screen move the e-board cannot explain.
std::u16string DisagreementText(const MoveReading& reading);
// The status line's text for a Disagrees outcome, of the lit squares or of the pieces.
std::u16string DisagreementText(const DispatchResult& result);
// The status line's text when two moves fit the lit squares.
std::u16string AmbiguityText(const DispatchResult& result);

} // namespace quorvel

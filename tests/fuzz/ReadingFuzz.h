// Fuzz target: the reading of a highlighted pair against the e-board's position, the move
// text handed to the library, and the dispatch's decision on a tick's two results. Pairs
// (off-board squares now and then), sides, positions (mostly of piece letters, sometimes
// any bytes) and the known moves all come from the input. The dispatch runs without
// library entry points, so it never pauses: it may accept, drop or refuse, never hand over.
#pragma once

#include "board/BoardWatch.h"
#include "FuzzSupport.h"
#include "ReadingChecks.h"

#include "eboard/LitReading.h"
#include "eboard/OpponentDispatch.h"
#include "eboard/OpponentMove.h"
#include "eboard/SanMove.h"
#include "state/SharedState.h"

namespace quorvel::fuzz {

namespace reading {

// A result text: mostly of the recogniser's form, sometimes any units.
inline std::u16string TakeResult(ByteReader& in) {
    const std::uint8_t form = in.Byte();
    if ((form & 3) == 0)
        return u"-";
    if ((form & 3) == 1) {
        std::u16string text;
        const int n = in.Range(0, 8);
        for (int i = 0; i < n; ++i)
            text.push_back(
                static_cast<char16_t>(in.Byte() | ((form & 4) != 0 ? in.Byte() << 8 : 0)));
        return text;
    }
    const Square a = TakeSquare(in);
    const Square b = TakeSquare(in);
    const auto name = [](Square s) {
        return std::u16string{static_cast<char16_t>('a' + s.File()),
                              static_cast<char16_t>('0' + s.Rank())};
    };
    return std::u16string((form & 8) != 0 ? u"W:" : u"B:") + name(a) + name(b);
}

// The lit squares the recogniser publishes beside a result of its form: the two squares it
// names, the first as the rules' source; none for any other text.
inline ScreenSquares SquaresOfResult(const std::u16string& result) {
    ScreenSquares squares;
    if (result.size() != 6 || (result[0] != u'W' && result[0] != u'B') || result[1] != u':')
        return squares;
    const auto source = Square::FromName(std::u16string_view(result).substr(2, 2));
    const auto destination = Square::FromName(std::u16string_view(result).substr(4, 2));
    if (!source || !destination || *source == *destination)
        return squares;
    squares.Lit = source->Bit() | destination->Bit();
    squares.RulesSource = source->Index();
    return squares;
}

} // namespace reading

inline int FuzzReading(const std::uint8_t* data, std::size_t size) {
    ResetSharedState();
    ResetBoardWatch();
    ByteReader in(data, size);
    const std::uint8_t mode = in.Byte();
    const std::int32_t userSide = (mode & 0x80) != 0 ? in.I32() : in.Range(-1, 1);
    const EboardPosition position = TakePosition(in);

    // Readings of a few pairs on this position.
    for (int i = 0; i < 4 && !in.Empty(); ++i) {
        const Square a = TakeSquare(in);
        const SquarePair pair{a, TakeSquare(in)};
        const KnownMoves known = TakeKnown(in);
        const MoveReading r = ReadOpponentMove(pair, userSide, position, known);
        CheckReading(r, pair, userSide, position, known);
        const MoveReading again = ReadOpponentMove(pair, userSide, position, known);
        FUZZ_CHECK(again.Verdict == r.Verdict && again.Text == r.Text && again.Piece == r.Piece);

        // The text the library would be given: piece letter for all but pawns, then the
        // square; never more than four bytes with the zero.
        char san[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
        MakeSanMove(san, r.Piece, r.DestinationName[0], r.DestinationName[1]);
        const bool lettered = r.Piece != 0 && std::strchr("BKNQRbknqr", r.Piece) != nullptr;
        const std::size_t n = lettered ? 3 : 2;
        FUZZ_CHECK(san[n] == 0 && san[n + 1] == '#');
        FUZZ_CHECK(!lettered || san[0] == r.Piece);
        FUZZ_CHECK(san[n - 2] == r.DestinationName[0] && san[n - 1] == r.DestinationName[1]);
    }

    // The dispatch on a tick's history, with the position as the e-board reported it.
    SharedState.PlayerSide = userSide;
    SharedState.BoardReady = (mode & 1) != 0;
    SharedState.BoardSquares.Change([&](SharedPosition::Squares& s) { s = position.Squares; });
    SharedState.LastUserMove = in.U32();
    DispatchMemory memory;
    if ((mode & 2) != 0) {
        const Square a = TakeSquare(in);
        memory.HandedOver = HandOverMemory{};
        memory.HandedOver->Shown = SquarePair{a, TakeSquare(in)};
        memory.HandedOver->UserMoves = in.Range(0, 3);
    }
    std::u16string analysisText = (mode & 4) != 0 ? reading::TakeResult(in) : u"";
    for (int tick = 0; tick < 4 && !in.Empty(); ++tick) {
        std::vector<std::u16string> history;
        std::vector<ScreenReading> readings;
        const int n = (in.Byte() & 7) == 0 ? in.Range(0, 3) : 2;
        for (int i = 0; i < n; ++i) {
            history.push_back((i == 1 && in.Bool()) ? history[0] : reading::TakeResult(in));
            readings.push_back(
                ScreenReading{reading::SquaresOfResult(history.back()), history.back()});
        }
        const std::u16string before = analysisText;
        const DispatchResult result = DispatchOpponentMove(readings, analysisText, memory);
        FUZZ_CHECK(result.Outcome != DispatchOutcome::HandedOver);
        // Settled on the squares; new when they are another pair than the one the box names.
        const bool settled = readings.size() == 2 && Settles(readings[0], readings[1]);
        const std::uint64_t shown = settled ? readings[1].Squares.Lit : 0;
        const bool settledAndNew = settled && shown != 0 &&
                                   shown != reading::SquaresOfResult(before).Lit &&
                                   history[1] != u"-";
        if (!settledAndNew) {
            // Not new, nothing handed over and the box left as it was, but for two things
            // while the screen shows the pair the box names: the box follows the screen's text
            // of it (seen), and the pair handed over shown again after another pair is read
            // once more (a piece going back on the same two squares).
            const bool named = settled && shown != 0;
            FUZZ_CHECK(analysisText == before || (named && analysisText == history[1]));
            FUZZ_CHECK(result.Outcome == DispatchOutcome::Nothing ||
                       (named && (result.Outcome == DispatchOutcome::Seen ||
                                  memory.HandedOver.has_value())));
            continue;
        }
        // Accepted results (seen or dropped) replace the text; others leave it.
        if (result.Outcome == DispatchOutcome::Seen || result.Outcome == DispatchOutcome::Dropped)
            FUZZ_CHECK(analysisText == history[1]);
        else
            FUZZ_CHECK(analysisText == before);
        if (result.Outcome == DispatchOutcome::Disagrees)
            FUZZ_CHECK(!DisagreementText(result.Reading).empty());
    }

    // The choice among any lit squares (what is left of the input): the move chosen rests on
    // two lit squares, is the opponent's piece's, and starts where the screen shows no piece.
    while (!in.Empty()) {
        ScreenSquares lit;
        const int count = in.Range(0, 10);
        for (int i = 0; i < count; ++i)
            lit.Lit |= ScreenSquares::Bit(in.Range(0, 63));
        lit.Occupied = lit.Lit & ((std::uint64_t{in.U32()} << 32) | in.U32());
        const KnownMoves known = TakeKnown(in);
        const LitReading r = ReadLitSquares(lit, userSide, position, known);
        const LitReading again = ReadLitSquares(lit, userSide, position, known);
        FUZZ_CHECK(again.Reading.Verdict == r.Reading.Verdict &&
                   again.Reading.Text == r.Reading.Text);
        const std::int32_t n = lit.LitCount();
        if (n < 2 || n > 8)
            FUZZ_CHECK(r.Reading.Verdict == MoveVerdict::NotTwoSquares);
        const auto isLit = [&lit](Square s) { return lit.IsLit(s.Index()); };
        if (r.Reading.Verdict == MoveVerdict::OpponentMove ||
            r.Reading.Verdict == MoveVerdict::Ambiguous) {
            FUZZ_CHECK(isLit(r.Shown.First) && isLit(r.Shown.Second));
            FUZZ_CHECK(r.Reading.Mover == (userSide == 0 ? 'B' : 'W'));
            FUZZ_CHECK(r.Reading.Piece == position.At(r.Reading.Source));
            FUZZ_CHECK(r.Shown.First == r.Reading.Source || r.Shown.Second == r.Reading.Source);
            FUZZ_CHECK(!lit.IsOccupied(r.Reading.Source.Index()));
        }
        if (r.Reading.Verdict == MoveVerdict::Ambiguous)
            FUZZ_CHECK(r.Other.Source != r.Reading.Source ||
                       r.Other.Destination != r.Reading.Destination);
    }
    return 0;
}

} // namespace quorvel::fuzz

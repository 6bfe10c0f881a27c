// Fuzz target: the recogniser and the position-aware reading on random images. An input is
// either raw pixels of a small image (any size up to 96 x 96, read with any width and
// height, huge and negative ones included) or a drawn board (square size, two reference
// colours, some tinted squares, pieces and noise), with any side and colours. Checked: the
// candidates (in scan order, on the grid, named for the side, fewer than 5 matches, counts
// no larger than the samples), the result text ("-" unless exactly two candidates, else
// W:/B: and their names), that the top byte of a colour changes nothing, on a clean drawn
// board that exactly the tinted squares are found and named as the rules say, the whole
// read against a plain look learned from the picture, and the reading of the pair against
// a position from the input.
#pragma once

#include "FuzzSupport.h"
#include "ReadingChecks.h"

#include "eboard/OpponentMove.h"
#include "platform/Image.h"
#include "recognition/BoardAnalysis.h"
#include "recognition/PlainLookLearning.h"

#include <algorithm>
#include <set>

namespace quorvel::fuzz {

namespace recognition {

inline bool Close(std::uint32_t pixel, std::uint32_t reference) {
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((pixel >> shift) & 0xFF) -
                      static_cast<int>((reference >> shift) & 0xFF);
        if (d <= -5 || d >= 5)
            return false;
    }
    return true;
}
inline bool RedExempt(std::uint32_t pixel) {
    return (pixel & 0xFF) > 200 && ((pixel >> 8) & 0xFF) < 100;
}
inline int Mean(std::uint32_t pixel) {
    return static_cast<int>((pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF)) / 3;
}

struct DrawnBoard {
    std::int32_t Square = 0; // pixels per square
    std::set<int> Tinted;    // square indices, row * 8 + column
    std::uint32_t Tint = 0;  // 0x00BBGGRR
    bool Clean = true;       // nothing else drawn over the squares
};

} // namespace recognition

inline int FuzzRecognition(const std::uint8_t* data, std::size_t size) {
    using namespace recognition;
    ByteReader in(data, size);
    const std::uint8_t mode = in.Byte();
    const std::int32_t side = (mode & 0x80) != 0 ? in.I32() : in.Range(-1, 1);
    std::uint32_t colour1 = in.U32() & 0x00FFFFFF;
    std::uint32_t colour2 = in.U32() & 0x00FFFFFF;

    ImageBuffer image;
    std::int32_t width = 0;
    std::int32_t height = 0;
    DrawnBoard drawn;
    if ((mode & 1) == 0) {
        // Raw pixels, three bytes each, the input's bytes used over and over.
        image.Resize(in.Range(0, 96), in.Range(0, 96));
        const std::vector<std::uint8_t> bytes = in.Take(3 * 64);
        std::size_t at = 0;
        for (std::int32_t y = 0; y < image.Height(); ++y)
            for (std::int32_t x = 0; x < image.Width(); ++x) {
                std::uint32_t pixel = 0;
                for (int k = 0; k < 3 && !bytes.empty(); ++k, ++at)
                    pixel |= std::uint32_t{bytes[at % bytes.size()]} << (8 * k);
                image.SetPixel(x, y, pixel);
            }
        width = image.Width();
        height = image.Height();
    } else {
        drawn.Square = in.Range(1, 24);
        const std::int32_t boardSize = 8 * drawn.Square;
        image.Resize(boardSize, boardSize);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                image.FillRect(col * drawn.Square, row * drawn.Square, drawn.Square, drawn.Square,
                               (row + col) % 2 == 0 ? colour1 : colour2);
        drawn.Tint = in.U32() & 0x00FFFFFF;
        const int tinted = in.Range(0, 3);
        for (int i = 0; i < tinted; ++i)
            drawn.Tinted.insert(in.Range(0, 63));
        for (int index : drawn.Tinted)
            image.FillRect((index % 8) * drawn.Square, (index / 8) * drawn.Square, drawn.Square,
                           drawn.Square, drawn.Tint);
        // Pieces (a light or dark block in a square) and stray pixels.
        const int extras = in.Range(0, 6);
        for (int i = 0; i < extras; ++i) {
            drawn.Clean = false;
            const std::uint8_t b = in.Byte();
            const int index = in.Range(0, 63);
            const std::int32_t inset = drawn.Square / 4;
            if ((b & 1) != 0)
                image.FillRect((index % 8) * drawn.Square + inset,
                               (index / 8) * drawn.Square + inset, drawn.Square - 2 * inset,
                               drawn.Square - 2 * inset, (b & 2) != 0 ? 0xFFFFFF : 0x101010);
            else
                image.SetPixel(in.Range(0, boardSize - 1), in.Range(0, boardSize - 1), in.U32());
        }
        width = boardSize;
        height = boardSize;
    }
    if ((mode & 0x40) != 0) { // any width and height over the same picture
        width = (mode & 0x20) != 0 ? in.I32() : in.Range(-8, 400);
        height = (mode & 0x10) != 0 ? in.I32() : in.Range(-8, 400);
        drawn.Clean = false;
    }

    const ImagePixelReader reader(image.View());
    CandidateList candidates;
    FindCandidates(reader, width, height, side, colour1, colour2, candidates);

    // The candidates.
    const SamplingGrid grid = ComputeSamplingGrid(width);
    const std::int64_t perAxis = (2 * std::int64_t{grid.Radius}) / grid.Step + 1;
    FUZZ_CHECK(candidates.Count >= 0 && candidates.Count <= 64);
    int previous = -1;
    for (int i = 0; i < candidates.Count; ++i) {
        const ColorSquare& c = candidates.Squares[static_cast<std::size_t>(i)];
        FUZZ_CHECK(c.Column >= 0 && c.Column <= 7 && c.Row >= 0 && c.Row <= 7);
        FUZZ_CHECK(c.Row * 8 + c.Column > previous); // scan order, each square once
        previous = c.Row * 8 + c.Column;
        FUZZ_CHECK(c.MatchCount >= 0 && c.MatchCount < 5);
        FUZZ_CHECK(c.BrightCount >= 0 && c.DarkCount >= 0);
        FUZZ_CHECK(c.BrightCount + std::int64_t{c.DarkCount} <= perAxis * perAxis);
        FUZZ_CHECK(c.SquareName == GetSquareName(c.Column, c.Row, side));
        const Square s = FromScreen(c.Column, c.Row, side);
        FUZZ_CHECK(c.SquareName.size() == 2 && c.SquareName[0] == 'a' + s.File() &&
                   c.SquareName[1] == '0' + s.Rank());
    }

    // The result text; now and then also by the recogniser's own way in, and with other
    // top bytes in the colours, which are ignored (each is one more pass over the image).
    const std::u16string result = InferMove(candidates);
    if ((mode & 0x04) != 0) {
        std::u16string direct = u"previous";
        FUZZ_CHECK(AnalyzeBoardImage(reader, width, height, direct, side, colour1, colour2) == 0);
        FUZZ_CHECK(direct == result);
    }
    if (candidates.Count != 2) {
        FUZZ_CHECK(result == u"-");
    } else {
        const std::u16string a = candidates.Squares[0].SquareName;
        const std::u16string b = candidates.Squares[1].SquareName;
        FUZZ_CHECK(result.size() == 6 &&
                   (result.substr(0, 2) == u"W:" || result.substr(0, 2) == u"B:"));
        FUZZ_CHECK(result.substr(2) == a + b || result.substr(2) == b + a);
    }
    if ((mode & 0x08) != 0) {
        std::u16string topped;
        AnalyzeBoardImage(reader, width, height, topped, side, colour1 | 0xFF000000u,
                          colour2 | 0x5A000000u);
        FUZZ_CHECK(topped == result);
    }

    // A clean drawn board with squares large enough that every sample stays inside its
    // square, plain colours that match themselves and a tint that matches neither: exactly
    // the tinted squares are found.
    if ((mode & 1) != 0 && drawn.Clean && drawn.Square >= 12 && !RedExempt(colour1) &&
        !RedExempt(colour2)) {
        const bool tintFound =
            RedExempt(drawn.Tint) || (!Close(drawn.Tint, colour1) && !Close(drawn.Tint, colour2));
        std::set<int> expected;
        for (int index = 0; index < 64; ++index) {
            const bool light = ((index / 8) + (index % 8)) % 2 == 0;
            const bool tinted = drawn.Tinted.count(index) != 0;
            const std::uint32_t colour = tinted ? drawn.Tint : (light ? colour1 : colour2);
            const bool matches =
                !RedExempt(colour) && (Close(colour, colour1) || Close(colour, colour2));
            if (!matches)
                expected.insert(index);
        }
        std::set<int> found;
        for (int i = 0; i < candidates.Count; ++i)
            found.insert(candidates.Squares[static_cast<std::size_t>(i)].Row * 8 +
                         candidates.Squares[static_cast<std::size_t>(i)].Column);
        FUZZ_CHECK(found == expected);
        if (tintFound && drawn.Tinted.size() == 2) {
            // Both tinted squares read alike: equal counts, so the first is the destination
            // and the prefix follows the tint's brightness.
            const int first = *drawn.Tinted.begin();
            const int second = *drawn.Tinted.rbegin();
            const std::u16string prefix = Mean(drawn.Tint) > 241 ? u"W:" : u"B:";
            FUZZ_CHECK(result == prefix + GetSquareName(second % 8, second / 8, side) +
                                     GetSquareName(first % 8, first / 8, side));
        }
    }

    // The whole read against a plain look learned from the same picture (or, now and then,
    // from one with some pixels changed since): every square read at most once, and a flat
    // board's look reads as its learned colours do; the refresh after it stays in bounds.
    if ((mode & 0x02) != 0) {
        PlainLook look;
        ImageBuffer learnedOn = image;
        const int changes = in.Range(0, 8);
        for (int i = 0; i < changes && learnedOn.Width() > 0 && learnedOn.Height() > 0; ++i)
            learnedOn.SetPixel(in.Range(0, learnedOn.Width() - 1),
                               in.Range(0, learnedOn.Height() - 1), in.U32());
        LearnPlainLook(ImagePixelReader(learnedOn.View()), width, height, look);
        // A flat board's look stands only for the colours its squares were learned with.
        std::uint32_t flat1 = colour1;
        std::uint32_t flat2 = colour2;
        look.FlatColours(flat1, flat2);
        std::u16string plainText;
        ScreenSquares plainSquares;
        ReadBoardImage(reader, width, height, side, flat1, flat2, plainText, plainSquares);
        std::u16string lookText;
        ScreenSquares lookSquares;
        ReadBoardImage(reader, width, height, side, colour1, colour2, lookText, lookSquares, &look);
        FUZZ_CHECK((lookSquares.Occupied & ~lookSquares.Lit) == 0);
        const bool patterned = look.PatternAt(0, 0) != nullptr || look.PatternAt(1, 0) != nullptr;
        if (look.InUse() == nullptr && !look.HaveFamilies && !patterned) {
            FUZZ_CHECK(lookText == plainText);
            FUZZ_CHECK(lookSquares == plainSquares);
        } else if (look.InUse() == nullptr) {
            // A flat look with its families matches each square against its own family's
            // colour alone: never fewer lit squares than both colours give (while few enough
            // are lit for their borders to be looked at); a learned pattern only ever takes
            // piece points away.
            CandidateList byFamily;
            FindCandidates(reader, width, height, side, flat1, flat2, byFamily, nullptr, &look);
            if (byFamily.Count <= 8)
                FUZZ_CHECK((plainSquares.Lit & ~lookSquares.Lit) == 0);
            const std::uint64_t both = plainSquares.Lit & lookSquares.Lit;
            const std::uint64_t lookPieces = lookSquares.Occupied & both;
            const std::uint64_t plainPieces = plainSquares.Occupied & both;
            FUZZ_CHECK((lookPieces & ~plainPieces) == 0);
            if (!patterned)
                FUZZ_CHECK(lookPieces == plainPieces);
        }
        RefreshPlainLook(reader, width, height, in.U32() | std::uint64_t{in.U32()} << 32, look);
    }

    // The pair read against a position.
    const std::int32_t userSide = in.Range(-1, 1);
    const EboardPosition position = TakePosition(in);
    const KnownMoves known = TakeKnown(in);
    const std::optional<SquarePair> pair = HighlightedSquares(candidates, side);
    const MoveReading r = ReadOpponentMove(pair.value_or(SquarePair{}), userSide, position, known);
    FUZZ_CHECK(pair.has_value() == (candidates.Count == 2));
    if (pair)
        CheckReading(r, *pair, userSide, position, known);
    else
        FUZZ_CHECK(r.Verdict == MoveVerdict::NotTwoSquares);
    return 0;
}

} // namespace quorvel::fuzz

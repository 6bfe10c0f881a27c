// "What Quorvel sees": the squares' verdicts, the picture's board, grid and verdict marks
// on the right pixels, the figures below, and the PNG it saves.
#include "recognition/DiagnosticPicture.h"
#include "recognition/DiagnosticTap.h"

#include "SquareNames.h"

#include <gtest/gtest.h>

#ifndef QUORVEL_NO_PROBE
#include "ProbeCore.h"
#endif

#include <cstdio>
#include <fstream>
#include <string>

namespace quorvel {
namespace {

constexpr std::uint32_t kLight = 0x00D2EEEE; // 0x00BBGGRR
constexpr std::uint32_t kDark = 0x00569676;
constexpr std::uint32_t kTint = 0x0044DDEE; // a yellow last-move tint

// A plain board of 8 x 8 squares of `step` pixels (a8 light at the top left), with the
// squares of the given columns and rows tinted and a dark "piece" on one of them.
ImageBuffer PlainBoard(std::int32_t step, std::initializer_list<std::pair<int, int>> tinted) {
    ImageBuffer board(8 * step, 8 * step);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            board.FillRect(column * step, row * step, step, step,
                           (row + column) % 2 == 0 ? kLight : kDark);
    for (const auto& [column, row] : tinted)
        board.FillRect(column * step, row * step, step, step, kTint);
    return board;
}

std::uint32_t PixelAt(const ImageBuffer& picture, std::int32_t x, std::int32_t y) {
    return ImagePixelReader(picture.View()).ReadPixel(x, y);
}

TEST(DiagnosticPicture, ReadsEverySquareAsTheRecogniserDoes) {
    // e2 (column 4, row 6) and e4 (column 4, row 4), white at the bottom.
    const ImageBuffer board = PlainBoard(40, {{4, 6}, {4, 4}});
    const DiagnosticReading reading = ReadBoardSquares(board.View(), 0, kLight, kDark);
    int lit = 0;
    for (const SquareVerdict& square : reading.Squares) {
        const bool tinted = square.Column == 4 && (square.Row == 6 || square.Row == 4);
        EXPECT_EQ(square.Lit, tinted) << square.Column << "," << square.Row;
        lit += square.Lit ? 1 : 0;
    }
    EXPECT_EQ(lit, 2);
    EXPECT_EQ(reading.LitNames, u"e4 e2");
    std::u16string direct;
    AnalyzeBoardImage(ImagePixelReader(board.View()), board.Width(), board.Height(), direct, 0,
                      kLight, kDark);
    EXPECT_EQ(reading.Reading, direct);
    EXPECT_EQ(reading.Grid.SquareStep, 40);
}

TEST(DiagnosticPicture, GridAndVerdictsLieOnTheSquaresOfTheScaledBoard) {
    const ImageBuffer board = PlainBoard(60, {{4, 6}, {4, 4}}); // 480 px
    const DiagnosticReading reading = ReadBoardSquares(board.View(), 0, kLight, kDark);
    DiagnosticFigures figures{kLight, kDark, 0, u"Handed to the e-board: e4"};
    const ImageBuffer picture = DrawDiagnosticPicture(board.View(), reading, figures, 240);
    const DiagnosticLayout layout = LayoutDiagnostic(480, 480, 240);
    ASSERT_EQ(layout.BoardWidth, 240);
    ASSERT_EQ(layout.BoardHeight, 240);
    EXPECT_GE(picture.Width(), 240);
    EXPECT_GT(picture.Height(), 240);

    // Grid lines every 30 px (60 px squares halved), the last on the board's last column.
    for (int k = 0; k <= 8; ++k) {
        const int at = k < 8 ? k * 30 : 239;
        for (int along : {3, 100, 200}) {
            EXPECT_EQ(PixelAt(picture, at, along), kGridColour) << "column line " << k;
            EXPECT_EQ(PixelAt(picture, along, at), kGridColour) << "row line " << k;
        }
    }
    // Between the lines, the board itself: a8's light colour near its top-left corner.
    EXPECT_EQ(PixelAt(picture, 8, 8), kLight);
    EXPECT_EQ(PixelAt(picture, 38, 8), kDark);

    // Lit squares framed in red inside their cell; plain squares marked green at the centre.
    for (const SquareVerdict& square : reading.Squares) {
        const int x0 = square.Column * 30, y0 = square.Row * 30;
        if (square.Lit) {
            EXPECT_EQ(PixelAt(picture, x0 + 2, y0 + 15), kLitColour);
            EXPECT_EQ(PixelAt(picture, x0 + 15, y0 + 28), kLitColour);
            EXPECT_EQ(PixelAt(picture, x0 + 15, y0 + 15), kTint); // the middle stays visible
        } else {
            EXPECT_EQ(PixelAt(picture, x0 + 15, y0 + 15), kPlainColour);
            EXPECT_NE(PixelAt(picture, x0 + 2, y0 + 15), kLitColour);
        }
    }
}

TEST(DiagnosticPicture, FiguresBelowTheBoardShowColoursReadingAndDispatch) {
    const ImageBuffer board = PlainBoard(30, {{4, 6}, {4, 4}});
    const DiagnosticReading reading = ReadBoardSquares(board.View(), 0, kLight, kDark);
    DiagnosticFigures figures{kLight, kDark, 0, u"Handed to the e-board: e4"};
    const std::vector<std::string> lines = DiagnosticLines(reading, figures);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Colours: #EEEED2  #769656   (white at the bottom)");
    EXPECT_EQ(lines[1], "Reading: " + std::string(reading.Reading.begin(), reading.Reading.end()));
    EXPECT_EQ(lines[2], "Lit squares: e4 e2");
    EXPECT_EQ(lines[3], "Handed to the e-board: e4");

    const ImageBuffer picture = DrawDiagnosticPicture(board.View(), reading, figures, 240);
    // The two swatches at the right end of the first line, and text pixels in the panel.
    const int swatchY = 240 + 6 + 7;
    EXPECT_EQ(PixelAt(picture, picture.Width() - 6 - 7, swatchY), kDark);
    EXPECT_EQ(PixelAt(picture, picture.Width() - 6 - 14 - 4 - 7, swatchY), kLight);
    int ink = 0;
    for (int y = 240; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width() - 40; ++x)
            ink += PixelAt(picture, x, y) == kTextColour ? 1 : 0;
    EXPECT_GT(ink, 200);
}

TEST(DiagnosticPicture, ThePiecesReadAreLetteredOnTheirSquaresAndTheDifferencesNamed) {
    // e1 holds a king, d4 a square the reading could not judge, where the e-board has
    // another piece; the rest empty. Seen from either side.
    for (const std::int32_t side : {0, 1}) {
        SCOPED_TRACE(side);
        const ImageBuffer board = PlainBoard(60, {}); // 480 px, drawn at 240: 30 px cells
        DiagnosticReading reading = ReadBoardSquares(board.View(), side, kLight, kDark);
        for (char& c : reading.Placement.Squares)
            c = ScreenPlacement::kEmpty;
        const std::int32_t e1 = 4 + 8 * 7, d4 = 3 + 8 * 4;
        reading.Placement.Squares[e1] = 'K';
        reading.Placement.Squares[d4] = ScreenPlacement::kUnknown;
        reading.Differing = std::uint64_t{1} << d4;
        const DiagnosticFigures figures{kLight, kDark, side, {}};
        const ImageBuffer picture = DrawDiagnosticPicture(board.View(), reading, figures, 240);
        // On-screen cells: e1 at column 4, row 7 with white at the bottom; turned for black.
        const auto cell = [side](int file, int rank) {
            return side == 0 ? std::pair<int, int>{file * 30, (8 - rank) * 30}
                             : std::pair<int, int>{(7 - file) * 30, (rank - 1) * 30};
        };
        const auto ink = [&picture](std::pair<int, int> at) {
            int n = 0;
            for (int y = at.second + 2; y < at.second + 20; ++y)
                for (int x = at.first + 2; x < at.first + 16; ++x)
                    n += PixelAt(picture, x, y) == kTextColour ? 1 : 0;
            return n;
        };
        const auto king = cell(4, 1), unknown = cell(3, 4), empty = cell(0, 3);
        EXPECT_EQ(PixelAt(picture, king.first + 2, king.second + 2), kPanelColour);
        EXPECT_GT(ink(king), 5);
        EXPECT_EQ(PixelAt(picture, unknown.first + 2, unknown.second + 2), kDiffersColour);
        EXPECT_GT(ink(unknown), 3);
        EXPECT_EQ(ink(empty), 0);
        EXPECT_NE(PixelAt(picture, empty.first + 2, empty.second + 2), kPanelColour);
        // "K" and "?" are not the same drawing.
        EXPECT_NE(ink(king), ink(unknown));

        const std::vector<std::string> lines = DiagnosticLines(reading, figures);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[3], "Pieces: differ at d4");
        reading.Differing = 0;
        EXPECT_EQ(DiagnosticLines(reading, figures)[3], "Pieces: as on the e-board");
    }
}

TEST(DiagnosticPicture, PiecesNotLearnedAddNothing) {
    const ImageBuffer board = PlainBoard(30, {});
    const DiagnosticReading reading = ReadBoardSquares(board.View(), 0, kLight, kDark);
    EXPECT_FALSE(reading.Placement.IsRead());
    EXPECT_EQ(DiagnosticLines(reading, DiagnosticFigures{kLight, kDark, 0, {}}).size(), 4u);
}

TEST(DiagnosticPicture, NoLitSquareReadsNone) {
    const ImageBuffer board = PlainBoard(30, {});
    const DiagnosticReading reading = ReadBoardSquares(board.View(), 1, kLight, kDark);
    EXPECT_EQ(reading.Reading, u"-");
    EXPECT_TRUE(reading.LitNames.empty());
    EXPECT_EQ(DiagnosticLines(reading, DiagnosticFigures{kLight, kDark, 1, {}})[2],
              "Lit squares: none");
}

// Red first, as a site's style sheet or a colour picker writes it; the unused top byte of a
// screen colour never shows.
TEST(DiagnosticPicture, ColoursAreWrittenRedGreenBlue) {
    struct Case {
        std::uint32_t Colour; // 0x00BBGGRR
        const char* Text;
    };
    const Case cases[] = {
        {0x00CCDDE0u, "#E0DDCC"}, {0x000000FFu, "#FF0000"}, {0x0000FF00u, "#00FF00"},
        {0x00FF0000u, "#0000FF"}, {0x00000000u, "#000000"}, {0xFF123456u, "#563412"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebColourText(c.Colour), c.Text) << std::hex << c.Colour;
}

// Before the dispatch has judged a reading the last line says so in words, not a dash.
TEST(DiagnosticPicture, NoVerdictYetIsSaidInWords) {
    const ImageBuffer board = PlainBoard(30, {});
    const DiagnosticReading reading = ReadBoardSquares(board.View(), 0, kLight, kDark);
    const std::vector<std::string> lines =
        DiagnosticLines(reading, DiagnosticFigures{kLight, kDark, 0, {}});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "Nothing handed to the e-board yet");
}

TEST(DiagnosticPicture, AWideCaptureIsScaledByItsLongerSide) {
    const DiagnosticLayout layout = LayoutDiagnostic(800, 400, 300);
    EXPECT_EQ(layout.BoardWidth, 300);
    EXPECT_EQ(layout.BoardHeight, 150);
    EXPECT_EQ(layout.ToPictureX(400), 150);
    EXPECT_EQ(layout.ToPictureY(200), 75);
}

// The worker's verdicts in place of the colours' reading: its text, its lit squares framed
// red, the squares it could not tell framed orange and named with a '?'; black at the bottom.
TEST(DiagnosticPicture, ShowsTheWorkersOwnVerdicts) {
    const ImageBuffer board = PlainBoard(40, {{3, 1}}); // the colours light e2 alone
    DiagnosticReading reading = ReadBoardSquares(board.View(), 1, kLight, kDark);
    ASSERT_EQ(reading.LitNames, u"e2");
    ScreenSquares squares;
    squares.Lit = test::Sq("b1").Bit() | test::Sq("c3").Bit();
    squares.Unsure = test::Sq("g5").Bit();
    TakeWorkerVerdicts(reading, 1, u"B:b1c3", squares);
    EXPECT_EQ(reading.Reading, u"B:b1c3");
    EXPECT_EQ(reading.LitNames, u"b1 c3 g5?");
    int lit = 0, unsure = 0;
    for (const SquareVerdict& square : reading.Squares) {
        lit += square.Lit;
        unsure += square.Unsure;
    }
    EXPECT_EQ(lit, 2);
    EXPECT_EQ(unsure, 1);
    // Black at the bottom: b1 is column 6 of row 0, c3 column 5 of row 2, g5 column 1 of row 4.
    EXPECT_TRUE(reading.Squares[0 * 8 + 6].Lit);
    EXPECT_TRUE(reading.Squares[2 * 8 + 5].Lit);
    EXPECT_TRUE(reading.Squares[4 * 8 + 1].Unsure);
    EXPECT_FALSE(reading.Squares[1 * 8 + 3].Lit); // the colours' e2
    const ImageBuffer picture =
        DrawDiagnosticPicture(board.View(), reading, DiagnosticFigures{kLight, kDark, 1, u""}, 320);
    EXPECT_EQ(PixelAt(picture, 6 * 40 + 2, 0 * 40 + 15), kLitColour);
    EXPECT_EQ(PixelAt(picture, 1 * 40 + 2, 4 * 40 + 15), kUnsureColour);
    EXPECT_NE(PixelAt(picture, 3 * 40 + 2, 1 * 40 + 15), kLitColour);
}

#ifndef QUORVEL_NO_PROBE
std::string Fixture(const std::string& name) {
    return std::string(QUORVEL_SOURCE_DIR) + "/tests/fixtures/boards/" + name;
}

TEST(DiagnosticPicture, FixtureOfASiteReadsItsMoveAndSavesAPngThatDecodes) {
    ImageBuffer board;
    std::string error;
    ASSERT_TRUE(probe::LoadPngImage(Fixture("e4-cm-blue-512-black.png"), board, error)) << error;
    // Black at the bottom, the colours the probe's test gives for this theme.
    const DiagnosticReading reading = ReadBoardSquares(board.View(), 1, 0xFBECD8, 0xCFAF86);
    EXPECT_EQ(reading.Reading, u"W:e2e4");
    EXPECT_EQ(reading.LitNames, u"e2 e4");
    const ImageBuffer picture = DrawDiagnosticPicture(
        board.View(), reading,
        DiagnosticFigures{0xFBECD8, 0xCFAF86, 1, u"Your own move: not handed to the e-board"}, 320);

    const std::vector<std::uint8_t> png = EncodePng(picture);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    const std::string path = ::testing::TempDir() + "quorvel-diagnostic-test.png";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
    }
    ImageBuffer decoded;
    ASSERT_TRUE(probe::LoadPngImage(path, decoded, error)) << error;
    std::remove(path.c_str());
    ASSERT_EQ(decoded.Width(), picture.Width());
    ASSERT_EQ(decoded.Height(), picture.Height());
    for (int y = 0; y < picture.Height(); y += 7)
        for (int x = 0; x < picture.Width(); x += 5)
            ASSERT_EQ(PixelAt(decoded, x, y), PixelAt(picture, x, y)) << x << "," << y;
}
#endif

} // namespace
} // namespace quorvel

#include "recognition/DiagnosticTap.h"

#include <atomic>
#include <thread>

namespace quorvel {
namespace {

// The worker offers boards while the window takes them: every board taken is whole (one
// offer's pixels, never two mixed), and its count matches its pixels.
TEST(DiagnosticTapConcurrency, BoardsTakenWhileOfferedAreWhole) {
    DiagnosticTap tap;
    tap.Open();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        ImageBuffer board(64, 64);
        for (std::uint32_t i = 1; i <= 2000; ++i) {
            board.FillRect(0, 0, 64, 64, i & 0xFFFFFFu);
            tap.Offer(board.View(), 0, 1, 2);
        }
        done = true;
    });
    std::uint32_t seen = 0;
    int taken = 0;
    while (!done || taken == 0) {
        TappedBoard got;
        if (!tap.TakeNewer(seen, got))
            continue;
        ++taken;
        seen = got.Count;
        const ImagePixelReader reader(got.Board.View());
        const std::uint32_t first = reader.ReadPixel(0, 0);
        EXPECT_EQ(first, got.Count & 0xFFFFFFu);
        EXPECT_EQ(reader.ReadPixel(63, 63), first);
        EXPECT_EQ(reader.ReadPixel(17, 40), first);
    }
    worker.join();
    EXPECT_GT(taken, 0);
    tap.Close();
}

} // namespace
} // namespace quorvel

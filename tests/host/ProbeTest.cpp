// The probe's arguments, errors, board rectangle and verbose table.
#include <gtest/gtest.h>

#ifndef QUORVEL_NO_PROBE
#include "ManifestRows.h"
#include "ProbeCore.h"

#include <sstream>
#include <string>
#include <vector>

namespace quorvel::test {
namespace {

// The std::string has to come first: it makes each + a string join, where two plain literals could
// not be added.
std::string Board(const std::string& name) {
    return std::string(QUORVEL_SOURCE_DIR) + "/tests/fixtures/boards/" + name;
}

// A failed load is reported with the loader's own message but does not stop the caller. The
// function returns a value, so the ASSERT macros, which return nothing, cannot be used here.
ImageBuffer Load(const std::string& name) {
    ImageBuffer image;
    std::string error;
    EXPECT_TRUE(probe::LoadPngImage(Board(name), image, error)) << error;
    return image;
}

// The image pasted at (x, y) into a larger grey one.
ImageBuffer Padded(const ImageBuffer& image, int x, int y, int margin) {
    // x and y are the left and top borders, and margin is the right and bottom one. A 320 x 320
    // board at (37, 21) with margin 15 gives 372 x 356.
    ImageBuffer out(image.Width() + x + margin, image.Height() + y + margin);
    // The fill covers the whole buffer, so it has to come before the paste or it would wipe the
    // board out.
    out.FillRect(0, 0, out.Width(), out.Height(), 0x00808080);
    const ImagePixelReader reader(image.View());
    for (int row = 0; row < image.Height(); ++row)
        for (int col = 0; col < image.Width(); ++col)
            out.SetPixel(x + col, y + row, reader.ReadPixel(col, row));
    return out;
}

// One refused call. Name becomes part of the test's name, so it must be unique in the table and
// hold letters and digits only.
struct BadCall {
    const char* Name;
    std::vector<std::string> Args;
    // In the table, 1 stands for a file that cannot be opened or decoded, and 2 for a call refused
    // for its arguments or for pictures that do not fit together.
    int ExitCode;
    std::string Message;
};

class ProbeErrorTest : public ::testing::TestWithParam<BadCall> {};

// Checks the exit code, that nothing reached the normal output, and that the error text contains
// the row's fragment. Wording around the fragment may change freely.
TEST_P(ProbeErrorTest, RefusesWithAMessageAndANonZeroExit) {
    const BadCall& c = GetParam();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(probe::ProbeMain(c.Args, out, err), c.ExitCode);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(c.Message), std::string::npos) << err.str();
}

// The board is 320 px wide, so its squares are 40 px. The sampling points, the rectangle and the
// size mismatch tested below all rest on that width.
const std::string kStart = "start-cm-blue-320-white.png";

// Rows naming a.png expect an argument error and not "cannot open", so arguments have to be
// checked before a picture is read. RectHuge goes past a 32-bit int, whose largest value is
// 2147483647, and ColourTooWide needs 33 bits. In StartOtherSize both files load, and the 320 and
// 512 px boards are refused only when compared, hence code 2.
INSTANTIATE_TEST_SUITE_P(
    Calls, ProbeErrorTest,
    ::testing::Values(
        BadCall{"NoImage", {}, 2, "no image given"},
        BadCall{"TwoImages", {"a.png", "b.png"}, 2, "only one image"},
        BadCall{"SideTwo", {"a.png", "--side", "2"}, 2, "--side must be 0 or 1"},
        BadCall{"SideWithoutValue", {"a.png", "--side"}, 2, "--side needs a value"},
        BadCall{"RectThreeNumbers", {"a.png", "--rect", "1,2,3"}, 2, "--rect must be"},
        BadCall{"RectNegativeWidth", {"a.png", "--rect", "1,2,-3,4"}, 2, "--rect must be"},
        BadCall{"RectJunk", {"a.png", "--rect=1,2,3,4x"}, 2, "--rect must be"},
        BadCall{"RectHuge", {"a.png", "--rect", "0,0,99999999999,4"}, 2, "--rect must be"},
        BadCall{"OneColour", {"a.png", "--colors", "0x123456"}, 2, "--colors must be"},
        BadCall{"NotHex", {"a.png", "--colors", "0xGG,0x1"}, 2, "--colors must be"},
        BadCall{"ColourTooWide", {"a.png", "--colors", "0x100000000,0x1"}, 2, "--colors must be"},
        BadCall{"UnknownOption", {"a.png", "--frobnicate"}, 2, "unknown option '--frobnicate'"},
        BadCall{"MissingFile", {Board("no-such-board.png")}, 1, "cannot open"},
        BadCall{"NotAPng", {Board("manifest.tsv")}, 1, "cannot decode"},
        BadCall{"StartWithoutValue", {"a.png", "--start"}, 2, "--start needs a value"},
        BadCall{"StartPlacementAlone",
                {"a.png", "--start-placement", "8/8/8/8/8/8/8/8"},
                2,
                "--start-placement needs --start"},
        BadCall{"StartPlacementJunk",
                {"a.png", "--start", "s.png", "--start-placement", "8/9"},
                2,
                "--start-placement must be a FEN placement"},
        BadCall{"FindWithStart", {"a.png", "--find", "--start", "s.png"}, 2, "--find looks at"},
        BadCall{"StartMissing",
                {Board(kStart), "--start", Board("no-such-start.png")},
                1,
                "cannot open"},
        BadCall{"StartOtherSize",
                {Board(kStart), "--start", Board("start-cm-blue-512-black.png")},
                2,
                "they must show the board at the same place"}),
    [](const ::testing::TestParamInfo<BadCall>& p) { return std::string(p.param.Name); });

// Mixes both ways of giving a value, "--side=1" and "--rect" followed by its numbers, and puts the
// image path between options, so the order must not matter.
TEST(ProbeTest, ParsesEveryOption) {
    probe::ProbeOptions o;
    std::string error;
    ASSERT_TRUE(probe::ParseProbeArguments({"--side=1", "--rect", "-5,7,400,300", "board.png",
                                            "--colors", "0xB5D9F0,638ab5", "--verbose"},
                                           o, error))
        << error;
    EXPECT_EQ(o.ImagePath, "board.png");
    EXPECT_EQ(o.Side, 1);
    EXPECT_TRUE(o.HasRect);
    // A negative corner is accepted, unlike the negative width refused in the table above.
    EXPECT_EQ(o.RectX, -5);
    EXPECT_EQ(o.RectY, 7);
    EXPECT_EQ(o.RectWidth, 400);
    EXPECT_EQ(o.RectHeight, 300);
    EXPECT_TRUE(o.HasColours);
    // The digits are kept as typed, with no swap of red and blue. The second colour shows that the
    // 0x prefix may be left out and that small letters work.
    EXPECT_EQ(o.Colour1, 0x00B5D9F0u);
    EXPECT_EQ(o.Colour2, 0x00638AB5u);
    EXPECT_TRUE(o.Verbose);
}

// Help counts as success: code 0, text on the normal output, and no complaint about the missing
// image.
TEST(ProbeTest, HelpPrintsUsage) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(probe::ProbeMain({"--help"}, out, err), 0);
    EXPECT_NE(out.str().find("usage: quorvel-probe"), std::string::npos);
}

TEST(ProbeTest, SamplesTheThemeColoursLikeTheCalibration) {
    // The blue theme's squares are #d8ecfb and #86afcf; colours read red in the low byte.
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(probe::ProbeMain({Board(kStart), "--verbose"}, out, err), 0) << err.str();
    // #d8ecfb with its bytes turned round is 0xFBECD8. With 40 px squares, 140 = 3 x 40 + 20 and
    // 180 = 4 x 40 + 20, so both points are the middles of neighbouring squares in the fourth row,
    // which is empty in the starting position.
    EXPECT_NE(out.str().find("colours 0xFBECD8 0xCFAF86 (sampled at 140,140 and 180,140)"),
              std::string::npos)
        << out.str();
}

TEST(ProbeTest, BoardRectangleInsideALargerScreenshot) {
    // Both pictures get the same offset, so one rectangle serves for the two reads.
    const ImageBuffer start = Padded(Load(kStart), 37, 21, 15);
    const ImageBuffer move = Padded(Load("exd5-cm-blue-320-white.png"), 37, 21, 15);
    probe::ProbeOptions o;
    // The corner must equal the offset given to Padded, or the squares would be cut in the wrong
    // places.
    o.HasRect = true;
    o.RectX = 37;
    o.RectY = 21;
    o.RectWidth = 320;
    o.RectHeight = 320;
    o.Verbose = true;
    std::ostringstream startOut;
    probe::ProbeImage(start, o, startOut);
    EXPECT_NE(startOut.str().find("colours 0xFBECD8 0xCFAF86"), std::string::npos);

    // With the table off, the output is the move line alone and can be compared whole. The
    // rectangle set above stays in force.
    o.Verbose = false;
    o.HasColours = true;
    o.Colour1 = 0x00FBECD8;
    o.Colour2 = 0x00CFAF86;
    std::ostringstream moveOut;
    probe::ProbeImage(move, o, moveOut);
    EXPECT_EQ(moveOut.str(), "W:e4d5\n");
    // The whole screenshot as the board: the grid no longer fits the squares.
    o.HasRect = false;
    // Without the rectangle the width is 372, so squares come out at about 46 px instead of 40 and
    // start 37 px left of the board. The answer is still a line, "-", and not empty output.
    std::ostringstream wholeOut;
    probe::ProbeImage(move, o, wholeOut);
    EXPECT_EQ(wholeOut.str(), "-\n");
}

TEST(ProbeTest, VerboseTableMarksTheCandidates) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(probe::ProbeMain({Board("e4-cm-blue-512-black.png"), "--side", "1", "--colors",
                                "0xFBECD8,0xCFAF86", "--verbose"},
                               out, err),
              0);
    const std::vector<std::string> lines = SplitCells(out.str(), '\n');
    // An ASSERT, because the code below indexes the lines directly: 0 to 3 come before the table,
    // 4 to 11 are its rows and 12 is the move.
    ASSERT_EQ(lines.size(), 4u + 8u + 1u);
    EXPECT_EQ(lines.back(), "W:e2e4");
    std::vector<std::string> marked;
    // The star stands directly before the square's two-letter name. Searching again from at + 1
    // finds further marks in the same row.
    for (size_t i = 4; i < 12; ++i)
        for (size_t at = lines[i].find('*'); at != std::string::npos;
             at = lines[i].find('*', at + 1))
            marked.push_back(lines[i].substr(at + 1, 2));
    // Black at the bottom puts rank 1 at the top: e2 in the second row, e4 in the fourth.
    EXPECT_EQ(marked, (std::vector<std::string>{"e2", "e4"}));
    // An unmarked square has a blank where the star would be. Starting with h1 shows that the
    // table follows the screen, seen from Black's side.
    EXPECT_EQ(lines[4].substr(0, 5), "  h1 ");
}

// A site's check glow lights the king as a third square: the rules read nothing, the road
// reads the queen's move against the position before it. '+' marks a square showing a piece.
TEST(ProbeTest, PositionAddsTheRoadsReadingOfEveryLitSquare) {
    std::ostringstream out;
    std::ostringstream err;
    // The theme's colours as the calibration samples them on the starting position.
    ASSERT_EQ(probe::ProbeMain({Board("check-cg-brown-512-black.png"), "--side", "1", "--colors",
                                "0xB5D9F0,0x90ADC0", "--position",
                                "rnbqkbnr/ppppp2p/5p2/6p1/3PP3/8/PPP2PPP/RNBQKBNR"},
                               out, err),
              0)
        << err.str();
    // The position passed in still has the queen on d1 and nothing on h5, yet h5 gets the '+' and
    // d1 does not: the marks come from the picture, not from the placement.
    EXPECT_EQ(out.str(), "-\nlit e8+ h5+ d1\nroad W:d1h5\n");

    // "8/8/8" describes only 24 of the 64 squares, so it is refused as a bad argument with code 2.
    std::ostringstream bad;
    EXPECT_EQ(probe::ProbeMain({Board(kStart), "--position", "8/8/8"}, out, bad), 2);
    EXPECT_NE(bad.str().find("--position must be a FEN placement"), std::string::npos);
}

std::string Site(const std::string& name) {
    return std::string(QUORVEL_SOURCE_DIR) + "/tests/fixtures/sites/" + name;
}

// On a textured board the colours alone see grain everywhere; with the start picture the
// probe learns the board's look as the worker does and reads the move the page drew (the
// manifest's b1c3, a picked-up piece on h8).
TEST(ProbeTest, StartPictureTeachesTheLookBeforeTheRead) {
    // The placement is the one before the move: the knight is still on b1 and c3 is empty.
    const std::vector<std::string> move = {Site("opera-Nc3-29-cg-wood-480-1_25-black.png"),
                                           "--side", "1", "--position",
                                           "rn2kb1r/ppp1qppp/5n2/4p3/2B1P3/1Q6/PPP2PPP/RNB1K2R"};
    std::ostringstream plain;
    std::ostringstream err;
    ASSERT_EQ(probe::ProbeMain(move, plain, err), 0) << err.str();
    // Only the road's line is checked, since the list of lit squares depends on the grain.
    EXPECT_NE(plain.str().find("road -\n"), std::string::npos) << plain.str();

    std::vector<std::string> withStart = move;
    withStart.insert(withStart.end(), {"--start", Site("start-cg-wood-480-1_25-black.png")});
    std::ostringstream learned;
    ASSERT_EQ(probe::ProbeMain(withStart, learned, err), 0) << err.str();
    // Three squares are lit, so the first line stays "-" and the move appears only on the road's
    // line.
    EXPECT_EQ(learned.str(), "-\nlit h8+ c3+ b1\nroad W:b1c3\n");

    // The start's placement given as the default is the same reading.
    withStart.insert(withStart.end(),
                     {"--start-placement", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"});
    std::ostringstream same;
    ASSERT_EQ(probe::ProbeMain(withStart, same, err), 0) << err.str();
    EXPECT_EQ(same.str(), learned.str());
}

// The same options object goes through three calls without being cleared, so each parse has to
// drop what the one before it set.
TEST(ProbeTest, ParsesTheStartOptions) {
    probe::ProbeOptions o;
    std::string error;
    ASSERT_TRUE(probe::ParseProbeArguments(
        {"b.png", "--start=s.png", "--start-placement", "8/8/8/8/8/8/8/K6k"}, o, error))
        << error;
    EXPECT_EQ(o.StartPath, "s.png");
    // A placement is unpacked to 64 characters from a8 to h1: seven empty ranks give 56 blanks,
    // then K, six blanks and k.
    EXPECT_EQ(o.StartPlacement, std::string(56, ' ') + "K      k");
    ASSERT_TRUE(probe::ParseProbeArguments({"b.png", "--start", "s.png"}, o, error)) << error;
    // Without --start-placement the usual starting position applies, replacing the two kings from
    // the first call.
    EXPECT_EQ(o.StartPlacement.substr(0, 8), "rnbqkbnr");
    EXPECT_EQ(o.StartPlacement.substr(56), "RNBQKBNR");
    ASSERT_TRUE(probe::ParseProbeArguments({"b.png"}, o, error)) << error;
    EXPECT_EQ(o.StartPath, "");
}

} // namespace
} // namespace quorvel::test

#endif

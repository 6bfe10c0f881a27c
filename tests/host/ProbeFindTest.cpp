// The probe's --find: the board finder on a whole-screen screenshot, its output line, its
// exit codes and its refusals.
#include <gtest/gtest.h>

#ifndef QUORVEL_NO_PROBE
#include "ManifestRows.h"
#include "ProbeCore.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quorvel::test {
namespace {

// The path is only put together, not checked, so the error rows can use it to name a file that
// does not exist.
std::string Screen(const std::string& name) {
    return std::string(QUORVEL_SOURCE_DIR) + "/tests/fixtures/screens/" + name;
}

// The manifest's row for an image: the answer --find must print for it.
std::string ExpectedLine(const std::string& image) {
    // Cells 3 to 6 are the board's x, y, width and height, and 7 and 8 its two colours. They are
    // joined the way the probe prints them, as in "460,140,800,800 0xB5D9F0,0x90ADC0".
    for (const std::vector<std::string>& cols : ReadManifestRows(Screen("manifest.tsv"))) {
        // Rows with fewer than nine cells are passed over, as cells up to index 8 are read below.
        if (cols.size() < 9 || cols[0] != image)
            continue;
        if (cols[2] != "board")
            return "-";
        return cols[3] + "," + cols[4] + "," + cols[5] + "," + cols[6] + " " + cols[7] + "," +
               cols[8];
    }
    // An image without a row gives a text that the probe would not print, so a mistyped name fails
    // the comparison instead of matching "-".
    return "(not in the manifest)";
}

struct FindCall {
    const char* Name;
    std::string Image;
    bool Verbose;
    std::string FirstLine; // "" when the answer is the only line
};

class ProbeFindTest : public ::testing::TestWithParam<FindCall> {};

TEST_P(ProbeFindTest, PrintsTheBoardOnTheLastLineAndExitsZero) {
    const FindCall& c = GetParam();
    std::vector<std::string> args = {"--find", Screen(c.Image)};
    if (c.Verbose)
        args.push_back("--verbose");
    std::ostringstream out;
    std::ostringstream err;
    // Every row expects 0, the ambiguous screen included: having no single board to name is an
    // answer, not an error.
    EXPECT_EQ(probe::ProbeMain(args, out, err), 0);
    EXPECT_EQ(err.str(), "");
    // The probe ends its answer with a newline, and the split leaves no empty cell after it. Both
    // back() and the count of one line depend on that.
    const auto lines = SplitCells(out.str(), '\n');
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), ExpectedLine(c.Image));
    // Without an expected first line the answer must stand alone, so that a caller can read the
    // output as it is. Otherwise rfind with position 0 tests only whether the output starts with
    // the given text.
    if (c.FirstLine.empty())
        EXPECT_EQ(lines.size(), 1u) << out.str();
    else
        EXPECT_EQ(lines.front().rfind(c.FirstLine, 0), 0u) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ProbeFindTest,
    ::testing::Values(
        FindCall{"Board", "screen01-1920x1080-cg-brown-800-white-start.png", false, ""},
        FindCall{"BoardTurned", "screen12-2560x1440-cm-chessboard-js-960-black-check.png", false,
                 ""},
        FindCall{"NoBoard", "screen25-1920x1080-none.png", false, ""},
        FindCall{"TwoBoards", "screen23-1920x1080-ambiguous.png", false,
                 "ambiguous: two boards of the largest size, at 240,200,560,560 and "
                 "840,200,560,560"},
        // The thumbnail is seen too; the answer is still the large board.
        FindCall{"VerboseListsEveryBoard", "screen01-1920x1080-cg-brown-800-white-start.png", true,
                 "image 1920x1080, 2 boards seen, largest first"}),
    [](const ::testing::TestParamInfo<FindCall>& p) { return std::string(p.param.Name); });

TEST(ProbeFindVerboseTest, ListsTheBoardsLargestFirst) {
    std::ostringstream out;
    std::ostringstream err;
    // Here --verbose comes before --find, the reverse of the order used above, so the options must
    // not depend on their order.
    ASSERT_EQ(probe::ProbeMain({"--verbose", "--find",
                                Screen("screen01-1920x1080-cg-brown-800-white-start.png")},
                               out, err),
              0);
    const auto lines = SplitCells(out.str(), '\n');
    // The four lines are the heading, one line for each of the two boards, and the answer.
    ASSERT_EQ(lines.size(), 4u) << out.str();
    // Both boards have the same colours, so only the size orders them: 800 comes before 176.
    EXPECT_EQ(lines[1], "  460,140,800,800 0xB5D9F0,0x90ADC0");
    EXPECT_EQ(lines[2], "  1680,700,176,176 0xB5D9F0,0x90ADC0");
}

struct BadFind {
    const char* Name;
    std::vector<std::string> Args;
    // Only a part of the message is compared, so the rest of its wording may change.
    std::string Message;
};

class ProbeFindErrorTest : public ::testing::TestWithParam<BadFind> {};

TEST_P(ProbeFindErrorTest, RefusesWithExitTwo) {
    const BadFind& c = GetParam();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(probe::ProbeMain(c.Args, out, err), 2);
    // A refusal goes to the error stream alone; a caller that reads the output must not find half
    // an answer there.
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(c.Message), std::string::npos) << err.str();
}

// Names such as "s.png" are only placeholders: the wrong combination has to be refused before an
// image is opened, or the message would be "cannot open". The rows with --rect, --side and
// --colors share one message, and it does not matter which option comes first.
INSTANTIATE_TEST_SUITE_P(
    Calls, ProbeFindErrorTest,
    ::testing::Values(
        BadFind{"NoImage", {"--find"}, "no image given"},
        BadFind{"MissingFile", {"--find", Screen("no-such-screen.png")}, "cannot open"},
        BadFind{"NotAPng", {"--find", Screen("manifest.tsv")}, "cannot decode"},
        BadFind{"WithRect", {"--find", "s.png", "--rect", "0,0,10,10"}, "takes no --side"},
        BadFind{"WithSide", {"--find", "s.png", "--side", "0"}, "takes no --side"},
        BadFind{"WithColours", {"--colors", "0x1,0x2", "--find", "s.png"}, "takes no --side"},
        BadFind{"TwoImages", {"--find", "a.png", "b.png"}, "only one image"}),
    [](const ::testing::TestParamInfo<BadFind>& p) { return std::string(p.param.Name); });

// A missing file ends with 1 when a move is read but with 2 under --find, so the two modes keep
// separate exit codes.
TEST(ProbeFindTest, ReadingAMoveStillExitsOneOnAMissingFile) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(probe::ProbeMain({Screen("no-such-screen.png")}, out, err), 1);
}

TEST(ProbeFindTest, FindsABoardDrawnInMemory) {
    ImageBuffer image(900, 700);
    image.FillRect(0, 0, 900, 700, 0x00FFFFFF);
    // Eight squares of 70 pixels make a board 560 wide, from 123 to 683 across and from 45 to 605
    // down, well inside the 900 by 700 image. The top left square has an even sum and gets the
    // light colour, which is printed first.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            image.FillRect(123 + c * 70, 45 + r * 70, 70, 70,
                           (r + c) % 2 == 0 ? 0x00D2FFFF : 0x0066A686);
    probe::ProbeOptions options;
    options.Find = true;
    std::ostringstream out;
    probe::FindInImage(image, options, out);
    // The whole output is compared, so this also fixes the closing newline and the six-digit
    // colours.
    EXPECT_EQ(out.str(), "123,45,560,560 0xD2FFFF,0x66A686\n");
}

} // namespace
} // namespace quorvel::test

#endif

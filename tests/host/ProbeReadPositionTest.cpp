// The probe's --read-position: the pieces learned from a start picture, a board's whole
// placement printed as a FEN placement on the last line, and with --position the move it
// shows. The boards and their placements are those the board libraries drew
// (tests/fixtures/placements/manifest.tsv).
#include "ManifestRows.h"
#include "tools/probe/ProbeCore.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace quorvel::test {
namespace {

std::string Fixture(const std::string& name) {
    return std::string(QUORVEL_SOURCE_DIR) + "/tests/fixtures/placements/" + name;
}

struct ReadCase {
    const char* Image;
    const char* Start;
    const char* Side;
    const char* Placement; // as the page drew it
    const char* Position;  // the e-board's, "" for none
    const char* Move;      // the line printed with --position
};

class ProbeReadPositionTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProbeReadPositionTest, PrintsThePlacementItReadsOnItsLastLine) {
    const ReadCase& c = GetParam();
    std::vector<std::string> args = {
        "--side", c.Side, "--start", Fixture(c.Start), "--read-position", Fixture(c.Image)};
    if (c.Position[0] != '\0') {
        args.push_back("--position");
        args.push_back(c.Position);
    }
    std::ostringstream out, err;
    ASSERT_EQ(probe::ProbeMain(args, out, err), 0) << err.str();
    const std::vector<std::string> lines = SplitCells(out.str(), '\n');
    ASSERT_GE(lines.size(), 2u) << out.str();
    EXPECT_EQ(lines.back(), c.Placement) << out.str();
    if (c.Position[0] != '\0') {
        EXPECT_EQ(lines[lines.size() - 2], c.Move) << out.str();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ProbeReadPositionTest,
    ::testing::Values(
        // The opponent's first move on a board seen from black's side, with an arrow.
        ReadCase{"passant-e4-1-cg-cburnett-eeeed2-400-1-black.png",
                 "start-cg-cburnett-eeeed2-400-1-black.png", "1",
                 "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR",
                 "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "move e2e4 W:e2e4"},
        // A position far from the e-board's: the squares named, no move.
        ReadCase{"opera-cxb5-0-cg-cburnett-eeeed2-400-1-black.png",
                 "start-cg-cburnett-eeeed2-400-1-black.png", "1",
                 "rn2kb1r/p3qppp/5n2/1p2p1B1/2B1P3/1Q6/PPP2PPP/R3K2R",
                 "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
                 "move - (differs at c8, d8, g8, b7, c7, d7, e7, f6, ...)"},
        // Another library at a device pixel ratio of 1.25 (a width no multiple of 8).
        ReadCase{"legal-Nf3-3-ce-cburnett-f0d9b5-441-1_25-white.png",
                 "start-ce-cburnett-f0d9b5-441-1_25-white.png", "0",
                 "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R", "", ""},
        ReadCase{"immortal-e4-96-cm-standard-f0d9b5-441-1-white.png",
                 "start-cm-standard-f0d9b5-441-1-white.png", "0",
                 "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR",
                 "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", "move - (the position itself)"}));

TEST(ProbeReadPositionSquaresTest, ASquareItCannotJudgeIsPrintedAsAQuestionMark) {
    // The passant board after 1.e4 seen from black's side (50 px squares, e4 at column 3,
    // row 3), with a thick arrow shaft painted across one square.
    struct Case {
        const char* What;
        std::int32_t Row;
        const char* Placement;
        const char* Move;
    };
    const Case cases[] = {
        {"across the pawn on e4: no move from a square unseen", 3,
         "rnbqkbnr/pppppppp/8/8/4?3/8/PPPP1PPP/RNBQKBNR", "move - (differs at e2)"},
        {"across e5, which the move leaves alone", 4,
         "rnbqkbnr/pppppppp/8/4?3/4P3/8/PPPP1PPP/RNBQKBNR", "move e2e4 W:e2e4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ImageBuffer image, start;
        std::string error;
        ASSERT_TRUE(probe::LoadPngImage(Fixture("passant-e4-1-cg-cburnett-eeeed2-400-1-black.png"),
                                        image, error))
            << error;
        ASSERT_TRUE(
            probe::LoadPngImage(Fixture("start-cg-cburnett-eeeed2-400-1-black.png"), start, error))
            << error;
        image.FillRect(3 * 50 + 10, c.Row * 50, 30, 50, 0x002060E0);
        const std::vector<std::string> args = {
            "--side",          "1",
            "--start",         "start.png",
            "--read-position", "board.png",
            "--position",      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"};
        probe::ProbeOptions options;
        ASSERT_TRUE(probe::ParseProbeArguments(args, options, error)) << error;
        std::ostringstream out;
        probe::ReadPositionImage(image, options, out, start);
        const std::vector<std::string> lines = SplitCells(out.str(), '\n');
        ASSERT_GE(lines.size(), 2u) << out.str();
        EXPECT_EQ(lines.back(), c.Placement) << out.str();
        EXPECT_EQ(lines[lines.size() - 2], c.Move) << out.str();
    }
}

TEST(ProbeReadPositionOptionsTest, NeedsAStartPictureAndNoFind) {
    const std::string board = Fixture("passant-e4-1-cg-cburnett-eeeed2-400-1-black.png");
    const std::string start = Fixture("start-cg-cburnett-eeeed2-400-1-black.png");
    const std::vector<std::vector<std::string>> refused = {
        {"--read-position", board},
        {"--find", "--start", start, "--read-position", board},
        {"--start", start, "--read-position", board, board},
        {"--start", start, "--read-position"},
    };
    for (const std::vector<std::string>& args : refused) {
        std::ostringstream out, err;
        EXPECT_EQ(probe::ProbeMain(args, out, err), 2) << args.size();
        EXPECT_NE(err.str().find("quorvel-probe: "), std::string::npos);
    }
}

} // namespace
} // namespace quorvel::test

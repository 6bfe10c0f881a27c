/*
 * Checks how one line of control text becomes a command. A table or list of lines goes through
 * ParseControlCommand, and the Kind of the result decides which other fields are looked at:
 * squares, colour and promotion for a move, Argument for text, a position or a refused line. The
 * tests share no state, so they can run alone or in another order.
 */
#include "ControlCommand.h"

#include <gtest/gtest.h>

using namespace quorvel_tools;

namespace {

TEST(ControlCommand, MovesInEveryAcceptedSpelling) {
    struct Case {
        const char* line;
        MoveColour colour;
        const char* from;
        const char* to;
    } cases[] = {
        {"move e2e4", MoveColour::ByPiece, "e2", "e4"},
        {"move e2-e4\r\n", MoveColour::ByPiece, "e2", "e4"},
        {"white g1f3", MoveColour::White, "g1", "f3"},
        {"  black e7xe5  ", MoveColour::Black, "e7", "e5"},
    };
    for (const Case& c : cases) {
        const ControlCommand cmd = ParseControlCommand(c.line);
        // A wrong Kind ends the test here, because the squares and the colour mean something only
        // for a move.
        ASSERT_EQ(cmd.Kind, CommandKind::Move) << c.line;
        EXPECT_EQ(cmd.Colour, c.colour) << c.line;
        EXPECT_EQ(cmd.From, ParseSquare(c.from)) << c.line;
        EXPECT_EQ(cmd.To, ParseSquare(c.to)) << c.line;
    }
}

TEST(ControlCommand, PromotionMovesMayNameTheirPiece) {
    struct Case {
        const char* line;
        const char* from;
        const char* to;
        // 0 means that no piece was named, which still parses as a move. A named piece comes back
        // in upper case whichever case or side was given: "black e2e1r" yields 'R'.
        char promotion;
    } cases[] = {
        {"move e7e8", "e7", "e8", 0},       {"move e7e8n", "e7", "e8", 'N'},
        {"white e7-e8=Q", "e7", "e8", 'Q'}, {"black e2e1r", "e2", "e1", 'R'},
        {"move d7xc8=b", "d7", "c8", 'B'},  {"move e2-e1N", "e2", "e1", 'N'},
    };
    for (const Case& c : cases) {
        const ControlCommand cmd = ParseControlCommand(c.line);
        ASSERT_EQ(cmd.Kind, CommandKind::Move) << c.line;
        EXPECT_EQ(cmd.From, ParseSquare(c.from)) << c.line;
        EXPECT_EQ(cmd.To, ParseSquare(c.to)) << c.line;
        EXPECT_EQ(cmd.Promotion, c.promotion) << c.line;
    }
    // Refused are a king, an equals sign with no letter or doubled, two letters, a missing
    // destination square and a piece set apart by a space.
    for (const char* line :
         {"move e7e8k", "move e7e8=", "move e7e8==q", "move e7e8qq", "move e7=q", "move e7e8 q"}) {
        EXPECT_EQ(ParseControlCommand(line).Kind, CommandKind::Bad) << line;
    }
}

TEST(ControlCommand, BlankAndCommentLinesAreNothing) {
    // A lone carriage return counts as blank, and a comment stays nothing even when it holds a
    // valid move.
    for (const char* line : {"", "   ", "\r", "# move e2e4"}) {
        EXPECT_EQ(ParseControlCommand(line).Kind, CommandKind::None) << line;
    }
}

TEST(ControlCommand, MalformedLinesAreBadWithAReason) {
    for (const char* line :
         {"move", "move e2", "move e2e9", "move E2E4", "move e2e4 e7e5", "fly e2e4", "text",
          "text red Pe2-e4", "position", "position 8/8", "scan now", "show 1"}) {
        const ControlCommand cmd = ParseControlCommand(line);
        EXPECT_EQ(cmd.Kind, CommandKind::Bad) << line;
        // For a bad line Argument carries the reason for the refusal.
        EXPECT_FALSE(cmd.Argument.empty()) << line;
    }
}

TEST(ControlCommand, TextKeepsTheRestOfTheLineVerbatim) {
    ControlCommand cmd = ParseControlCommand("text black Pg8-f6 extra");
    ASSERT_EQ(cmd.Kind, CommandKind::Text);
    EXPECT_EQ(cmd.Colour, MoveColour::Black);
    EXPECT_EQ(cmd.Argument, "Pg8-f6 extra");
    // A colour with nothing after it is valid and gives empty text, whereas "text" without a
    // colour is bad.
    cmd = ParseControlCommand("text white");
    ASSERT_EQ(cmd.Kind, CommandKind::Text);
    EXPECT_EQ(cmd.Argument, "");
}

TEST(ControlCommand, PositionAcceptsStartposAndFen) {
    ControlCommand cmd = ParseControlCommand("position startpos");
    ASSERT_EQ(cmd.Kind, CommandKind::Position);
    EXPECT_EQ(cmd.Argument, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    cmd = ParseControlCommand("position 4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    ASSERT_EQ(cmd.Kind, CommandKind::Position);
    ChessPosition p;
    // Reads the argument back through ChessPosition, so the test fixes the placement but not
    // whether the trailing FEN fields are kept.
    ASSERT_TRUE(p.SetPlacement(cmd.Argument));
    EXPECT_EQ(p.Placement(), "4k3/8/8/8/8/8/8/4K3");
}

TEST(ControlCommand, SimpleCommands) {
    EXPECT_EQ(ParseControlCommand("scan").Kind, CommandKind::Scan);
    EXPECT_EQ(ParseControlCommand("stable").Kind, CommandKind::Stable);
    EXPECT_EQ(ParseControlCommand("show").Kind, CommandKind::Show);
    EXPECT_EQ(ParseControlCommand("hide").Kind, CommandKind::Hide);
}

} // namespace

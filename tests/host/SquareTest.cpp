// The one square vocabulary: numbering, file and rank, names both ways, the screen turn, and
// the move of the e-board library's text. Every expected value is written out here.
#include "common/Move.h"
#include "common/Square.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel::test {
namespace {

// The expected values follow one numbering: index = (8 - rank) * 8 + file, with files counted from
// 0 and ranks from 1. So e4 is (8 - 4) * 8 + 4 = 36 and its bit is 1 << 36 = 0x1000000000.
TEST(Square, NumberingFileRankAndName) {
    struct Case {
        const char* Name;
        std::int32_t File, Rank, Index;
        std::uint64_t Bit;
    };
    const Case cases[] = {
        {"a8", 0, 8, 0, 0x1},
        {"h8", 7, 8, 7, 0x80},
        {"a7", 0, 7, 8, 0x100},
        {"e4", 4, 4, 36, 0x1000000000},
        {"d5", 3, 5, 27, 0x8000000},
        {"a1", 0, 1, 56, 0x0100000000000000},
        {"h1", 7, 1, 63, 0x8000000000000000},
    };
    for (const Case& c : cases) {
        // The has_value check has to stay an ASSERT: it leaves the test before the lines below
        // dereference an empty optional.
        const std::optional<Square> named = Square::FromName(std::string_view(c.Name));
        ASSERT_TRUE(named.has_value()) << c.Name;
        EXPECT_EQ(named->File(), c.File) << c.Name;
        EXPECT_EQ(named->Rank(), c.Rank) << c.Name;
        EXPECT_EQ(named->Index(), c.Index) << c.Name;
        EXPECT_EQ(named->Bit(), c.Bit) << c.Name;
        EXPECT_EQ(std::string(named->Name().data()), c.Name);
        EXPECT_EQ(Square::At(c.File, c.Rank), *named) << c.Name;
        EXPECT_EQ(Square::FromIndex(c.Index), *named) << c.Name;
        // The iterator pair widens each char to one char16_t, which is enough because the names
        // are plain ASCII, two characters long.
        const std::u16string wide(c.Name, c.Name + 2);
        EXPECT_EQ(Square::FromName(std::u16string_view(wide)), named) << c.Name;
    }
}

TEST(Square, NoSquareOffTheBoardOrFromOtherText) {
    const Square none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.Index(), -1);
    EXPECT_EQ(none.File(), -1);
    EXPECT_EQ(none.Rank(), 0);
    EXPECT_EQ(none.Bit(), 0u);
    EXPECT_EQ(std::string(none.Name().data()), "??");
    // File and rank must each be checked before they are combined: file -1 on rank 4 would compute
    // to index 31, which is h5.
    for (const auto& [file, rank] : {std::pair{-1, 4}, {8, 1}, {0, 0}, {0, 9}, {7, -3}})
        EXPECT_EQ(Square::At(file, rank), none) << file << "," << rank;
    for (const std::int32_t index : {-1, 64, 1000, -64})
        EXPECT_EQ(Square::FromIndex(index), none) << index;
    // The parser neither trims blanks nor folds case, and it wants exactly two characters.
    for (const char* text : {"", "e", "e44", "E4", "i4", "e0", "e9", "4e", " e4", "e4 "})
        EXPECT_FALSE(Square::FromName(std::string_view(text)).has_value()) << '"' << text << '"';
    // U+0165 has the low byte 0x65, the code of 'e', so a parser that cut wide characters down to
    // bytes would read this as e4.
    EXPECT_FALSE(Square::FromName(std::u16string_view(u"\u0165"
                                                      u"4"))
                     .has_value());
    // A fullwidth digit four is not the ASCII '4' a rank needs.
    EXPECT_FALSE(Square::FromName(std::u16string_view(u"e\uff14")).has_value());
}

// For side 0 the column is the file and the row is 8 - rank; for the other side both are
// subtracted from 7. So e2 is at (4, 6) and turns to (3, 1). Each case is also read back through
// FromScreen, so the two directions cannot drift apart.
TEST(Square, TheScreenTurnForEitherSide) {
    struct Case {
        const char* Name;
        std::int32_t Side;
        std::int32_t Column, Row;
    };
    const Case cases[] = {
        {"a8", 0, 0, 0},
        {"h1", 0, 7, 7},
        {"e2", 0, 4, 6},
        {"g8", 0, 6, 0},
        {"c3", 0, 2, 5},
        {"h1", 1, 0, 0},
        {"a8", 1, 7, 7},
        {"e2", 1, 3, 1},
        {"g8", 1, 1, 7},
        {"c3", 1, 5, 2},
        // Any side but 0 shows h1 at the top left.
        {"e2", -1, 3, 1},
        {"e2", 7, 3, 1},
    };
    for (const Case& c : cases) {
        const Square square = *Square::FromName(std::string_view(c.Name));
        // The parentheses round ScreenCell keep the comma in its braces from splitting the macro's
        // arguments.
        EXPECT_EQ(OnScreen(square, c.Side), (ScreenCell{c.Column, c.Row}))
            << c.Name << " side " << c.Side;
        EXPECT_EQ(FromScreen(c.Column, c.Row, c.Side), square) << c.Name << " side " << c.Side;
    }
    EXPECT_FALSE(OnScreen(Square(), 0).IsValid());
    EXPECT_FALSE(OnScreen(Square(), 1).IsValid());
    // Both sides are tried because the turn only carries -1 to 8 and 8 to -1, which is still off
    // the board.
    for (const auto& [column, row] : {std::pair{-1, 0}, {8, 0}, {0, -1}, {0, 8}})
        for (const std::int32_t side : {0, 1})
            EXPECT_FALSE(FromScreen(column, row, side).IsValid()) << column << "," << row;
}

TEST(Move, ParsedFromTheLibrarysText) {
    struct Case {
        const char* Text;
        const char* From;
        const char* To;
        char Promotion;
    };
    // The squares are read at positions 1-2 and 4-5. A promotion that cannot be read leaves the
    // move valid with Promotion 0: in "Pe7-e8 Q" position 6 is neither a piece nor '=', so the Q
    // at 7 does not count.
    const Case cases[] = {
        {"Pe2-e4", "e2", "e4", 0},
        {"Ng8-f6", "g8", "f6", 0},
        {"Pe4xd5", "e4", "d5", 0},
        {"Ke1-g1", "e1", "g1", 0},
        {"?e2?e4", "e2", "e4", 0}, // positions 0 and 3 are not read
        // The piece a promotion makes: at 6, or at 7 after an '=' at 6, either case.
        {"Pe7-e8=Q", "e7", "e8", 'Q'},
        {"Pe7-e8=q", "e7", "e8", 'Q'},
        {"Pe7-e8N", "e7", "e8", 'N'},
        {"Pe7xd8=r", "e7", "d8", 'R'},
        {"Pe7-e8b", "e7", "e8", 'B'},
        {"Pa2-a1=N", "a2", "a1", 'N'},
        {"Pe7-e8", "e7", "e8", 0},
        {"Pe7-e8=", "e7", "e8", 0},
        {"Pe7-e8=K", "e7", "e8", 0},
        {"Pe7-e8=P", "e7", "e8", 0},
        {"Pe7-e8 Q", "e7", "e8", 0},
        {"Pe7-e8==Q", "e7", "e8", 0},
        {"Pe7-e8+", "e7", "e8", 0},
    };
    for (const Case& c : cases) {
        const std::optional<Move> move = Move::FromLibraryText(c.Text);
        ASSERT_TRUE(move.has_value()) << c.Text;
        EXPECT_EQ(std::string(move->From.Name().data()), c.From) << c.Text;
        EXPECT_EQ(std::string(move->To.Name().data()), c.To) << c.Text;
        EXPECT_EQ(move->Promotion, c.Promotion) << c.Text;
    }
}

// Six characters are the least a move needs, and one bad square at either end rejects the whole
// text.
TEST(Move, NoMoveFromAShortTextOrSquaresOffTheBoard) {
    EXPECT_FALSE(Move::FromLibraryText(nullptr).has_value());
    for (const char* text :
         {"", "Pe7-e", "Pe2-e", "e2e4", "PE2-E4", "Pe2-e9", "Pe0-e4", "Pi2-e4", "Pe2-i4", "Pe2-"})
        EXPECT_FALSE(Move::FromLibraryText(text).has_value()) << '"' << text << '"';
}

} // namespace
} // namespace quorvel::test

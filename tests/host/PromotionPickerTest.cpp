// The promotion picker's rules: which moves promote, where each piece stands on a site's
// picker, and when the picker is clicked with what. (The piece a move text names is the
// Move parser's: SquareTest.)
#include "eboard/PromotionPicker.h"

#include "SquareNames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace quorvel::test {
namespace {

using std::chrono::milliseconds;

// Builds a known board from square names and piece letters. The names must be valid, as the index
// is used unchecked.
SharedPosition::Squares Position(std::initializer_list<std::pair<const char*, char>> pieces) {
    SharedPosition::Squares squares;
    // A blank is a square known to be empty. Zero means something else: a board not reported yet.
    squares.fill(' ');
    for (const auto& [square, piece] : pieces)
        squares[static_cast<std::size_t>(Sq(square).Index())] = piece;
    return squares;
}

// The ranks must fit the mover's side, 7 to 8 or 2 to 1, even when the text names a piece. After
// that either the mover's pawn, on the source or already on the destination, or a named piece
// makes it a promotion.
TEST(PromotionPickerRules, WhichMovesPromote) {
    struct Case {
        const char* Name;
        SharedPosition::Squares Before;
        const char* From;
        const char* To;
        bool White;
        // Zero where the move text names no piece.
        char TextPiece;
        bool Promotes;
    };
    const SharedPosition::Squares unknown{}; // no report yet: every square 0
    // The rows come in near pairs that differ in one input. A rook already on e8 proves nothing by
    // itself, but with 'R' in the text the same board counts as a promotion.
    const Case cases[] = {
        {"white pawn 7 to 8", Position({{"e7", 'P'}}), "e7", "e8", true, 0, true},
        {"white pawn capturing", Position({{"e7", 'P'}, {"d8", 'q'}}), "e7", "d8", true, 0, true},
        {"black pawn 2 to 1", Position({{"a2", 'p'}}), "a2", "a1", false, 0, true},
        {"black pawn seen as white's", Position({{"a2", 'p'}}), "a2", "a1", true, 0, false},
        {"white pawn seen as black's", Position({{"e7", 'P'}}), "e7", "e8", false, 0, false},
        {"rook 7 to 8", Position({{"e7", 'R'}}), "e7", "e8", true, 0, false},
        {"pawn 6 to 7", Position({{"e6", 'P'}}), "e6", "e7", true, 0, false},
        {"pawn 7 to 7", Position({{"e7", 'P'}}), "e7", "f7", true, 0, false},
        {"white pawn backwards to 1", Position({{"e2", 'P'}}), "e2", "e1", true, 0, false},
        {"position already after the move", Position({{"e8", 'P'}}), "e7", "e8", true, 0, true},
        {"after the move, a rook on 8", Position({{"e8", 'R'}}), "e7", "e8", true, 0, false},
        {"after the move, named in the text", Position({{"e8", 'R'}}), "e7", "e8", true, 'R', true},
        {"unknown position, no piece named", unknown, "e7", "e8", true, 0, false},
        {"unknown position, piece named", unknown, "e7", "e8", true, 'N', true},
        {"piece named, wrong ranks", unknown, "e6", "e7", true, 'Q', false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPromotion(c.Before, Sq(c.From), Sq(c.To), c.White, c.TextPiece), c.Promotes)
            << c.Name;
    }
    // Pawn, ranks and named piece would all allow the promotion, so only the bad index can make
    // these two calls false. Valid indexes run from 0 to 63.
    const SharedPosition::Squares any = Position({{"e7", 'P'}});
    EXPECT_FALSE(IsPromotion(any, Square::FromIndex(-1), Sq("e8"), true, 'Q'));
    EXPECT_FALSE(IsPromotion(any, Sq("e7"), Square::FromIndex(64), true, 'Q'));
}

// The answer is a capital letter for either colour, or 0 when the square shows no piece that the
// given side could have promoted to.
TEST(PromotionPickerRules, PromotedPieceTheBoardShows) {
    const SharedPosition::Squares p =
        Position({{"a8", 'Q'}, {"b8", 'n'}, {"c8", 'P'}, {"d8", 'K'}, {"e1", 'r'}, {"f1", 'B'}});
    EXPECT_EQ(PromotedPieceShown(p, Sq("a8"), true), 'Q');
    EXPECT_EQ(PromotedPieceShown(p, Sq("b8"), true), 0); // black's knight
    EXPECT_EQ(PromotedPieceShown(p, Sq("b8"), false), 'N');
    EXPECT_EQ(PromotedPieceShown(p, Sq("c8"), true), 0); // still the pawn
    EXPECT_EQ(PromotedPieceShown(p, Sq("d8"), true), 0); // no king from a pawn
    EXPECT_EQ(PromotedPieceShown(p, Sq("e1"), false), 'R');
    EXPECT_EQ(PromotedPieceShown(p, Sq("f1"), false), 0);
    EXPECT_EQ(PromotedPieceShown(p, Sq("g1"), false), 0); // empty
    // An unreported board holds zeros, which must not be taken for a piece.
    EXPECT_EQ(PromotedPieceShown(SharedPosition::Squares{}, Sq("a8"), true), 0);
    EXPECT_EQ(PromotedPieceShown(p, Square::FromIndex(64), true), 0);
}

// Counting from the destination inwards the order is queen, knight, rook, bishop. The bishop is
// three steps in: 8 - 3 = 5 for White, 1 + 3 = 4 for Black. The file never changes, and small
// letters work too.
TEST(PromotionPickerRules, PickerRunsFromTheDestinationTowardsTheMiddle) {
    struct Case {
        int Rank, File;
        char Piece;
        int PickRank;
    };
    const Case cases[] = {
        {8, 5, 'Q', 8}, {8, 5, 'N', 7}, {8, 5, 'R', 6}, {8, 5, 'B', 5},
        {1, 2, 'Q', 1}, {1, 2, 'N', 2}, {1, 2, 'R', 3}, {1, 2, 'B', 4},
        {8, 1, 'n', 7}, {1, 8, 'b', 4}, {8, 3, 'K', 8}, // anything else: the queen's square
    };
    for (const Case& c : cases) {
        const PickerPlace p = PickerSquare(c.Rank, c.File, c.Piece);
        EXPECT_EQ(p.Rank, c.PickRank) << c.Rank << c.Piece;
        EXPECT_EQ(p.File, c.File) << c.Rank << c.Piece;
    }
}

// The settle time is checked first and holds back even a known piece. Then the text's piece wins
// over the board's, and the queen is the fallback once the wait has run out.
TEST(PromotionPickerRules, WhenThePickerIsClickedAndWithWhat) {
    PromotionRequest named;
    named.TextPiece = 'N';
    const PromotionRequest silent;
    // Both limits are inclusive: at 50 ms nothing is due and at 100 ms the named knight is.
    // Likewise 500 ms gives nothing and 1000 ms gives the queen.
    const milliseconds settle{100};
    const milliseconds wait{1000};
    struct Case {
        const char* Name;
        // A reference, so the two requests above must outlive the table.
        const PromotionRequest& Request;
        char Shown;
        int ElapsedMs;
        // Zero means no click yet.
        char Due;
    };
    const Case cases[] = {
        {"named, site still opening its picker", named, 0, 50, 0},
        {"named, picker open", named, 0, 100, 'N'},
        {"named beats the board", named, 'R', 100, 'N'},
        {"board shows the piece", silent, 'B', 150, 'B'},
        {"board shows it before the picker opened", silent, 'B', 10, 0},
        {"nothing known yet", silent, 0, 500, 0},
        {"nothing known in time", silent, 0, 1000, 'Q'},
        {"late board report still counts", silent, 'R', 5000, 'R'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PromotionPieceDue(c.Request, c.Shown, milliseconds(c.ElapsedMs), settle, wait),
                  c.Due)
            << c.Name;
    }
}

} // namespace
} // namespace quorvel::test

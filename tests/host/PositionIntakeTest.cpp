#include "eboard/PositionIntake.h"
#include "TestSupport.h"

#include <atomic>
#include <string>
#include <thread>

namespace quorvel::test {
namespace {

constexpr const char* kStart = "rnbqkbnr"
                               "pppppppp"
                               "                                "
                               "PPPPPPPP"
                               "RNBQKBNR";

class PositionIntakeTest : public SharedStateTest {
  protected:
    static std::string Squares() {
        const SharedPosition::Squares squares = SharedState.BoardSquares.Snapshot();
        return std::string(squares.begin(), squares.end());
    }
    static void FillSquares(char c) {
        SharedState.BoardSquares.Change([c](SharedPosition::Squares& squares) { squares.fill(c); });
    }
};

struct IntakeCase {
    const char* Name;
    std::string Text;
    std::string Expected; // all 64 squares after the parse; '#' is the value before it
};

class PositionIntakeParseTest : public PositionIntakeTest,
                                public ::testing::WithParamInterface<IntakeCase> {};

TEST_P(PositionIntakeParseTest, FillsTheSquaresTheTextDescribes) {
    const IntakeCase& c = GetParam();
    FillSquares('#');
    EXPECT_EQ(StableBoardCallback(c.Text.c_str()), 0);
    EXPECT_EQ(Squares(), c.Expected);
    EXPECT_TRUE(SharedState.BoardReady);
}

std::string Repeat(char c, int n) {
    return std::string(static_cast<size_t>(n), c);
}

const std::string kSixtyFour = "rnbqkbnrpppppppp......K." + Repeat('.', 24) + "PPPPPPPPRNBQ.BNR";

INSTANTIATE_TEST_SUITE_P(
    Texts, PositionIntakeParseTest,
    ::testing::Values(
        IntakeCase{"Fen", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", kStart},
        IntakeCase{"FenWithSideToMove", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq",
                   kStart},
        IntakeCase{"RunOf32", "rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR", kStart},
        IntakeCase{"SixtyFourSingles", kSixtyFour,
                   "rnbqkbnrpppppppp      K " + Repeat(' ', 24) + "PPPPPPPPRNBQ BNR"},
        IntakeCase{"RunOf99EndsTheBoard", "99K", Repeat(' ', 64)},
        IntakeCase{"RunOf0FillsNothing", "0K", "K" + Repeat('#', 63)},
        IntakeCase{"ThirdDigitBeginsANewRun", "123K", Repeat(' ', 15) + "K" + Repeat('#', 48)},
        IntakeCase{"OneRank", "8", Repeat(' ', 8) + Repeat('#', 56)},
        IntakeCase{"UnknownCharactersPassedOver", "x/ Kz-k", "Kk" + Repeat('#', 62)},
        IntakeCase{"Empty", "", Repeat('#', 64)},
        // Separators count against the 64 characters: the last square is never reached.
        IntakeCase{"SeparatorsUseTheCharacterBound", "/" + Repeat('.', 63) + "K",
                   Repeat(' ', 63) + "#"},
        // The 64th character begins a run: its second digit is still read (run 10)...
        IntakeCase{"SecondDigitPastTheBound", "/" + Repeat('.', 62) + "10", Repeat(' ', 64)},
        // ...but nothing after it ("01" is one run of 1; the K is not read).
        IntakeCase{"NothingAfterTheSecondDigit", "/" + Repeat('.', 62) + "01K",
                   Repeat(' ', 63) + "#"},
        // Only the first 64 characters of a long text count.
        IntakeCase{"ThreeHundredCharacters", Repeat('/', 10) + Repeat('Q', 54) + Repeat('k', 236),
                   Repeat('Q', 54) + Repeat('#', 10)}),
    [](const ::testing::TestParamInfo<IntakeCase>& p) { return std::string(p.param.Name); });

TEST_F(PositionIntakeTest, AShortTextLeavesThePreviousPlacementBehindIt) {
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    StableBoardCallback("8/4k3");
    EXPECT_EQ(Squares(), std::string(8, ' ') + "    k   " + std::string(kStart).substr(16));
}

TEST_F(PositionIntakeTest, NullTextIsAnEmptyText) {
    FillSquares('#');
    EXPECT_EQ(StableBoardCallback(nullptr), 0);
    EXPECT_EQ(Squares(), Repeat('#', 64));
    EXPECT_TRUE(SharedState.BoardReady);
}

TEST_F(PositionIntakeTest, ScanCallbackOnlySetsBoardReady) {
    for (const char* text : {"rnbqkbnr", "", static_cast<const char*>(nullptr)}) {
        ResetSharedState();
        EXPECT_EQ(ScanCallback(text), 0);
        EXPECT_TRUE(SharedState.BoardReady);
        EXPECT_EQ(Squares(), std::string(64, '\0'));
    }
}

// Named for the ThreadSanitizer run, which picks the concurrency tests by name.
class PositionIntakeConcurrencyTest : public PositionIntakeTest {};

TEST_F(PositionIntakeConcurrencyTest, AReaderOnAnotherThreadSeesOneWholeReport) {
    // The dispatch reads two squares (and the pieces around them) of one position while the
    // library rewrites the board: a snapshot never mixes two reports.
    const std::string empty(64, ' ');
    const std::string full = "QQQQQQQQqqqqqqqqQQQQQQQQqqqqqqqqQQQQQQQQqqqqqqqqQQQQQQQQqqqqqqqq";
    std::atomic<bool> done{false};
    std::thread library([&] {
        for (int i = 0; i < 2000; ++i)
            StableBoardCallback(i % 2 == 0 ? "64" : full.c_str());
        done = true;
    });
    int reads = 0;
    int mixed = 0;
    while (!done) {
        const std::string seen = Squares();
        ++reads;
        if (seen != empty && seen != full && seen != std::string(64, '\0'))
            ++mixed;
    }
    library.join();
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    EXPECT_EQ(Squares(), full);
}

TEST_F(PositionIntakeTest, EmptyTextSetsBoardReady) {
    EXPECT_EQ(StableBoardCallback(""), 0);
    EXPECT_TRUE(SharedState.BoardReady);
}

} // namespace
} // namespace quorvel::test

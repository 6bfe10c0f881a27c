// The screen's reading: the one rule that settles it, for the capture worker and the tick
// alike, and its publication, read whole while the worker publishes.
#include "TestSupport.h"
#include "eboard/OpponentDispatch.h"
#include "eboard/PositionIntake.h"
#include "state/ScreenReading.h"
#include "state/SharedReading.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace quorvel::test {
namespace {

constexpr std::int32_t kE2 = Square::At(4, 2).Index();
constexpr std::int32_t kE4 = Square::At(4, 4).Index();

// White's e2-e4 as the recogniser reads it once the pawn has landed.
ScreenReading E2E4() {
    ScreenReading r{LitSquaresOfResult(u"W:e2e4"), u"W:e2e4"};
    r.Squares.Occupied = ScreenSquares::Bit(kE4);
    return r;
}

struct SettleCase {
    const char* Name;
    ScreenReading Earlier;
    ScreenReading Later;
    bool Settles;
    DispatchOutcome Tick; // the tick's dispatch of the two, the user playing black
};

ScreenReading With(ScreenReading r, void (*change)(ScreenReading&)) {
    change(r);
    return r;
}

const SettleCase kSettleCases[] = {
    {"SameReadingTwice", E2E4(), E2E4(), true, DispatchOutcome::Dropped},
    // Mid-slide: the marker and the order turned, the piece still on e2.
    {"SameSquaresOtherText",
     With(E2E4(),
          [](ScreenReading& r) {
              r.Text = u"B:e4e2";
              r.Squares.RulesSource = kE4;
              r.Squares.Occupied = ScreenSquares::Bit(kE2);
          }),
     E2E4(), true, DispatchOutcome::Dropped},
    {"SameTextOtherSquares", E2E4(),
     With(E2E4(),
          [](ScreenReading& r) { r.Squares.Lit |= ScreenSquares::Bit(Square::At(4, 8).Index()); }),
     false, DispatchOutcome::Nothing},
    {"OneSquareFewer",
     With(E2E4(), [](ScreenReading& r) { r.Squares.Lit = ScreenSquares::Bit(kE2); }), E2E4(), false,
     DispatchOutcome::Nothing},
    {"UnsureSquareInTheLaterOnly", E2E4(),
     With(E2E4(), [](ScreenReading& r) { r.Squares.Unsure = ScreenSquares::Bit(kE2 - 1); }), false,
     DispatchOutcome::Nothing},
    {"UnsureSquareGone",
     With(E2E4(), [](ScreenReading& r) { r.Squares.Unsure = ScreenSquares::Bit(kE2 - 1); }), E2E4(),
     false, DispatchOutcome::Nothing},
    {"OtherPlacement", E2E4(),
     With(E2E4(), [](ScreenReading& r) { r.Squares.Placement.Squares[kE4] = 'P'; }), false,
     DispatchOutcome::Nothing},
    // An empty board read twice is settled too; it is no move.
    {"NothingLitTwice", ScreenReading{{}, u"-"}, ScreenReading{{}, u"-"}, true,
     DispatchOutcome::Nothing},
};

class SettleRuleTest : public SharedStateTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleRuleTest, OneRuleForTheWorkerAndTheTick) {
    const SettleCase& c = GetParam();
    EXPECT_EQ(Settles(c.Earlier, c.Later), c.Settles);
    // The tick's two samples settle by the same rule: settled, the opponent's move is
    // accepted (dropped here, with no library to hand it to).
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    SharedState.PlayerSide = 1;
    std::u16string box;
    DispatchMemory memory;
    EXPECT_EQ(DispatchOpponentMove({c.Earlier, c.Later}, box, memory).Outcome, c.Tick);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettleRuleTest, ::testing::ValuesIn(kSettleCases),
                         [](const ::testing::TestParamInfo<SettleCase>& p) {
                             return std::string(p.param.Name);
                         });

// A reading of the same squares under another text is no new move: accepted once, the same
// pair is not read again, whatever the text.
class NewReadingTest : public SharedStateTest {};

TEST_F(NewReadingTest, NewIsDecidedOnTheSquares) {
    StableBoardCallback("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    SharedState.PlayerSide = 1;
    std::u16string box;
    DispatchMemory memory;
    ASSERT_EQ(DispatchSettledMove(E2E4(), box, memory).Outcome, DispatchOutcome::Dropped);
    EXPECT_EQ(box, u"W:e2e4");
    // The same pair the other way round: not read, the box follows the text.
    const ScreenReading turned{LitSquaresOfResult(u"B:e4e2"), u"B:e4e2"};
    EXPECT_EQ(DispatchSettledMove(turned, box, memory).Outcome, DispatchOutcome::Seen);
    EXPECT_EQ(box, u"B:e4e2");
    EXPECT_EQ(DispatchSettledMove(turned, box, memory).Outcome, DispatchOutcome::Nothing);
    // Another pair is new.
    const ScreenReading d2d4{LitSquaresOfResult(u"W:d2d4"), u"W:d2d4"};
    EXPECT_EQ(DispatchSettledMove(d2d4, box, memory).Outcome, DispatchOutcome::Dropped);
    EXPECT_EQ(box, u"W:d2d4");
}

// The count moves on with each settled reading published, never with a plain read.
TEST(SharedReadingTest, CountMovesOnWithEachSettledReadingOnly) {
    SharedReading shared;
    const ScreenReading a{LitSquaresOfResult(u"W:e2e4"), u"W:e2e4"};
    const ScreenReading b{{}, u"-"};
    shared.Publish(a);
    PublishedReading got = shared.Read();
    EXPECT_EQ(got.Newest, a);
    EXPECT_EQ(got.SettledCount, 0u);
    EXPECT_EQ(got.Settled, ScreenReading{});
    shared.Publish(a, a, true);
    got = shared.Read();
    EXPECT_EQ(got.SettledCount, 1u);
    EXPECT_EQ(got.Settled, a);
    EXPECT_TRUE(got.SettledFirstFrame);
    shared.Publish(b);
    got = shared.Read();
    EXPECT_EQ(got.Newest, b);
    EXPECT_EQ(got.Settled, a); // the settled one stays until another settles
    EXPECT_EQ(got.SettledCount, 1u);
    shared.Publish(b, b, false);
    got = shared.Read();
    EXPECT_EQ(got.SettledCount, 2u);
    EXPECT_EQ(got.Settled, b);
    EXPECT_FALSE(got.SettledFirstFrame);
}

// One thread publishes readings whose text names their squares and count, another reads:
// every read is one publication whole. Named for the ThreadSanitizer run.
TEST(ScreenReadingConcurrencyTest, ReadingIsReadWholeWhileAnotherThreadPublishes) {
    SharedReading shared;
    constexpr std::uint32_t kPublications = 20000;
    const auto reading = [](std::uint32_t n) {
        ScreenReading r;
        r.Squares.Lit = n;
        r.Squares.Occupied = ~std::uint64_t{n};
        r.Squares.Placement.Squares[n % 64] = 'Q';
        r.Text = std::u16string(u"reading ") + std::u16string(n % 7 + 1, u'x');
        return r;
    };
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // Every second publication settles its reading, a first frame every fourth.
        for (std::uint32_t n = 1; n <= kPublications; ++n) {
            if (n % 2 == 0)
                shared.Publish(reading(n), reading(n), n % 4 == 0);
            else
                shared.Publish(reading(n));
        }
        done = true;
    });
    std::uint32_t reads = 0;
    std::uint32_t lastCount = 0;
    bool whole = true;
    while (!done || reads == 0) {
        const PublishedReading got = shared.Read();
        ++reads;
        const auto n = static_cast<std::uint32_t>(got.Newest.Squares.Lit);
        if (n == 0)
            continue;
        whole = whole && got.Newest == reading(n) && got.SettledCount == n / 2 &&
                got.SettledCount >= lastCount;
        if (got.SettledCount != 0)
            whole = whole && got.Settled == reading(got.SettledCount * 2) &&
                    got.SettledFirstFrame == (got.SettledCount % 2 == 0);
        lastCount = got.SettledCount;
        if (!whole)
            break;
    }
    worker.join();
    EXPECT_TRUE(whole) << "after " << reads << " reads";
    const PublishedReading last = shared.Read();
    EXPECT_EQ(last.Newest, reading(kPublications));
    EXPECT_EQ(last.SettledCount, kPublications / 2);
}

} // namespace
} // namespace quorvel::test

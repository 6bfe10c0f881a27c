// The library's thread replays promotions while the picker's worker waits for the piece
// and another thread rewrites the e-board's position: run under ThreadSanitizer, any
// unsynchronised access is a failure; and whichever thread answers a picker, each
// promotion gets exactly one picker click and no two actions interleave.
#include "eboard/MoveReplay.h"
#include "eboard/PromotionPicker.h"
#include "TestSupport.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace quorvel::test {
namespace {

class ConcurrencyPromotion : public SharedStateTest {
  protected:
    void TearDown() override {
        CancelPendingPromotion();
        SetPromotionTiming(kPickerSettle, kPromotionPieceWait);
        SharedStateTest::TearDown();
    }
};

constexpr std::size_t kE7 = 4 + 8 * 1;
constexpr std::size_t kE8 = 4;

TEST_F(ConcurrencyPromotion, EveryPromotionGetsExactlyOnePickerClick) {
    SharedState.XMin = 0;
    SharedState.YMin = 0;
    SharedState.XMax = 800;
    SharedState.YMax = 800;
    SharedState.ScreenWidth = 65536;
    SharedState.ScreenHeight = 65536;
    SharedState.PlayerSide = 0;
    SharedState.ClickPromotionPicker = 1;
    // Short enough that the worker, the position and the next move all get to answer.
    SetPromotionTiming(std::chrono::milliseconds(0), std::chrono::milliseconds(2));

    constexpr int kMoves = 300;
    std::atomic<bool> done{false};
    std::thread library([&] {
        for (int i = 0; i < kMoves; ++i) {
            SharedState.BoardSquares.Change([](SharedPosition::Squares& squares) {
                squares.fill(' ');
                squares[kE7] = 'P';
            });
            WhiteMoveCallback(i % 3 == 0 ? "Pe7-e8=N" : "Pe7-e8");
            if (i % 7 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        done = true;
    });
    for (int i = 0; !done; ++i) {
        SharedState.BoardSquares.Change(
            [i](SharedPosition::Squares& squares) { squares[kE8] = i % 2 == 0 ? 'R' : 'P'; });
        std::this_thread::yield();
    }
    library.join();
    ASSERT_TRUE(WaitForPromotionIdle(std::chrono::seconds(10)));

    // Each action: move, down, pause, up, park. Three actions per move: source,
    // destination, picker.
    const auto events = Sink.Events();
    ASSERT_EQ(events.size(), static_cast<std::size_t>(kMoves) * 3 * 5);
    for (std::size_t a = 0; a < events.size() / 5; ++a) {
        const RecordedInput* e = &events[a * 5];
        ASSERT_EQ(e[0].Type, RecordedInput::Move) << "action " << a;
        ASSERT_EQ(e[1].Type, RecordedInput::Down) << "action " << a;
        ASSERT_EQ(e[2].Type, RecordedInput::Pause) << "action " << a;
        ASSERT_EQ(e[3].Type, RecordedInput::Up) << "action " << a;
        ASSERT_EQ(e[4].Type, RecordedInput::Move) << "action " << a;
        EXPECT_EQ(e[0].A, 450) << "action " << a; // file e, the only file in play
        if (a % 3 == 2) {
            // The picker: queen, knight or rook square of the e-file (ranks 8, 7, 6).
            EXPECT_TRUE(e[0].B == 50 || e[0].B == 150 || e[0].B == 250) << "action " << a;
        }
    }
}

} // namespace
} // namespace quorvel::test

// The board rectangle read whole while the UI thread replaces it: a reader (a replayed
// move on the library's thread) gets one rectangle or the other, never the edges of both.
#include "TestSupport.h"

#include "board/SquareInput.h"
#include "state/SharedState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace quorvel::test {
namespace {

class BoardRectConcurrencyTest : public SharedStateTest {};

TEST_F(BoardRectConcurrencyTest, ReadersNeverMixTwoRectangles) {
    const BoardRect a{100, 50, 500, 450};
    const BoardRect b{700, 100, 1100, 500};
    const auto put = [](const BoardRect& r) {
        WriteBoardRect([&r] {
            SharedState.XMin = r.XMin;
            SharedState.YMin = r.YMin;
            SharedState.XMax = r.XMax;
            SharedState.YMax = r.YMax;
        });
    };
    put(a);
    std::atomic<bool> stop{false};
    std::atomic<int> mixed{0};
    std::atomic<long> reads{0};
    const auto same = [](const BoardRect& x, const BoardRect& y) {
        return x.XMin == y.XMin && x.YMin == y.YMin && x.XMax == y.XMax && x.YMax == y.YMax;
    };
    std::thread reader([&] {
        while (!stop) {
            const BoardRect r = ReadBoardRect();
            if (!same(r, a) && !same(r, b))
                ++mixed;
            // The centre of h1 on either board, never a point between them.
            const ScreenPoint p = SquareCentre(1, 8);
            if (!(p.X == 475 && p.Y == 425) && !(p.X == 1075 && p.Y == 475))
                ++mixed;
            ++reads;
        }
    });
    for (int i = 0; i < 200000; ++i)
        put(i % 2 == 0 ? b : a);
    stop = true;
    reader.join();
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    EXPECT_GT(reads, 0);
}

} // namespace
} // namespace quorvel::test

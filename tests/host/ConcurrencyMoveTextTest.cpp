// The library's thread replays moves while the UI thread copies the last one out and
// flips the side: run under ThreadSanitizer, any unsynchronised access is a failure.
#include "eboard/MoveReplay.h"
#include "TestSupport.h"

#include <atomic>
#include <set>
#include <string>
#include <thread>

namespace quorvel::test {
namespace {

class ConcurrencyMoveText : public SharedStateTest {};

TEST_F(ConcurrencyMoveText, CopiesAreAlwaysWholeMoves) {
    SharedState.XMin = 0;
    SharedState.YMin = 0;
    SharedState.XMax = 800;
    SharedState.YMax = 800;
    SharedState.ScreenWidth = 1920;
    SharedState.ScreenHeight = 1080;
    SharedState.PlayerSide = 0;

    std::atomic<bool> stop{false};
    std::atomic<int> calls{0};
    std::thread library([&] {
        const char* moves[] = {"Pe2-e4", "Ng1-f3", "Bf1-c4", "Ke1-g1"};
        for (int i = 0; !stop; ++i) {
            WhiteMoveCallback(moves[i % 4]);
            ++calls;
        }
    });

    const std::set<std::u16string> whole = {u"", u"e2-e4", u"g1-f3", u"f1-c4", u"e1-g1"};
    int torn = 0;
    // Keep reading until the library thread has replayed plenty while we read.
    for (int i = 0; i < 20000 || calls < 2000; ++i) {
        if (whole.count(SharedState.DgtMoveText.Get()) == 0)
            ++torn;
        if (i % 1000 == 0)
            SharedState.PlayerSide = (i / 1000) % 2 == 0 ? 0 : 1;
        if (i % 1000 == 999)
            std::this_thread::yield();
    }
    stop = true;
    library.join();
    EXPECT_EQ(torn, 0);
    EXPECT_FALSE(Sink.Events().empty());
}

} // namespace
} // namespace quorvel::test

#include "eboard/EboardCalls.h"

#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>

namespace quorvel {

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<CallThread*> Thread{nullptr};
std::atomic<int> Pending{0};
// Clock ticks at the start of the running call, 0 while none runs.
std::atomic<std::int64_t> RunningSince{0};

std::int64_t Now() noexcept {
    // Never 0, which stands for "no call".
    const std::int64_t ticks = Clock::now().time_since_epoch().count();
    return ticks != 0 ? ticks : 1;
}

} // namespace

void UseEboardCallThread(CallThread* thread) noexcept {
    Thread.store(thread);
}

void CallEboard(std::function<void()> call) noexcept {
    if (!call)
        return;
    Pending.fetch_add(1);
    auto run = [call = std::move(call)]() noexcept {
        RunningSince.store(Now());
        try {
            call();
        } catch (...) {
            // Nothing may unwind into the library's thread or the caller's handler.
        }
        RunningSince.store(0);
        Pending.fetch_sub(1);
    };
    CallThread* thread = Thread.load();
    if (thread == nullptr) {
        run();
        return;
    }
    try {
        thread->Post(std::move(run));
    } catch (...) {
        // Not queued (out of memory): the call is lost, as a library call that fails is.
        Pending.fetch_sub(1);
    }
}

std::chrono::milliseconds EboardCallRunningFor() noexcept {
    const std::int64_t since = RunningSince.load();
    if (since == 0)
        return std::chrono::milliseconds(0);
    const Clock::duration running(Now() - since);
    return std::chrono::duration_cast<std::chrono::milliseconds>(running);
}

int EboardCallsPending() noexcept {
    return Pending.load();
}

bool WaitForEboardCalls(std::chrono::milliseconds limit) noexcept {
    const Clock::time_point end = Clock::now() + limit;
    while (Pending.load() > 0) {
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace quorvel

#include "state/AppLock.h"

#include <atomic>

namespace quorvel {

namespace {
std::atomic<int> LockCount{0};
}

void LockApp() noexcept {
    LockCount.fetch_add(1);
}

void UnlockApp() noexcept {
    int n = LockCount.load();
    // An unbalanced unlock from a client must not wrap the count.
    while (n > 0 && !LockCount.compare_exchange_weak(n, n - 1)) {
    }
}

int AppLockCount() noexcept {
    return LockCount.load();
}

} // namespace quorvel

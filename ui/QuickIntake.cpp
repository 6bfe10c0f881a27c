/*
 * Keeps one process-wide switch, initially on; relaxed atomics suffice because no other data is
 * published through it.
 */
#include "ui/QuickIntake.h"

#include <atomic>

namespace quorvel {

namespace {
std::atomic<bool> QuickIntake{true};
} // namespace

bool QuickIntakeOn() noexcept {
    return QuickIntake.load(std::memory_order_relaxed);
}

void SetQuickIntake(bool on) noexcept {
    QuickIntake.store(on, std::memory_order_relaxed);
}

} // namespace quorvel

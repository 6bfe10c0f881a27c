// Relaxed: a field of the shared record read and written as one whole value from any thread,
// with no ordering against other fields (an atomic with relaxed loads and stores). Not
// copyable: it lives in place, in SharedState, and is handed out by pointer.
#pragma once

#include <atomic>

namespace quorvel {

// A field read and written as one whole value, with no ordering against other fields.
template <class T> class Relaxed {
  public:
    constexpr Relaxed(T initial) noexcept : Value(initial) {}
    Relaxed(const Relaxed&) = delete;
    Relaxed& operator=(const Relaxed&) = delete;

    operator T() const noexcept { return Value.load(std::memory_order_relaxed); }
    Relaxed& operator=(T value) noexcept {
        Value.store(value, std::memory_order_relaxed);
        return *this;
    }

  private:
    std::atomic<T> Value;
};

} // namespace quorvel

// SharedPosition: the e-board's placement as the position callback last reported it, read
// whole by the dialog, the dispatch and the capture worker.
//
// Threads: written on the e-board library's thread, read on any; each side holds the
// placement's own small lock for the copy or the parse alone.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>

namespace quorvel {

// The e-board's placement, a8 ... h8, a7 ... h1, rewritten in place by the position callback
// while the UI thread reads it. The whole placement changes under a small lock of its own,
// held only for the 64-byte copy or parse, so a reader always gets all 64 squares of one
// report and the library's thread never waits for StateLock.
class SharedPosition {
  public:
    using Squares = std::array<char, 64>;

    // Calls update(squares) on the placement in place; squares it leaves alone keep their
    // value. update must not block.
    template <class Update> void Change(Update&& update) {
        std::lock_guard<std::mutex> guard(Mutex);
        update(Placement);
    }
    Squares Snapshot() const {
        std::lock_guard<std::mutex> guard(Mutex);
        return Placement;
    }
    char operator[](std::size_t square) const { return Snapshot()[square]; }

  private:
    mutable std::mutex Mutex;
    Squares Placement{};
};

} // namespace quorvel

// SharedReading: the screen's reading as the capture worker publishes it and the dialog takes
// it in: the newest read (the design's AnalysisResult is its text), the newest settled one
// with the count that moves on with each, and whether that one is a first frame only.
//
// Threads: the capture worker publishes (Publish), any thread reads (Read); each holds the
// reading's own small lock for the copy alone, never across a call, so a reader always gets
// one publication whole and nobody waits for StateLock or behind it.
#pragma once

#include "state/ScreenReading.h"

#include <cstdint>
#include <mutex>

namespace quorvel {

struct PublishedReading {
    ScreenReading Newest; // the last read; its text is the design's AnalysisResult
    // The newest reading two reads in a row agreed on (Settles), or a first frame; the count
    // moves on with each one published, so a reader knows it has taken it in.
    ScreenReading Settled;
    std::uint32_t SettledCount = 0;
    // The settled reading is a first frame: its lit squares differ from the read before it,
    // and no second read has confirmed them yet (eboard/FirstFrame.h).
    bool SettledFirstFrame = false;
};

class SharedReading {
  public:
    // The newest read; with `settled`, also the newest settled reading (`firstFrame` as for
    // PublishedReading), its count moved on. One write: a reader sees all of it or none.
    void Publish(const ScreenReading& newest) {
        std::lock_guard<std::mutex> guard(Mutex);
        Value.Newest = newest;
    }
    void Publish(const ScreenReading& newest, const ScreenReading& settled, bool firstFrame) {
        std::lock_guard<std::mutex> guard(Mutex);
        Value.Newest = newest;
        Value.Settled = settled;
        Value.SettledFirstFrame = firstFrame;
        ++Value.SettledCount;
    }
    PublishedReading Read() const {
        std::lock_guard<std::mutex> guard(Mutex);
        return Value;
    }
    // Back to nothing read. For tests; the program never calls it.
    void Reset() {
        std::lock_guard<std::mutex> guard(Mutex);
        Value = PublishedReading{};
    }

  private:
    mutable std::mutex Mutex;
    PublishedReading Value;
};

} // namespace quorvel

// RecordingInputSink: an InputSink that records every event instead of sending it, for
// tests. Safe to call from several threads; Events() returns a copy.
#pragma once

#include "platform/InputSink.h"

#include <mutex>
#include <vector>

namespace quorvel {

struct RecordedInput {
    enum Kind { Move, Down, Up, Pause } Type;
    int A; // dx, or milliseconds for a pause
    int B; // dy, 0 for a pause
    bool operator==(const RecordedInput& o) const { return Type == o.Type && A == o.A && B == o.B; }
};

class RecordingInputSink : public InputSink {
  public:
    void MoveAbsolute(int dx, int dy) override { Add({RecordedInput::Move, dx, dy}); }
    void LeftDown(int dx, int dy) override { Add({RecordedInput::Down, dx, dy}); }
    void LeftUp(int dx, int dy) override { Add({RecordedInput::Up, dx, dy}); }
    void Pause(int milliseconds) override { Add({RecordedInput::Pause, milliseconds, 0}); }

    std::vector<RecordedInput> Events() const {
        std::lock_guard<std::mutex> guard(Mutex);
        return Recorded;
    }
    void Clear() {
        std::lock_guard<std::mutex> guard(Mutex);
        Recorded.clear();
    }

  private:
    void Add(RecordedInput e) {
        std::lock_guard<std::mutex> guard(Mutex);
        Recorded.push_back(e);
    }
    mutable std::mutex Mutex;
    std::vector<RecordedInput> Recorded;
};

} // namespace quorvel

// InputSink: the seam through which synthesised mouse input leaves the program.
// Points are normalised absolute coordinates: 0..65535 across the virtual screen (all
// monitors together), whose origin may lie left of or above the primary monitor.
// Implementations may be called from any thread (the e-board library's included);
// one action's events come from one thread in order. The sink is owned by whoever
// installs it and must outlive every call made through it.
#pragma once

namespace quorvel {

class InputSink {
  public:
    virtual ~InputSink() = default;
    virtual void MoveAbsolute(int dx, int dy) = 0;
    virtual void LeftDown(int dx, int dy) = 0;
    virtual void LeftUp(int dx, int dy) = 0;
    virtual void Pause(int milliseconds) = 0;
};

} // namespace quorvel

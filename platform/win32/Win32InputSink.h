// Win32InputSink: the InputSink that injects mouse events with SendInput, one INPUT
// record per call, absolute coordinates over the virtual screen (MOUSEEVENTF_VIRTUALDESK),
// so that a board on any monitor is reached. Stateless; callable from any thread. Results
// of SendInput are not looked at.
#pragma once

#include "platform/InputSink.h"

namespace quorvel {

class Win32InputSink : public InputSink {
  public:
    void MoveAbsolute(int dx, int dy) override;
    void LeftDown(int dx, int dy) override;
    void LeftUp(int dx, int dy) override;
    void Pause(int milliseconds) override;
};

} // namespace quorvel

// MouseHook: the seam that installs and removes the process's low-level mouse hook. The
// procedure is called on the thread that installed the hook, between its messages, for
// every button and wheel event of the desktop (moves are not passed); it must return at
// once and must not throw. The platform passes every event on to the next hook at once,
// without waiting for the procedure.
#pragma once

#include <cstdint>

namespace quorvel {

using MouseHookHandle = void*;

// code: the hook code (negative: pass on untouched); message: WM_LBUTTONDOWN etc.;
// (x, y): the event's point in screen pixels.
using LowLevelMouseProc = void (*)(int code, std::uintptr_t message, std::int32_t x,
                                   std::int32_t y) noexcept;

class MouseHookApi {
  public:
    virtual ~MouseHookApi() = default;
    // Returns the hook's handle, or null when it could not be installed.
    virtual MouseHookHandle Install(LowLevelMouseProc procedure) = 0;
    virtual bool Remove(MouseHookHandle hook) = 0;
};

} // namespace quorvel

// MouseHook: the seam that installs and removes the process's low-level mouse hook. The
// procedure is called on the thread that installed the hook, between its messages, for
// every mouse event of the desktop; it must return at once and must not throw. The
// platform always passes the event on to the next hook after the procedure returns.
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

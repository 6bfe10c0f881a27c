// Win32MouseHook: the MouseHookApi over SetWindowsHookExW(WH_MOUSE_LL). One hook per
// process. The hook lives on a thread of its own whose only work is to pass each button
// or wheel event on, through a message-only window, to the thread that installed it, and
// to return CallNextHookEx at once: the desktop's mouse never waits for the UI thread,
// however long a library call or a dialog keeps that thread busy (Windows removes a
// low-level hook that keeps it waiting). Mouse moves are not passed on.
//
// Threads: Install and Remove on the UI thread; the procedure runs on that thread, from its
// message loop, as the window's messages do. Never throws.
#pragma once

#include "platform/MouseHook.h"

namespace quorvel {

class Win32MouseHook final : public MouseHookApi {
  public:
    MouseHookHandle Install(LowLevelMouseProc procedure) override;
    bool Remove(MouseHookHandle hook) override;
};

} // namespace quorvel

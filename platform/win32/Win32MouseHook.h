// Win32MouseHook: the MouseHookApi over SetWindowsHookExW(WH_MOUSE_LL). One hook per
// process: the procedure is kept in a process-wide slot read by the hook's trampoline,
// which is noexcept, hands the code, message and point to it and always returns
// CallNextHookEx. Install and remove on the UI thread; the trampoline runs there too.
#pragma once

#include "platform/MouseHook.h"

namespace quorvel {

class Win32MouseHook final : public MouseHookApi {
  public:
    MouseHookHandle Install(LowLevelMouseProc procedure) override;
    bool Remove(MouseHookHandle hook) override;
};

} // namespace quorvel

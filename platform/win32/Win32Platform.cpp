#include "platform/win32/Win32Framework.h"

#include "framework/WindowBackend.h"
#include "platform/win32/Win32Hook.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32WindowBackend.h"

namespace quorvel {

void InstallWin32Framework(HINSTANCE instance) {
    static Win32WindowBackend windows;
    static Win32Registry registry;
    static Win32MouseHook hooks;
    windows.SetInstance(instance);
    SetWindowBackend(&windows);
    SetRegistry(&registry);
    SetMouseHookApi(&hooks);
}

} // namespace quorvel

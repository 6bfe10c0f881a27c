#include "platform/win32/Win32Platform.h"

#include "platform/Platform.h"
#include "platform/win32/Win32InputSink.h"
#include "platform/win32/Win32MouseHook.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32ScreenCapture.h"
#include "platform/win32/Win32WindowBackend.h"

namespace quorvel {

void InstallWin32Platform(HINSTANCE instance) {
    // Static: the seams outlive every dialog, callback and thread of the process.
    static Win32WindowBackend windows;
    static Win32InputSink input;
    static Win32MouseHook hooks;
    static Win32Registry registry;
    static Win32ScreenCapture capture;
    windows.SetInstance(instance);
    PlatformSeams seams;
    seams.Windows = &windows;
    seams.Input = &input;
    seams.MouseHooks = &hooks;
    seams.UserRegistry = &registry;
    seams.Capture = &capture;
    InstallPlatform(seams);
}

} // namespace quorvel

#include "platform/win32/Win32Platform.h"

#include "platform/Platform.h"
#include "platform/win32/Win32InputSink.h"
#include "platform/win32/Win32MouseHook.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32ScreenCapture.h"
#include "platform/win32/Win32UserFiles.h"
#include "platform/win32/Win32WindowBackend.h"

namespace quorvel {

void InstallWin32Platform(HINSTANCE instance) {
    // Never destroyed: the library's thread may still replay a move while the process runs
    // its exit, after static objects have gone.
    static auto* const windows = new Win32WindowBackend();
    static auto* const input = new Win32InputSink();
    static auto* const hooks = new Win32MouseHook();
    static auto* const registry = new Win32Registry();
    static auto* const capture = new Win32ScreenCapture();
    static auto* const files = new Win32UserFiles();
    windows->SetInstance(instance);
    PlatformSeams seams;
    seams.Windows = windows;
    seams.Input = input;
    seams.MouseHooks = hooks;
    seams.UserRegistry = registry;
    seams.Capture = capture;
    seams.Files = files;
    InstallPlatform(seams);
}

} // namespace quorvel

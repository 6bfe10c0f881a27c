// The Win32 implementations of every platform seam, installed together.
//
// WinMain calls InstallWin32Platform(hInstance) once, on the main thread, before start-up
// runs: the e-board library may call back from the moment its callbacks are registered, so
// every seam is in place before then and stays for the rest of the process. It installs the
// window backend (dialogs from this module's resources, controls, timers, message boxes,
// the system menu, icons), SendInput, the WH_MOUSE_LL hook API, the HKEY_CURRENT_USER
// registry, the screen capture and the report folder.
#pragma once

#include <windows.h>

namespace quorvel {

void InstallWin32Platform(HINSTANCE instance);

} // namespace quorvel

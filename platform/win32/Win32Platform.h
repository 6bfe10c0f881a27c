// Win32 backend of the framework layer and of the registry and mouse hook seams.
//
// WinMain calls InstallWin32Framework(hInstance) once, on the UI thread, before it
// constructs any dialog: it installs, for the rest of the process, the window backend
// (dialogs from this module's resources, controls, timers, message boxes, the system
// menu, icons), the HKEY_CURRENT_USER registry and the WH_MOUSE_LL hook API. The input
// sink and the e-board library are installed elsewhere.
#pragma once

#include <windows.h>

namespace quorvel {

void InstallWin32Framework(HINSTANCE instance);

} // namespace quorvel

// RunQuorvel: the program's whole run on the calling thread, which becomes the dialog's UI
// thread: installs the Win32 seams, the start-up, the dialog's run and the shutdown. Called
// once, from an entry point (quorvel.exe's wWinMain, or a comparison build's); never throws.
#pragma once

#include <windows.h>

namespace quorvel {

// The process's exit code: the application's, or 3 when the start-up threw.
int RunQuorvel(HINSTANCE instance) noexcept;

} // namespace quorvel

// Entry point of quorvel.exe: the program's run (platform/win32/Win32AppMain.h) on this thread.
#include "platform/win32/Win32AppMain.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return quorvel::RunQuorvel(instance);
}

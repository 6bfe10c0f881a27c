// Entry point of quorvel.exe. Start-up proper lives in the application class.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return 0; }

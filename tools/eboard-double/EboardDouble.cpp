// A passive test double of the e-board library: it exports the twelve entry points,
// calls nothing back, and appends one line per event to the file named by the
// environment variable QUORVEL_EBOARD_DOUBLE_LOG (nothing is written when it is unset):
//   Loaded <path of this library>
//   <entry point name without the _DGTDLL_ prefix> [argument]
// A callback argument is written as its offset from the base of the program that loaded
// the library, so a test can tell the four callbacks apart. Calls may come from any
// thread; lines are written whole.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex LogMutex;

void Log(const std::string& line) {
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD n = GetEnvironmentVariableW(L"QUORVEL_EBOARD_DOUBLE_LOG", path, MAX_PATH * 2);
    if (n == 0 || n >= MAX_PATH * 2)
        return;
    std::lock_guard<std::mutex> guard(LogMutex);
    FILE* file = _wfopen(path, L"ab");
    if (file == nullptr)
        return;
    std::fputs((line + "\n").c_str(), file);
    std::fclose(file);
}

std::string Text(const char* text) {
    return text != nullptr ? std::string(text) : "(null)";
}

std::string Offset(const void* callback) {
    const auto base = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
    char buffer[32];
    std::snprintf(
        buffer, sizeof buffer, "%llx",
        static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(callback) - base));
    return callback != nullptr ? buffer : "(null)";
}

using Callback = int (*)(const char*);

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        char path[MAX_PATH * 2] = {};
        GetModuleFileNameA(instance, path, MAX_PATH * 2);
        Log(std::string("Loaded ") + path);
    }
    return TRUE;
}

__declspec(dllexport) int _DGTDLL_GetVersion() {
    Log("GetVersion");
    return 1;
}
__declspec(dllexport) int _DGTDLL_Init() {
    Log("Init");
    return 0;
}
__declspec(dllexport) int _DGTDLL_PlayWhiteMove(const char* move) {
    Log("PlayWhiteMove " + Text(move));
    return 0;
}
__declspec(dllexport) int _DGTDLL_PlayBlackMove(const char* move) {
    Log("PlayBlackMove " + Text(move));
    return 0;
}
__declspec(dllexport) int _DGTDLL_UseSAN(unsigned char useSan) {
    Log("UseSAN " + std::to_string(useSan));
    return 0;
}
__declspec(dllexport) int _DGTDLL_RegisterScanFunc(Callback callback) {
    Log("RegisterScanFunc " + Offset(reinterpret_cast<const void*>(callback)));
    return 0;
}
__declspec(dllexport) int _DGTDLL_RegisterWhiteMoveInputFunc(Callback callback) {
    Log("RegisterWhiteMoveInputFunc " + Offset(reinterpret_cast<const void*>(callback)));
    return 0;
}
__declspec(dllexport) int _DGTDLL_RegisterBlackMoveInputFunc(Callback callback) {
    Log("RegisterBlackMoveInputFunc " + Offset(reinterpret_cast<const void*>(callback)));
    return 0;
}
__declspec(dllexport) int _DGTDLL_RegisterStableBoardFunc(Callback callback) {
    Log("RegisterStableBoardFunc " + Offset(reinterpret_cast<const void*>(callback)));
    return 0;
}
__declspec(dllexport) int _DGTDLL_ShowDialog(int show) {
    Log("ShowDialog " + std::to_string(show));
    return 0;
}
__declspec(dllexport) int _DGTDLL_HideDialog(int hide) {
    Log("HideDialog " + std::to_string(hide));
    return 0;
}
__declspec(dllexport) int _DGTDLL_DisplayClockMessage(const char* message, int milliseconds) {
    Log("DisplayClockMessage " + Text(message) + " " + std::to_string(milliseconds));
    return 0;
}

} // extern "C"

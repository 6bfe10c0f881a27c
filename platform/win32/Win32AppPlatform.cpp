// Implements: AppPlatform over comctl32 (InitCommonControlsEx), ws2_32 (WSAStartup,
// WSACleanup), ole32 (OleInitialize, OleUninitialize), kernel32 (RegisterApplicationRestart,
// GetCommandLineW, CreateMutexW for the one-instance claim), shell32 (CommandLineToArgvW) and
// user32 (LoadStringW, MessageBoxW, EnumWindows and SetForegroundWindow for the running one).
#include "platform/win32/Win32AppPlatform.h"

#include "platform/win32/UniqueHandles.h"
#include "platform/win32/Win32Text.h"

#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>
#include <winsock2.h>

#include <cwchar>
#include <utility>

namespace quorvel {

namespace {} // namespace

std::vector<std::u16string> Win32AppPlatform::CommandLineArguments() {
    std::vector<std::u16string> arguments;
    int count = 0;
    unique_argv argv(CommandLineToArgvW(GetCommandLineW(), &count));
    if (!argv)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.emplace_back(reinterpret_cast<const char16_t*>(argv.get()[i]));
    return arguments;
}

void Win32AppPlatform::RegisterForRestart() {
    // Restarted without arguments, whatever ended the run.
    RegisterApplicationRestart(nullptr, 0);
}

bool Win32AppPlatform::InitCommonControls() {
    INITCOMMONCONTROLSEX init{};
    init.dwSize = sizeof(init);
    init.dwICC = ICC_WIN95_CLASSES;
    return InitCommonControlsEx(&init) != FALSE;
}

bool Win32AppPlatform::StartSockets(int major, int minor) {
    const WORD version = MAKEWORD(major, minor);
    WSADATA data{};
    if (WSAStartup(version, &data) != 0)
        return false;
    if (data.wVersion != version) {
        WSACleanup();
        return false;
    }
    return true;
}

void Win32AppPlatform::StopSockets() {
    WSACleanup();
}

bool Win32AppPlatform::StartOle() {
    return SUCCEEDED(OleInitialize(nullptr));
}

void Win32AppPlatform::StopOle() {
    OleUninitialize();
}

std::u16string Win32AppPlatform::LoadResourceString(int id) {
    const wchar_t* text = nullptr;
    // With a zero buffer size the call hands out the read-only resource text itself.
    const int length =
        LoadStringW(Instance, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || text == nullptr)
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(text),
                          static_cast<std::size_t>(length));
}

void Win32AppPlatform::ShowMessage(const std::u16string& text) {
    MessageBoxW(nullptr, AsWide(text), L"Quorvel", MB_OK | MB_ICONEXCLAMATION);
}

namespace {

// The claim's name, in the session's own namespace: another user's Quorvel is no rival.
constexpr wchar_t kInstanceClaimName[] = L"Local\\Quorvel.OneInstance";

struct RunningSearch {
    DWORD OwnProcess = 0;
    HWND Found = nullptr;
};

// A visible dialog of another process whose caption is "Quorvel" and its version: the main
// window ("What Quorvel sees" and "About Quorvel" do not start so).
BOOL CALLBACK FindRunningWindow(HWND window, LPARAM context) noexcept {
    auto* search = reinterpret_cast<RunningSearch*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->OwnProcess || IsWindowVisible(window) == FALSE)
        return TRUE;
    wchar_t className[16] = {};
    wchar_t caption[64] = {};
    if (GetClassNameW(window, className, 16) == 0 || wcscmp(className, L"#32770") != 0)
        return TRUE;
    if (GetWindowTextW(window, caption, 64) == 0 || wcsncmp(caption, L"Quorvel ", 8) != 0)
        return TRUE;
    search->Found = window;
    return FALSE;
}

} // namespace

bool Win32AppPlatform::ClaimOnlyInstance() {
    if (InstanceClaim)
        return true;
    unique_hkernel claim(CreateMutexW(nullptr, FALSE, kInstanceClaimName));
    // A mutex that cannot be made (no right to the namespace) stops no one from starting.
    if (!claim)
        return true;
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return false;
    InstanceClaim = std::move(claim);
    return true;
}

void Win32AppPlatform::ShowRunningInstance() {
    RunningSearch search;
    search.OwnProcess = GetCurrentProcessId();
    EnumWindows(&FindRunningWindow, reinterpret_cast<LPARAM>(&search));
    if (search.Found == nullptr)
        return;
    if (IsIconic(search.Found) != FALSE)
        ShowWindow(search.Found, SW_RESTORE);
    SetForegroundWindow(search.Found);
}

} // namespace quorvel

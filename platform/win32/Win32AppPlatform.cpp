// Implements: AppPlatform over comctl32 (InitCommonControlsEx), ws2_32 (WSAStartup,
// WSACleanup), ole32 (OleInitialize, OleUninitialize), kernel32 (RegisterApplicationRestart,
// GetCommandLineW), shell32 (CommandLineToArgvW) and user32 (LoadStringW, MessageBoxW).
#include "platform/win32/AppPlatformWin32.h"

#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>
#include <winsock2.h>

#include <memory>

namespace quorvel {

namespace {

struct LocalFreeDeleter {
    void operator()(LPWSTR* p) const noexcept { LocalFree(p); }
};
using unique_argv = std::unique_ptr<LPWSTR, LocalFreeDeleter>;

const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

} // namespace

std::vector<std::u16string> AppPlatformWin32::CommandLineArguments() {
    std::vector<std::u16string> arguments;
    int count = 0;
    unique_argv argv(CommandLineToArgvW(GetCommandLineW(), &count));
    if (!argv)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.emplace_back(reinterpret_cast<const char16_t*>(argv.get()[i]));
    return arguments;
}

void AppPlatformWin32::RegisterForRestart() {
    // Restarted without arguments, whatever ended the run.
    RegisterApplicationRestart(nullptr, 0);
}

bool AppPlatformWin32::InitCommonControls(std::uint32_t structSize, std::uint32_t classes) {
    INITCOMMONCONTROLSEX init{};
    init.dwSize = structSize;
    init.dwICC = classes;
    return InitCommonControlsEx(&init) != FALSE;
}

bool AppPlatformWin32::StartSockets(int major, int minor) {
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

void AppPlatformWin32::StopSockets() {
    WSACleanup();
}

bool AppPlatformWin32::StartOle() {
    return SUCCEEDED(OleInitialize(nullptr));
}

void AppPlatformWin32::StopOle() {
    OleUninitialize();
}

std::u16string AppPlatformWin32::LoadResourceString(int id) {
    const wchar_t* text = nullptr;
    // With a zero buffer size the call hands out the read-only resource text itself.
    const int length =
        LoadStringW(Instance, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || text == nullptr)
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(text),
                          static_cast<std::size_t>(length));
}

void AppPlatformWin32::ShowMessage(const std::u16string& text) {
    MessageBoxW(nullptr, Wide(text), L"Quorvel", MB_OK | MB_ICONEXCLAMATION);
}

} // namespace quorvel

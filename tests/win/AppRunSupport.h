// Helpers for Windows tests that run quorvel.exe as a child process beside a double of the
// e-board library: paths of the build, a throwaway folder, the run itself and the double's
// log. Used from the test's own thread only.
#pragma once

#include <windows.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#if defined(QUORVEL_APP_EXE) && defined(QUORVEL_EBOARD_DOUBLE_DLL)

namespace quorvel::test {

// A path of the build machine as the program sees it.
inline std::wstring HostPath(const char* path) {
    std::wstring wide = L"Z:";
    for (const char* p = path; *p != 0; ++p)
        wide.push_back(*p == '/' ? L'\\' : static_cast<wchar_t>(*p));
    return wide;
}

inline const std::wstring kAppExe = HostPath(QUORVEL_APP_EXE);
inline const std::wstring kDoubleDll = HostPath(QUORVEL_EBOARD_DOUBLE_DLL);
inline constexpr wchar_t kDialogCaption[] = L"Quorvel 0.8";
inline constexpr wchar_t kLogVariable[] = L"QUORVEL_EBOARD_DOUBLE_LOG";

struct HandleCloser {
    void operator()(HANDLE h) const noexcept {
        if (h != nullptr && h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};
using unique_handle = std::unique_ptr<void, HandleCloser>;

// A fresh folder (its name has a blank in it) that is removed with what it holds.
class TempFolder {
  public:
    TempFolder() {
        wchar_t base[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, base);
        static int serial = 0;
        Path = std::wstring(base) + L"quorvel app " + std::to_wstring(GetCurrentProcessId()) +
               L"-" + std::to_wstring(++serial);
        CreateDirectoryW(Path.c_str(), nullptr);
    }
    ~TempFolder() {
        WIN32_FIND_DATAW found;
        HANDLE h = FindFirstFileW((Path + L"\\*").c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileW((Path + L"\\" + found.cFileName).c_str());
            } while (FindNextFileW(h, &found));
            FindClose(h);
        }
        RemoveDirectoryW(Path.c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::wstring File(const wchar_t* name) const { return Path + L"\\" + name; }
    std::wstring Path;
};

// A run of the program as a child process; one still running at the end is killed.
class AppRun {
  public:
    AppRun(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder) {
        std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        Started = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, folder.c_str(), &startup, &info) != FALSE;
        if (Started) {
            Process.reset(info.hProcess);
            CloseHandle(info.hThread);
            ProcessId = info.dwProcessId;
        }
    }
    ~AppRun() {
        if (Started && WaitForSingleObject(Process.get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(Process.get(), 99);
            WaitForSingleObject(Process.get(), 10000);
        }
    }
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // The exit code, or -1 when the program has not ended within the time.
    long WaitForExit(DWORD milliseconds) {
        if (WaitForSingleObject(Process.get(), milliseconds) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(Process.get(), &code);
        return static_cast<long>(code);
    }
    bool Running() const { return WaitForSingleObject(Process.get(), 0) == WAIT_TIMEOUT; }
    // The program's main dialog, once it shows.
    HWND WaitForDialog(DWORD milliseconds) {
        for (DWORD waited = 0; waited < milliseconds; waited += 100) {
            HWND window = nullptr;
            while ((window = FindWindowExW(nullptr, window, nullptr, kDialogCaption)) != nullptr) {
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                if (owner == ProcessId && IsWindowVisible(window))
                    return window;
            }
            if (WaitForSingleObject(Process.get(), 100) == WAIT_OBJECT_0)
                return nullptr;
        }
        return nullptr;
    }

    bool Started = false;
    unique_handle Process;
    DWORD ProcessId = 0;
};

inline std::vector<std::string> ReadLines(const std::wstring& path) {
    std::vector<std::string> lines;
    std::ifstream in(path.c_str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace quorvel::test

#endif

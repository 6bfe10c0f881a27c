// ToolClock: time stamps and small Win32 helpers shared by the development tools (the
// substitute e-board library, the practice board, the end-to-end probe). Time stamps are
// QueryPerformanceCounter values in microseconds, comparable between processes of one
// machine (and one Wine server), followed by the UTC wall clock. All functions may be
// called from any thread; none throws.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace quorvel_tools {

// Owns a kernel handle that CloseHandle releases (files, threads, events).
class unique_handle {
  public:
    unique_handle() = default;
    explicit unique_handle(HANDLE h) noexcept : Handle(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
    ~unique_handle() { reset(); }
    unique_handle(const unique_handle&) = delete;
    unique_handle& operator=(const unique_handle&) = delete;
    unique_handle(unique_handle&& o) noexcept : Handle(o.Handle) { o.Handle = nullptr; }
    unique_handle& operator=(unique_handle&& o) noexcept {
        if (this != &o) {
            reset();
            Handle = o.Handle;
            o.Handle = nullptr;
        }
        return *this;
    }
    void reset(HANDLE h = nullptr) noexcept {
        if (Handle)
            CloseHandle(Handle);
        Handle = h == INVALID_HANDLE_VALUE ? nullptr : h;
    }
    HANDLE get() const noexcept { return Handle; }
    explicit operator bool() const noexcept { return Handle != nullptr; }

  private:
    HANDLE Handle = nullptr;
};

inline std::int64_t MonotonicMicroseconds() noexcept {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    const std::int64_t freq = f.QuadPart > 0 ? f.QuadPart : 1;
    return (c.QuadPart / freq) * 1000000 + (c.QuadPart % freq) * 1000000 / freq;
}

// "<monotonic µs> <UTC wall clock with µs>"
inline std::string TimeStamp() {
    const std::int64_t mono = MonotonicMicroseconds();
    FILETIME ft;
    GetSystemTimePreciseAsFileTime(&ft);
    SYSTEMTIME st;
    FileTimeToSystemTime(&ft, &st);
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%lld %04u-%02u-%02uT%02u:%02u:%02u.%06uZ",
                  static_cast<long long>(mono), st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                  st.wSecond, static_cast<unsigned>((ticks / 10) % 1000000));
    return buf;
}

inline std::wstring EnvironmentText(const wchar_t* name) {
    wchar_t buf[2048];
    const DWORD n = GetEnvironmentVariableW(name, buf, 2048);
    if (n == 0 || n >= 2048)
        return std::wstring();
    return std::wstring(buf, n);
}

inline std::string Utf8(const std::wstring& w) {
    if (w.empty())
        return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string s(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), &s[0], n, nullptr,
                            nullptr);
    return s;
}

inline std::wstring Wide(const std::string& s) {
    if (s.empty())
        return std::wstring();
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(n > 0 ? n : 0, L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
    return w;
}

// A log file that several writers append whole lines to; each line is written with one
// call, so lines of concurrent writers do not interleave. Opening failures leave it mute.
class AppendLog {
  public:
    void Open(const std::wstring& path) {
        if (path.empty())
            return;
        File.reset(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    bool IsOpen() const { return static_cast<bool>(File); }
    // Writes "<time stamp> <text>\n".
    void Line(const std::string& text) noexcept {
        if (!File)
            return;
        try {
            const std::string line = TimeStamp() + " " + text + "\n";
            DWORD written = 0;
            WriteFile(File.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        } catch (...) {
            // A line that cannot be built is dropped; logging never fails its caller.
        }
    }

  private:
    unique_handle File;
};

// Reads the lines that others append to a command file, from where the last call
// stopped; a partial last line waits for its end. A file that shrinks is read anew.
class CommandFileReader {
  public:
    void SetPath(const std::wstring& path) { Path = path; }
    bool HasPath() const { return !Path.empty(); }

    template <class F> void Poll(F&& onLine) {
        if (Path.empty())
            return;
        // Nothing new: decided from the path, without a handle. A reading thread then
        // holds no file descriptor at almost any moment, which matters under Wine, where
        // a process ending while another thread reads can abort on the one left behind.
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(Path.c_str(), GetFileExInfoStandard, &data))
            return;
        const long long seen =
            (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        if (seen == Offset)
            return;
        unique_handle f(CreateFileW(Path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!f)
            return;
        LARGE_INTEGER size;
        if (!GetFileSizeEx(f.get(), &size))
            return;
        if (size.QuadPart < Offset) {
            Offset = 0;
            Pending.clear();
        }
        if (size.QuadPart == Offset)
            return;
        LARGE_INTEGER at;
        at.QuadPart = Offset;
        SetFilePointerEx(f.get(), at, nullptr, FILE_BEGIN);
        char buf[4096];
        DWORD got = 0;
        while (ReadFile(f.get(), buf, sizeof buf, &got, nullptr) && got > 0) {
            Offset += got;
            Pending.append(buf, got);
        }
        std::size_t start = 0;
        for (;;) {
            const std::size_t nl = Pending.find('\n', start);
            if (nl == std::string::npos)
                break;
            onLine(Pending.substr(start, nl - start));
            start = nl + 1;
        }
        Pending.erase(0, start);
        if (Pending.size() > 65536)
            Pending.clear(); // a line that never ends is not a command
    }

  private:
    std::wstring Path;
    long long Offset = 0;
    std::string Pending;
};

} // namespace quorvel_tools

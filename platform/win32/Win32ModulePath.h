// The full path of the running program's file, however long; empty when the system cannot
// tell. Any thread.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace quorvel {

inline std::wstring ProgramFilePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size())
            return std::wstring(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace quorvel

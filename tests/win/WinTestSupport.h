// Helpers shared by the Windows tests. Call them on the thread that owns the windows
// being served.
#pragma once

#include <windows.h>

namespace quorvel::test {

// Serves this thread's messages (and its low-level hooks) for about `milliseconds`.
inline void Pump(int milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    while (static_cast<int>(end - GetTickCount()) > 0) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        Sleep(5);
    }
}

} // namespace quorvel::test

#include "platform/win32/Win32MouseHook.h"

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace quorvel {

namespace {

constexpr UINT kHookEvent = WM_APP + 0x51;
constexpr wchar_t kTargetClass[] = L"QuorvelMouseHookTarget";

std::atomic<LowLevelMouseProc> Procedure{nullptr};
std::atomic<HWND> Target{nullptr};

// The hook thread's record; the UI thread writes it while that thread is not running.
struct HookThread {
    HANDLE Thread = nullptr;
    DWORD ThreadId = 0;
    HANDLE Ready = nullptr;
    HHOOK Hook = nullptr;
    bool Unhooked = false;
};
HookThread Current;

LRESULT CALLBACK Trampoline(int code, WPARAM wParam, LPARAM lParam) noexcept {
    if (code >= 0 && wParam != WM_MOUSEMOVE) {
        if (HWND target = Target.load()) {
            const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
            // Both coordinates in the one 64-bit parameter: a screen point may need more
            // than 16 bits each.
            const auto x = static_cast<std::uint32_t>(event->pt.x);
            const auto y = static_cast<std::uint32_t>(event->pt.y);
            PostMessageW(target, kHookEvent, wParam,
                         static_cast<LPARAM>((std::uint64_t{x} << 32) | y));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message != kHookEvent)
        return DefWindowProcW(window, message, wParam, lParam);
    if (LowLevelMouseProc procedure = Procedure.load()) {
        const auto packed = static_cast<std::uint64_t>(lParam);
        procedure(0, static_cast<std::uintptr_t>(wParam),
                  static_cast<std::int32_t>(static_cast<std::uint32_t>(packed >> 32)),
                  static_cast<std::int32_t>(static_cast<std::uint32_t>(packed)));
    }
    return 0;
}

DWORD WINAPI RunHookThread(void* parameter) noexcept {
    auto& record = *static_cast<HookThread*>(parameter);
    MSG message;
    // The queue exists before the UI thread may post the quit to it.
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    record.Hook = SetWindowsHookExW(WH_MOUSE_LL, Trampoline, nullptr, 0);
    SetEvent(record.Ready);
    if (record.Hook == nullptr)
        return 0;
    // The system calls the hook from this loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    record.Unhooked = UnhookWindowsHookEx(record.Hook) != 0;
    return 0;
}

HWND MakeTarget() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = TargetProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kTargetClass;
    RegisterClassW(&windowClass); // fails harmlessly when already registered
    return CreateWindowExW(0, kTargetClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                           nullptr);
}

// Returns whether the thread took its hook out.
bool EndHookThread() {
    bool unhooked = false;
    if (Current.Thread != nullptr) {
        PostThreadMessageW(Current.ThreadId, WM_QUIT, 0, 0);
        WaitForSingleObject(Current.Thread, INFINITE);
        CloseHandle(Current.Thread);
        unhooked = Current.Unhooked;
    }
    if (Current.Ready != nullptr)
        CloseHandle(Current.Ready);
    if (HWND target = Target.exchange(nullptr))
        DestroyWindow(target);
    Procedure.store(nullptr);
    Current = HookThread{};
    return unhooked;
}

} // namespace

MouseHookHandle Win32MouseHook::Install(LowLevelMouseProc procedure) {
    if (Current.Thread != nullptr)
        EndHookThread(); // one hook per process
    HWND target = MakeTarget();
    if (target == nullptr)
        return nullptr;
    Procedure.store(procedure);
    Target.store(target);
    Current.Ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    Current.Thread = Current.Ready == nullptr
                         ? nullptr
                         : CreateThread(nullptr, 0, RunHookThread, &Current, 0, &Current.ThreadId);
    if (Current.Thread == nullptr) {
        EndHookThread();
        return nullptr;
    }
    WaitForSingleObject(Current.Ready, INFINITE);
    HHOOK hook = Current.Hook;
    if (hook == nullptr)
        EndHookThread();
    return hook;
}

bool Win32MouseHook::Remove(MouseHookHandle hook) {
    if (hook == nullptr)
        return false;
    if (Current.Thread == nullptr || hook != Current.Hook)
        return UnhookWindowsHookEx(static_cast<HHOOK>(hook)) != 0;
    return EndHookThread();
}

} // namespace quorvel

#include "platform/win32/Win32MouseHook.h"

#include <windows.h>

#include <atomic>

namespace quorvel {

namespace {

std::atomic<LowLevelMouseProc> Procedure{nullptr};
std::atomic<HHOOK> InstalledHook{nullptr};

LRESULT CALLBACK LowLevelMouseTrampoline(int code, WPARAM wParam, LPARAM lParam) noexcept {
    if (LowLevelMouseProc procedure = Procedure.load()) {
        const auto* event = code >= 0 ? reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam) : nullptr;
        if (event != nullptr)
            procedure(code, static_cast<std::uintptr_t>(wParam), event->pt.x, event->pt.y);
    }
    return CallNextHookEx(InstalledHook.load(), code, wParam, lParam);
}

} // namespace

MouseHookHandle Win32MouseHook::Install(LowLevelMouseProc procedure) {
    Procedure.store(procedure);
    HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, LowLevelMouseTrampoline, nullptr, 0);
    InstalledHook.store(hook);
    if (hook == nullptr)
        Procedure.store(nullptr);
    return hook;
}

bool Win32MouseHook::Remove(MouseHookHandle hook) {
    if (hook == nullptr)
        return false;
    const bool removed = UnhookWindowsHookEx(static_cast<HHOOK>(hook)) != 0;
    if (InstalledHook.load() == hook) {
        InstalledHook.store(nullptr);
        Procedure.store(nullptr);
    }
    return removed;
}

} // namespace quorvel

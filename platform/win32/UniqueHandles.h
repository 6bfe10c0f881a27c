// Owning wrappers, one per kind of Win32 handle the program holds. Each closes its handle
// with the call that matches how the handle was obtained:
//   unique_hkey         RegCloseKey
//   unique_hdc          DeleteDC      (CreateCompatibleDC, CreateDC)
//   unique_hdc_window   ReleaseDC     (GetDC of a window, or of the screen with null)
//   unique_hbitmap      DeleteObject
//   unique_select_object  selects the previous object back into its DC
//   unique_hhook        UnhookWindowsHookEx
//   unique_hmodule      FreeLibrary
//   unique_com<T>       IUnknown::Release (a type library, any COM interface)
//   unique_argv         LocalFree     (CommandLineToArgvW)
//   unique_cotaskmem    CoTaskMemFree (SHGetKnownFolderPath)
//   unique_hfile        CloseHandle   (CreateFileW; INVALID_HANDLE_VALUE is empty)
// Move-only; a default-constructed wrapper holds nothing. A wrapper is used by one thread
// at a time; the handle's own thread rules still hold (a DC belongs to the thread that
// uses it, a hook to the thread that installed it).
#pragma once

#include <windows.h>
#include <objbase.h>

#include <utility>

namespace quorvel {

// The common shape: Traits::Invalid() is the empty value, Traits::Close(h) releases h.
template <class Traits> class unique_handle {
  public:
    using pointer = typename Traits::pointer;

    unique_handle() noexcept = default;
    explicit unique_handle(pointer handle) noexcept : Handle(handle) {}
    ~unique_handle() { reset(); }
    unique_handle(unique_handle&& other) noexcept : Handle(other.release()) {}
    unique_handle& operator=(unique_handle&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    unique_handle(const unique_handle&) = delete;
    unique_handle& operator=(const unique_handle&) = delete;

    pointer get() const noexcept { return Handle; }
    // Closes what it holds and hands out the slot for an API that fills it in.
    pointer* put() noexcept {
        reset();
        return &Handle;
    }
    pointer release() noexcept { return std::exchange(Handle, Traits::Invalid()); }
    void reset(pointer handle = Traits::Invalid()) noexcept {
        const pointer old = std::exchange(Handle, handle);
        if (old != Traits::Invalid())
            Traits::Close(old);
    }
    explicit operator bool() const noexcept { return Handle != Traits::Invalid(); }

  private:
    pointer Handle = Traits::Invalid();
};

namespace handle_traits {

template <class Pointer, auto CloseFn> struct Simple {
    using pointer = Pointer;
    static constexpr pointer Invalid() noexcept { return nullptr; }
    static void Close(pointer handle) noexcept { CloseFn(handle); }
};

inline void DeleteBitmap(HBITMAP bitmap) noexcept {
    DeleteObject(bitmap);
}
inline void FreeArgv(LPWSTR* argv) noexcept {
    LocalFree(argv);
}
inline void FreeTaskMemory(PWSTR memory) noexcept {
    CoTaskMemFree(memory);
}

struct File {
    using pointer = HANDLE;
    static pointer Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(pointer handle) noexcept { CloseHandle(handle); }
};

} // namespace handle_traits

using unique_hkey = unique_handle<handle_traits::Simple<HKEY, RegCloseKey>>;
using unique_hdc = unique_handle<handle_traits::Simple<HDC, DeleteDC>>;
using unique_hbitmap = unique_handle<handle_traits::Simple<HBITMAP, handle_traits::DeleteBitmap>>;
using unique_hhook = unique_handle<handle_traits::Simple<HHOOK, UnhookWindowsHookEx>>;
using unique_hmodule = unique_handle<handle_traits::Simple<HMODULE, FreeLibrary>>;
using unique_argv = unique_handle<handle_traits::Simple<LPWSTR*, handle_traits::FreeArgv>>;
using unique_cotaskmem = unique_handle<handle_traits::Simple<PWSTR, handle_traits::FreeTaskMemory>>;
using unique_hfile = unique_handle<handle_traits::File>;
// A kernel object whose handle is null when absent (a mutex, an event).
using unique_hkernel = unique_handle<handle_traits::Simple<HANDLE, CloseHandle>>;

// A DC from GetDC: it goes back to the window it came from.
class unique_hdc_window {
  public:
    unique_hdc_window() noexcept = default;
    unique_hdc_window(HWND window, HDC dc) noexcept : Window(window), Dc(dc) {}
    ~unique_hdc_window() { reset(); }
    unique_hdc_window(unique_hdc_window&& other) noexcept
        : Window(std::exchange(other.Window, nullptr)), Dc(std::exchange(other.Dc, nullptr)) {}
    unique_hdc_window& operator=(unique_hdc_window&& other) noexcept {
        if (this != &other) {
            reset();
            Window = std::exchange(other.Window, nullptr);
            Dc = std::exchange(other.Dc, nullptr);
        }
        return *this;
    }
    unique_hdc_window(const unique_hdc_window&) = delete;
    unique_hdc_window& operator=(const unique_hdc_window&) = delete;

    HDC get() const noexcept { return Dc; }
    void reset() noexcept {
        if (Dc != nullptr)
            ReleaseDC(Window, Dc);
        Window = nullptr;
        Dc = nullptr;
    }
    explicit operator bool() const noexcept { return Dc != nullptr; }

  private:
    HWND Window = nullptr;
    HDC Dc = nullptr;
};

// GetDC for a window, or for the whole screen with null.
inline unique_hdc_window GetWindowDc(HWND window) noexcept {
    return unique_hdc_window(window, GetDC(window));
}

// An object selected into a DC; the DC's previous object goes back on destruction, so that
// the selected object is no longer in use when its own wrapper deletes it.
class unique_select_object {
  public:
    unique_select_object() noexcept = default;
    unique_select_object(HDC dc, HGDIOBJ object) noexcept
        : Dc(dc),
          Previous(dc != nullptr && object != nullptr ? SelectObject(dc, object) : nullptr) {}
    ~unique_select_object() { reset(); }
    unique_select_object(unique_select_object&& other) noexcept
        : Dc(std::exchange(other.Dc, nullptr)), Previous(std::exchange(other.Previous, nullptr)) {}
    unique_select_object& operator=(unique_select_object&& other) noexcept {
        if (this != &other) {
            reset();
            Dc = std::exchange(other.Dc, nullptr);
            Previous = std::exchange(other.Previous, nullptr);
        }
        return *this;
    }
    unique_select_object(const unique_select_object&) = delete;
    unique_select_object& operator=(const unique_select_object&) = delete;

    void reset() noexcept {
        if (Dc != nullptr && Previous != nullptr && Previous != HGDI_ERROR)
            SelectObject(Dc, Previous);
        Dc = nullptr;
        Previous = nullptr;
    }
    // False when the selection failed.
    explicit operator bool() const noexcept {
        return Previous != nullptr && Previous != HGDI_ERROR;
    }

  private:
    HDC Dc = nullptr;
    HGDIOBJ Previous = nullptr;
};

// A COM interface pointer; released once.
template <class Interface> class unique_com {
  public:
    unique_com() noexcept = default;
    explicit unique_com(Interface* object) noexcept : Object(object) {}
    ~unique_com() { reset(); }
    unique_com(unique_com&& other) noexcept : Object(std::exchange(other.Object, nullptr)) {}
    unique_com& operator=(unique_com&& other) noexcept {
        if (this != &other)
            reset(std::exchange(other.Object, nullptr));
        return *this;
    }
    unique_com(const unique_com&) = delete;
    unique_com& operator=(const unique_com&) = delete;

    Interface* get() const noexcept { return Object; }
    Interface* operator->() const noexcept { return Object; }
    Interface** put() noexcept {
        reset();
        return &Object;
    }
    void reset(Interface* object = nullptr) noexcept {
        if (Interface* old = std::exchange(Object, object))
            old->Release();
    }
    explicit operator bool() const noexcept { return Object != nullptr; }

  private:
    Interface* Object = nullptr;
};

} // namespace quorvel

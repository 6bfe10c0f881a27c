// Implements: LibraryLoader over SetDllDirectoryW, LoadLibraryW and GetProcAddress.
#include "platform/win32/LibraryLoaderWin32.h"

#include <windows.h>

namespace quorvel {

void LibraryLoaderWin32::ExcludeCurrentDirectory() {
    // An empty directory takes the current directory out of the standard search order.
    SetDllDirectoryW(L"");
}

LibraryHandle LibraryLoaderWin32::Load(const std::u16string& fileName) {
    return LoadLibraryW(reinterpret_cast<const wchar_t*>(fileName.c_str()));
}

void* LibraryLoaderWin32::FindEntryPoint(LibraryHandle library, const char* name) {
    if (library == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

} // namespace quorvel

// Implements: LibraryLoader over SetDllDirectoryW, LoadLibraryW and GetProcAddress.
#include "platform/win32/Win32LibraryLoader.h"

#include "platform/win32/Win32ModulePath.h"

#include <windows.h>

#include <string>

namespace quorvel {

namespace {

// The folder of the program file, without a trailing separator; empty when unknown.
std::wstring ProgramFolder() {
    const std::wstring path = ProgramFilePath();
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

} // namespace

void Win32LibraryLoader::ExcludeCurrentDirectory() {
    // Any DLL directory takes the current directory out of the search order. An empty one
    // does that on Windows, but Wine reads it as "reset" and keeps searching the current
    // directory; the program's own folder, searched first anyway, does it on both.
    const std::wstring folder = ProgramFolder();
    SetDllDirectoryW(folder.empty() ? L"" : folder.c_str());
}

LibraryHandle Win32LibraryLoader::Load(const std::u16string& fileName) {
    return LoadLibraryW(reinterpret_cast<const wchar_t*>(fileName.c_str()));
}

void* Win32LibraryLoader::FindEntryPoint(LibraryHandle library, const char* name) {
    if (library == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

} // namespace quorvel

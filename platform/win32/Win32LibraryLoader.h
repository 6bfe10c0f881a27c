// Win32LibraryLoader: the LibraryLoader over kernel32 (SetDllDirectoryW, LoadLibraryW,
// GetProcAddress). Main thread during start-up. A loaded module is deliberately never
// freed: the library calls back into the program until the process ends, so there is
// no owning wrapper for its handle.
#pragma once

#include "platform/LibraryLoader.h"

namespace quorvel {

class Win32LibraryLoader final : public LibraryLoader {
  public:
    void ExcludeCurrentDirectory() override;
    LibraryHandle Load(const std::u16string& fileName) override;
    void* FindEntryPoint(LibraryHandle library, const char* name) override;
};

} // namespace quorvel

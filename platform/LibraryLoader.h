// LibraryLoader: loading of an outside library and lookup of its entry points by name.
// Called on the main thread during start-up. A loaded library is never unloaded: the
// handle stays valid, and the entry points callable, until the process ends.
#pragma once

#include <string>

namespace quorvel {

using LibraryHandle = void*; // opaque; null when the library is not loaded

class LibraryLoader {
  public:
    virtual ~LibraryLoader() = default;

    // Takes the current directory out of the library search path for the rest of the
    // process; the program's own folder, the system folders and PATH still serve.
    virtual void ExcludeCurrentDirectory() = 0;
    virtual LibraryHandle Load(const std::u16string& fileName) = 0;
    // The address of an entry point, or null when the library has no such name.
    virtual void* FindEntryPoint(LibraryHandle library, const char* name) = 0;
};

} // namespace quorvel

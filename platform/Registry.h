// Registry: the seam to the current user's registry hive (HKEY_CURRENT_USER). Keys are
// opaque handles, opened (created when missing) for reading or writing and closed by
// the caller. Each call stands alone: no key stays open between callers. UI thread only
// in the program; implementations keep no per-thread state.
#pragma once

#include <cstddef>
#include <string>

namespace quorvel {

using RegistryKey = void*;

enum class RegistryAccess { Read, Write };

enum class RegistryQuery {
    Ok,       // the value's bytes were copied; `size` holds their number
    NotFound, // no such value
    TooLarge, // the value is longer than the buffer; `size` holds the length it needs and
              // the buffer's content is undefined
    Failed,   // any other error
};

class Registry {
  public:
    virtual ~Registry() = default;

    // Opens `subKey` under HKEY_CURRENT_USER, creating it when missing. Returns false,
    // leaving `key` null, on failure.
    virtual bool CreateKey(const std::u16string& subKey, RegistryAccess access,
                           RegistryKey& key) = 0;
    // Stores `size` bytes as a REG_BINARY value.
    virtual bool SetBinaryValue(RegistryKey key, const std::u16string& name, const void* data,
                                std::size_t size) = 0;
    // Copies at most `size` bytes of the value into `buffer` whatever its type. On entry
    // `size` is the buffer's capacity.
    virtual RegistryQuery QueryValue(RegistryKey key, const std::u16string& name, void* buffer,
                                     std::size_t& size) = 0;
    virtual void CloseKey(RegistryKey key) = 0;
};

} // namespace quorvel

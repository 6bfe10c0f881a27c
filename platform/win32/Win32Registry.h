// Win32Registry: the Registry seam over advapi32, keys under HKEY_CURRENT_USER.
// Any thread; no shared state.
#pragma once

#include "platform/Registry.h"
#include "platform/win32/UniqueHandles.h"

#include <windows.h>

namespace quorvel {

class Win32Registry final : public Registry {
  public:
    bool CreateKey(const std::u16string& subKey, RegistryAccess access, RegistryKey& key) override;
    bool SetBinaryValue(RegistryKey key, const std::u16string& name, const void* data,
                        std::size_t size) override;
    RegistryQuery QueryValue(RegistryKey key, const std::u16string& name, void* buffer,
                             std::size_t& size) override;
    void CloseKey(RegistryKey key) override;
};

} // namespace quorvel

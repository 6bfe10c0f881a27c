// Win32Registry: the Registry seam over advapi32, keys under HKEY_CURRENT_USER.
// unique_hkey owns one open key and closes it. Any thread; no shared state.
#pragma once

#include "platform/Registry.h"

#include <windows.h>

namespace quorvel {

class unique_hkey {
  public:
    unique_hkey() = default;
    explicit unique_hkey(HKEY key) : Key(key) {}
    ~unique_hkey() { reset(); }
    unique_hkey(unique_hkey&& other) noexcept : Key(other.release()) {}
    unique_hkey& operator=(unique_hkey&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    unique_hkey(const unique_hkey&) = delete;
    unique_hkey& operator=(const unique_hkey&) = delete;

    HKEY get() const { return Key; }
    HKEY* put() {
        reset();
        return &Key;
    }
    HKEY release() {
        HKEY key = Key;
        Key = nullptr;
        return key;
    }
    void reset(HKEY key = nullptr) {
        if (Key != nullptr)
            RegCloseKey(Key);
        Key = key;
    }
    explicit operator bool() const { return Key != nullptr; }

  private:
    HKEY Key = nullptr;
};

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

// MemoryRegistry: an in-memory HKEY_CURRENT_USER for host tests. Key and value names
// compare without regard to ASCII case, as in the registry. Values keep their bytes and
// type; reads follow the platform: a value longer than the buffer reports TooLarge and
// leaves the buffer scribbled over. Failures can be injected: opening keys, storing
// values. It counts opens and closes so tests can see that no key is left open. Single
// thread.
#pragma once

#include "platform/Registry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quorvel {

inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

struct StoredValue {
    std::vector<std::uint8_t> Bytes;
    std::uint32_t Type = kRegBinary;
};

struct KeyOpening {
    std::u16string SubKey;
    RegistryAccess Access;
};

class MemoryRegistry final : public Registry {
  public:
    bool CreateKey(const std::u16string& subKey, RegistryAccess access, RegistryKey& key) override;
    bool SetBinaryValue(RegistryKey key, const std::u16string& name, const void* data,
                        std::size_t size) override;
    RegistryQuery QueryValue(RegistryKey key, const std::u16string& name, void* buffer,
                             std::size_t& size) override;
    void CloseKey(RegistryKey key) override;

    // Direct access for tests, bypassing failure injection.
    bool KeyExists(const std::u16string& subKey) const;
    void Put(const std::u16string& subKey, const std::u16string& name, StoredValue value);
    std::optional<StoredValue> Get(const std::u16string& subKey, const std::u16string& name) const;
    std::size_t ValueCount(const std::u16string& subKey) const;

    // When set, every value access is noted here ("read NAME", "write NAME").
    std::vector<std::string>* Journal = nullptr;
    bool FailOpen = false;
    bool FailStore = false;
    std::vector<KeyOpening> Openings;
    std::vector<std::u16string> StoredNames; // every successful store, in order
    int Closes = 0;
    std::size_t OpenKeys() const { return Handles.size(); }

  private:
    struct Handle {
        std::u16string SubKey;
        RegistryAccess Access;
    };
    static std::u16string Folded(const std::u16string& s);
    std::map<std::u16string, std::map<std::u16string, StoredValue>> Keys;
    std::map<const void*, std::unique_ptr<Handle>> Handles;
};

} // namespace quorvel

/*
 * Stores values in a two-level map, key name then value name, and hands out handles that tie a key
 * to the access it was opened with. A value access first looks up its handle, so CreateKey must
 * come before it and CloseKey ends it. Put, Get and the other direct calls skip handles and reach
 * the same map, so a test can seed or inspect what handle users see.
 */
#include "platform/headless/MemoryRegistry.h"

#include <cstring>

namespace quorvel {

// Shifts only A to Z, so 'Q' (81) becomes 'q' (113) and other characters stay as they are. Every
// name used as a map key must pass through here, or lookups would miss it.
std::u16string MemoryRegistry::Folded(const std::u16string& s) {
    std::u16string out = s;
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
    return out;
}

bool MemoryRegistry::CreateKey(const std::u16string& subKey, RegistryAccess access,
                               RegistryKey& key) {
    key = nullptr;
    // Recorded before the failure check, so refused openings are listed too, with the caller's own
    // spelling.
    Openings.push_back(KeyOpening{subKey, access});
    if (FailOpen)
        return false;
    Keys[Folded(subKey)]; // created when missing
    // The heap address of this object is the handle itself; it stays the same when the unique_ptr
    // moves into the map.
    auto handle = std::make_unique<Handle>(Handle{Folded(subKey), access});
    key = handle.get();
    Handles[key] = std::move(handle);
    return true;
}

bool MemoryRegistry::SetBinaryValue(RegistryKey key, const std::u16string& name, const void* data,
                                    std::size_t size) {
    if (Journal != nullptr)
        Journal->push_back("write " + std::string(name.begin(), name.end()));
    // Unknown handles and ones opened for reading fail here, after the journal has already noted
    // the attempt.
    const auto it = Handles.find(key);
    if (it == Handles.end() || it->second->Access != RegistryAccess::Write || FailStore)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    Keys[it->second->SubKey][Folded(name)] =
        StoredValue{std::vector<std::uint8_t>(bytes, bytes + size), kRegBinary};
    StoredNames.push_back(name);
    return true;
}

RegistryQuery MemoryRegistry::QueryValue(RegistryKey key, const std::u16string& name, void* buffer,
                                         std::size_t& size) {
    if (Journal != nullptr)
        Journal->push_back("read " + std::string(name.begin(), name.end()));
    const auto it = Handles.find(key);
    if (it == Handles.end() || it->second->Access != RegistryAccess::Read)
        return RegistryQuery::Failed;
    const auto& values = Keys[it->second->SubKey];
    const auto value = values.find(Folded(name));
    if (value == values.end())
        return RegistryQuery::NotFound;
    const std::vector<std::uint8_t>& bytes = value->second.Bytes;
    // On entry size is the buffer's capacity, on return the value's length: a 12-byte value read
    // into 8 bytes yields TooLarge and size 12.
    if (bytes.size() > size) {
        // The platform leaves the buffer undefined; make that visible.
        std::memset(buffer, 0xCD, size);
        size = bytes.size();
        return RegistryQuery::TooLarge;
    }
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!bytes.empty())
        std::memcpy(buffer, bytes.data(), bytes.size());
    size = bytes.size();
    return RegistryQuery::Ok;
}

void MemoryRegistry::CloseKey(RegistryKey key) {
    // A handle that is not open erases nothing and leaves the count alone.
    if (Handles.erase(key) > 0)
        ++Closes;
}

bool MemoryRegistry::KeyExists(const std::u16string& subKey) const {
    return Keys.count(Folded(subKey)) > 0;
}

void MemoryRegistry::Put(const std::u16string& subKey, const std::u16string& name,
                         StoredValue value) {
    Keys[Folded(subKey)][Folded(name)] = std::move(value);
}

std::optional<StoredValue> MemoryRegistry::Get(const std::u16string& subKey,
                                               const std::u16string& name) const {
    const auto key = Keys.find(Folded(subKey));
    if (key == Keys.end())
        return std::nullopt;
    const auto value = key->second.find(Folded(name));
    if (value == key->second.end())
        return std::nullopt;
    return value->second;
}

std::size_t MemoryRegistry::ValueCount(const std::u16string& subKey) const {
    const auto key = Keys.find(Folded(subKey));
    return key == Keys.end() ? 0 : key->second.size();
}

} // namespace quorvel

#include "settings/RegistryStore.h"

#include "platform/Platform.h"
#include "platform/Registry.h"

#include <cstdio>
#include <vector>

namespace quorvel {

namespace {

// A stored text longer than this is not read at all; it cannot be one of ours.
constexpr std::size_t kLargestTextValue = 1u << 20;

// Opens the settings key; shows the error box on failure.
class SettingsKey {
  public:
    SettingsKey(CWnd& owner, RegistryAccess access) {
        if (!Api->CreateKey(kSettingsKey, access, Key)) {
            Key = nullptr;
            owner.ShowMessage(u"error", u"", MbOk);
        }
    }
    ~SettingsKey() {
        if (Key != nullptr)
            Api->CloseKey(Key);
    }
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;

    bool IsOpen() const { return Key != nullptr; }
    Registry& Store() const { return *Api; }
    RegistryKey Handle() const { return Key; }

  private:
    Registry* Api = &UserRegistry();
    RegistryKey Key = nullptr;
};

void ReportWrite(bool ok) {
    std::fputs(ok ? "Success writing to Registry." : "Error writing to Registry.", stdout);
    std::fflush(stdout);
}

void WriteBytes(CWnd& owner, const std::u16string& name, const std::vector<unsigned char>& data) {
    SettingsKey key(owner, RegistryAccess::Write);
    if (!key.IsOpen())
        return;
    ReportWrite(key.Store().SetBinaryValue(key.Handle(), name, data.data(), data.size()));
}

// The text of a byte buffer: UTF-16 little-endian units up to the first zero unit, at
// most `maxUnits`.
std::u16string TextOfBytes(const unsigned char* bytes, std::size_t size, std::size_t maxUnits) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size && text.size() < maxUnits; i += 2) {
        const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

} // namespace

void WriteTextValue(CWnd& owner, const std::u16string& name, const std::u16string& value) {
    std::vector<unsigned char> data;
    data.reserve(value.size() * 2 + 2);
    for (char16_t unit : value) {
        data.push_back(static_cast<unsigned char>(unit & 0xFF));
        data.push_back(static_cast<unsigned char>(unit >> 8));
    }
    data.push_back(0);
    data.push_back(0);
    WriteBytes(owner, name, data);
}

void WriteIntValue(CWnd& owner, const std::u16string& name, std::int32_t value) {
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    WriteBytes(owner, name,
               {static_cast<unsigned char>(bits & 0xFF), static_cast<unsigned char>(bits >> 8),
                static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)});
}

void ReadIntValue(CWnd& owner, const std::u16string& name, std::int32_t& destination) {
    SettingsKey key(owner, RegistryAccess::Read);
    if (!key.IsOpen())
        return;
    // Read into a copy so that a value that did not fit, whose bytes the platform leaves
    // undefined, never reaches the destination.
    unsigned char bytes[4] = {};
    std::size_t size = sizeof bytes;
    if (key.Store().QueryValue(key.Handle(), name, bytes, size) != RegistryQuery::Ok)
        return;
    if (size > sizeof bytes)
        return;
    std::uint32_t bits = static_cast<std::uint32_t>(destination);
    for (std::size_t i = 0; i < size; ++i) {
        bits &= ~(0xFFu << (8 * i));
        bits |= std::uint32_t{bytes[i]} << (8 * i);
    }
    destination = static_cast<std::int32_t>(bits);
}

void ReadTextValue(CWnd& owner, const std::u16string& name, std::u16string& destination) {
    std::vector<unsigned char> buffer(kTextReadBytes, 0);
    {
        SettingsKey key(owner, RegistryAccess::Read);
        if (key.IsOpen()) {
            std::size_t size = buffer.size();
            RegistryQuery result = key.Store().QueryValue(key.Handle(), name, buffer.data(), size);
            if (result == RegistryQuery::TooLarge && size > kTextReadBytes &&
                size <= kLargestTextValue) {
                // Fetch the whole value once more and keep its first 255 units.
                buffer.assign(size, 0);
                result = key.Store().QueryValue(key.Handle(), name, buffer.data(), size);
            }
            if (result != RegistryQuery::Ok || size > buffer.size())
                buffer.assign(kTextReadBytes, 0);
        }
    }
    destination = TextOfBytes(buffer.data(), buffer.size(), kTextReadBytes / 2);
}

} // namespace quorvel

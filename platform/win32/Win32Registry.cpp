/*
 * Opens keys under HKEY_CURRENT_USER and reads or writes their values, turning Win32 status codes
 * into the seam's own results. CreateKey hands out a raw handle, which the caller passes to the
 * value calls and gives back to CloseKey. Nothing is kept between calls, so a key stays open until
 * its holder closes it.
 */
#include "platform/win32/Win32Registry.h"

#include "platform/win32/Win32Text.h"

#include <limits>

namespace quorvel {

bool Win32Registry::CreateKey(const std::u16string& subKey, RegistryAccess access,
                              RegistryKey& key) {
    unique_hkey opened;
    // KEY_WRITE holds no right to query, so QueryValue fails on a key opened for writing.
    const REGSAM rights = access == RegistryAccess::Read ? KEY_READ : KEY_WRITE;
    const LONG status =
        RegCreateKeyExW(HKEY_CURRENT_USER, AsWide(subKey), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        rights, nullptr, opened.put(), nullptr);
    // release() passes ownership to the caller; otherwise opened would close the key on return.
    key = status == ERROR_SUCCESS ? opened.release() : nullptr;
    return key != nullptr;
}

bool Win32Registry::SetBinaryValue(RegistryKey key, const std::u16string& name, const void* data,
                                   std::size_t size) {
    // The API counts in a 32-bit DWORD; a larger size would be cut by the cast.
    if (key == nullptr || size > std::numeric_limits<DWORD>::max())
        return false;
    return RegSetValueExW(static_cast<HKEY>(key), AsWide(name), 0, REG_BINARY,
                          static_cast<const BYTE*>(data),
                          static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

RegistryQuery Win32Registry::QueryValue(RegistryKey key, const std::u16string& name, void* buffer,
                                        std::size_t& size) {
    if (key == nullptr || size > std::numeric_limits<DWORD>::max())
        return RegistryQuery::Failed;
    DWORD bytes = static_cast<DWORD>(size);
    const LONG status = RegQueryValueExW(static_cast<HKEY>(key), AsWide(name), nullptr, nullptr,
                                         static_cast<BYTE*>(buffer), &bytes);
    switch (status) {
    case ERROR_SUCCESS:
        size = bytes;
        return RegistryQuery::Ok;
    case ERROR_FILE_NOT_FOUND:
        return RegistryQuery::NotFound;
    case ERROR_MORE_DATA:
        // The size needed: a 40-byte value and a 16-byte buffer give TooLarge and 40.
        size = bytes;
        return RegistryQuery::TooLarge;
    default:
        return RegistryQuery::Failed;
    }
}

void Win32Registry::CloseKey(RegistryKey key) {
    unique_hkey closing(static_cast<HKEY>(key));
}

} // namespace quorvel

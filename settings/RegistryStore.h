// Registry value store: the program's settings as REG_BINARY values under
// HKEY_CURRENT_USER\SOFTWARE\Quorvel. Every call opens the key (creating it), makes one
// value access and closes it again. Texts are stored as UTF-16 units with one zero unit,
// integers as 4 little-endian bytes. A key that cannot be opened shows the box "error"
// owned by `owner`; every write prints "Success writing to Registry." or "Error writing
// to Registry." to standard output. UI thread only; no lock.
#pragma once

#include "framework/Wnd.h"

#include <cstdint>
#include <string>

namespace quorvel {

inline constexpr char16_t kSettingsKey[] = u"SOFTWARE\\Quorvel";
// A text read takes at most this many bytes (255 UTF-16 units).
inline constexpr std::size_t kTextReadBytes = 510;

void WriteTextValue(CWnd& owner, const std::u16string& name, const std::u16string& value);
void WriteIntValue(CWnd& owner, const std::u16string& name, std::int32_t value);
// The destination receives the stored bytes (a shorter value only its low-order bytes);
// it keeps its content when nothing was read, and when the stored value is longer than
// 4 bytes.
void ReadIntValue(CWnd& owner, const std::u16string& name, std::int32_t& destination);
// The destination is always replaced: by the stored text up to its first zero unit and
// at most 255 units (the first 255 units of a longer value), or by the empty text.
void ReadTextValue(CWnd& owner, const std::u16string& name, std::u16string& destination);

} // namespace quorvel

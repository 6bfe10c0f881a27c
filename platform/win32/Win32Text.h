// The program's UTF-16 texts at the Win32 W API boundary: wchar_t is a UTF-16 unit on
// Windows, so the texts pass through without conversion. Pure functions; any thread.
#pragma once

#include <cstddef>
#include <string>

namespace quorvel {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t must be a UTF-16 unit");

// Valid while `text` is alive and unchanged.
inline const wchar_t* AsWide(const std::u16string& text) noexcept {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline std::u16string FromWide(const wchar_t* text, std::size_t length) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}
inline std::u16string FromWide(const wchar_t* text) {
    return text == nullptr ? std::u16string()
                           : std::u16string(reinterpret_cast<const char16_t*>(text));
}

} // namespace quorvel

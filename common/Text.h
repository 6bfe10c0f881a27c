// Conversions between the program's UTF-16 texts and the 8-bit texts of the e-board library,
// the registry value names built from format strings and the tools' console output. The
// 8-bit side is ASCII in practice: Widen takes each byte as one code unit (0-255), Narrow
// keeps units below 0x80 and writes '?' for the rest. Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

inline std::u16string Widen(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return out;
}

inline std::string Narrow(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

} // namespace quorvel

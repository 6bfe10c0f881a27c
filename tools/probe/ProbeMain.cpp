// quorvel-probe: prints the recogniser's reading of a board screenshot. See ProbeCore.h.
#include "ProbeCore.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
namespace {

// Arguments arrive as UTF-16 on Windows; the core takes UTF-8.
std::string ToUtf8(const wchar_t* text) {
    std::string out;
    // Each step handles one code point, which takes one unit or a surrogate pair. Looking at p[1]
    // stays inside the text, as it is at worst the closing zero.
    for (const wchar_t* p = text; *p != 0; ++p) {
        std::uint32_t c = static_cast<std::uint16_t>(*p);
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            // Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<std::uint16_t>(p[1]) - 0xDC00);
            ++p;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate without its partner has no UTF-8 form, so the replacement character
            // takes its place.
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // The lead byte holds the top bits and each later byte six more: 0xE9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

// The conversion sits inside the try as well, so running out of memory there also ends in a
// message and code 1.
int wmain(int argc, wchar_t** argv) {
    try {
        std::vector<std::string> args;
        for (int i = 1; i < argc; ++i)
            args.push_back(ToUtf8(argv[i]));
        return quorvel::probe::ProbeMain(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "quorvel-probe: " << e.what() << "\n";
        return 1;
    }
}
#else
int main(int argc, char** argv) {
    try {
        // Here the arguments are passed on byte for byte, without the program name, and are taken
        // to be UTF-8 already.
        return quorvel::probe::ProbeMain(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                         std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "quorvel-probe: " << e.what() << "\n";
        return 1;
    }
}
#endif

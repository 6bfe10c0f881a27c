// PNG decoding through stb_image (Debian: libstb-dev), compiled into this one file.
#include "ProbeCore.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include "stb_image.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace quorvel::probe {

namespace {

// No screenshot of any desktop comes near this; a larger picture is refused before decoding.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// stb_image sizes its buffers from a chunk's stated length and the header's width and
// height before it has read the data, so a small damaged file could make it ask for
// gigabytes. Refuses a chunk longer than what is left of the file and a picture larger than
// kMaxPixels; everything else, a bad signature included, is left to stb to judge.
bool CheckPngLayout(const std::vector<unsigned char>& bytes, std::string& why) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin()))
        return true;
    std::size_t at = 8;
    while (bytes.size() - at >= 8) {
        const std::uint32_t length = BigEndian32(&bytes[at]);
        const unsigned char* type = &bytes[at + 4];
        if (length > bytes.size() - at - 8) {
            why = "a chunk runs past the end of the file";
            return false;
        }
        if (std::equal(type, type + 4, "IHDR") && length >= 8) {
            const std::uint64_t pixels =
                std::uint64_t{BigEndian32(&bytes[at + 8])} * BigEndian32(&bytes[at + 12]);
            if (pixels > kMaxPixels) {
                why = "the picture is too large";
                return false;
            }
        }
        if (std::equal(type, type + 4, "IEND"))
            break;
        at += 8 + std::size_t{length} + std::min<std::size_t>(4, bytes.size() - at - 8 - length);
    }
    return true;
}

} // namespace

bool LoadPngImage(const std::string& utf8Path, ImageBuffer& image, std::string& error) {
    // The file is read here, not by stb, so that non-ASCII paths work on Windows too.
    std::ifstream file(std::filesystem::u8path(utf8Path), std::ios::binary);
    if (!file) {
        error = "cannot open '" + utf8Path + "'";
        return false;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = "cannot read '" + utf8Path + "'";
        return false;
    }
    if (bytes.size() > 0x7FFFFFFF) {
        error = "'" + utf8Path + "' is too large";
        return false;
    }
    std::string why;
    if (!CheckPngLayout(bytes, why)) {
        error = "cannot decode '" + utf8Path + "' as PNG: " + why;
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                              &channels, 4),
        stbi_image_free);
    if (!pixels) {
        error = "cannot decode '" + utf8Path + "' as PNG: " + stbi_failure_reason();
        return false;
    }
    image.Resize(width, height);
    const stbi_uc* p = pixels.get();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 4)
            image.SetPixel(x, y,
                           std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) |
                               (std::uint32_t{p[2]} << 16));
    return true;
}

} // namespace quorvel::probe

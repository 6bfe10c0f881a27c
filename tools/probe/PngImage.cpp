// PNG decoding through stb_image (Debian: libstb-dev), compiled into this one file.
#include "ProbeCore.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include "stb_image.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace quorvel::probe {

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

// stb_image compiled privately into this file (static functions), so that it cannot clash
// with another copy linked into the same program.
#include "PiecePng.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include "stb_image.h"

#include <cctype>
#include <climits>
#include <memory>

namespace quorvel_tools {

bool DecodePiecePng(const unsigned char* bytes, std::size_t size, Sprite& out, std::string& error) {
    // stb_image takes the length as an int, so a larger size is refused here, before the cast
    // below could change it. On either failure `out` keeps its old value.
    if (!bytes || size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        error = "no image data";
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb_image expand every colour type to four bytes per pixel, RGBA; the
    // deleter frees its buffer on each way out.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4),
        stbi_image_free);
    if (!pixels) {
        error = std::string("not a PNG image: ") + stbi_failure_reason();
        return false;
    }
    out = SpriteFromRgba(pixels.get(), width, height);
    return true;
}

std::string PieceFileName(char piece) {
    // Case alone gives the colour: 'N' becomes "wN.png" and 'n' becomes "bN.png".
    const bool white = piece >= 'A' && piece <= 'Z';
    return std::string(1, white ? 'w' : 'b') +
           static_cast<char>(std::toupper(static_cast<unsigned char>(piece))) + ".png";
}

} // namespace quorvel_tools

// Image: 32-bit pixels laid out as a top-down Windows DIB section stores them (bytes B, G,
// R, X per pixel, so a little-endian uint32 reads 0x00RRGGBB), with a width, a height and
// a stride in bytes between rows.
//
// ImageBuffer owns its pixels. ImageView borrows pixels owned elsewhere (a DIB section, a
// decoded file, an ImageBuffer) and must not outlive them. ImagePixelReader reads a view
// the way GDI's GetPixel does: colours come back as 0x00BBGGRR (red in the low byte) and
// any pixel outside the buffer reads 0xFFFFFFFF. Reads are inline, with no call into the
// system and no virtual call.
//
// Threads: none of these types locks; a buffer written on one thread may be read on
// another only after a hand-over that orders the two (a lock, a join).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel {

// The read of a pixel outside the buffer, as GDI reports it.
inline constexpr std::uint32_t kInvalidPixel = 0xFFFFFFFFu;

// 0x00BBGGRR (GDI colour) <-> 0x00RRGGBB (DIB pixel): the same swap of red and blue both
// ways. The top byte is dropped.
constexpr std::uint32_t SwapRedBlue(std::uint32_t colour) noexcept {
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

struct ImageView {
    const std::uint8_t* Bits = nullptr; // first byte of the top row
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::ptrdiff_t Stride = 0; // bytes from one row to the next; negative for bottom-up
};

class ImageBuffer {
  public:
    ImageBuffer() = default;
    // Every pixel starts black (0).
    ImageBuffer(std::int32_t width, std::int32_t height) { Resize(width, height); }

    // Negative sizes count as 0. Keeps no pixel of the previous content.
    void Resize(std::int32_t width, std::int32_t height) {
        WidthValue = width > 0 ? width : 0;
        HeightValue = height > 0 ? height : 0;
        Pixels.assign(static_cast<std::size_t>(WidthValue) * HeightValue, 0u);
    }

    std::int32_t Width() const noexcept { return WidthValue; }
    std::int32_t Height() const noexcept { return HeightValue; }
    std::ptrdiff_t Stride() const noexcept { return static_cast<std::ptrdiff_t>(WidthValue) * 4; }

    // Raw DIB bytes (B, G, R, X), rows top-down, Stride() bytes apart.
    std::uint8_t* Bits() noexcept { return reinterpret_cast<std::uint8_t*>(Pixels.data()); }
    const std::uint8_t* Bits() const noexcept {
        return reinterpret_cast<const std::uint8_t*>(Pixels.data());
    }

    ImageView View() const noexcept { return ImageView{Bits(), WidthValue, HeightValue, Stride()}; }

    // Colours in 0x00BBGGRR. Writes outside the buffer are ignored.
    void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) noexcept {
        if (x < 0 || y < 0 || x >= WidthValue || y >= HeightValue)
            return;
        Pixels[static_cast<std::size_t>(y) * WidthValue + x] = SwapRedBlue(colour);
    }
    // Paints the part of the rectangle [x, x + width) x [y, y + height) inside the buffer.
    void FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  std::uint32_t colour) noexcept {
        const std::int64_t x0 = x < 0 ? 0 : x;
        const std::int64_t y0 = y < 0 ? 0 : y;
        const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + width, WidthValue);
        const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + height, HeightValue);
        const std::uint32_t pixel = SwapRedBlue(colour);
        for (std::int64_t row = y0; row < y1; ++row)
            for (std::int64_t col = x0; col < x1; ++col)
                Pixels[static_cast<std::size_t>(row * WidthValue + col)] = pixel;
    }

  private:
    std::int32_t WidthValue = 0;
    std::int32_t HeightValue = 0;
    std::vector<std::uint32_t> Pixels; // 0x00RRGGBB, as the DIB bytes read little-endian
};

class ImagePixelReader {
  public:
    explicit ImagePixelReader(const ImageView& view) noexcept : View(view) {}

    // 0x00BBGGRR, or kInvalidPixel outside the buffer.
    std::uint32_t ReadPixel(std::int32_t x, std::int32_t y) const noexcept {
        if (x < 0 || y < 0 || x >= View.Width || y >= View.Height || View.Bits == nullptr)
            return kInvalidPixel;
        const std::uint8_t* p = View.Bits + static_cast<std::ptrdiff_t>(y) * View.Stride +
                                static_cast<std::ptrdiff_t>(x) * 4;
        // Byte by byte so that any alignment and either byte order of the host is fine.
        return std::uint32_t{p[2]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16);
    }

  private:
    ImageView View;
};

} // namespace quorvel

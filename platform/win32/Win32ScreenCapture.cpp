// Implements: ScreenCapture over user32 (GetDC, GetSystemMetrics) and gdi32
// (CreateCompatibleDC, CreateDIBSection, SelectObject, BitBlt, GdiFlush).
#include "platform/win32/Win32ScreenCapture.h"

#include "platform/win32/UniqueHandles.h"

#include <windows.h>

#include <algorithm>

namespace quorvel {

namespace {

// Owns the GDI objects of one capture. The pixels belong to the bitmap, so a view from Pixels()
// must not outlive the surface, and the next copy changes what it shows.
class Win32CaptureSurface final : public CaptureSurface {
  public:
    Win32CaptureSurface(unique_hdc_window screen, unique_hdc memory, unique_hbitmap bitmap,
                        void* bits, std::int32_t width, std::int32_t height)
        : Screen(std::move(screen)), Memory(std::move(memory)), Bitmap(std::move(bitmap)),
          Selected(Memory.get(), Bitmap.get()), Bits(static_cast<std::uint8_t*>(bits)),
          Width(width), Height(height) {}

    // False when the bitmap could not be selected into the memory DC; CreateSurface asks before
    // handing the surface out.
    bool Valid() const { return static_cast<bool>(Selected); }

    bool CopyFromScreen(std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height) override {
        // Clamped to the surface: a 500-wide request on a 400-wide surface copies 400 columns. A
        // smaller request leaves the pixels outside it as the previous copy left them.
        const std::int32_t w = std::min(width, Width);
        const std::int32_t h = std::min(height, Height);
        if (w <= 0 || h <= 0)
            return false;
        const BOOL copied = BitBlt(Memory.get(), 0, 0, w, h, Screen.get(), x, y, SRCCOPY);
        // The bits are read directly: GDI must have finished writing them.
        GdiFlush();
        return copied != FALSE;
    }

    ImageView Pixels() const override {
        // Rows of 4-byte pixels need no padding to reach a DWORD boundary: a width of 101 gives a
        // stride of 404 bytes.
        return ImageView{Bits, Width, Height, static_cast<std::ptrdiff_t>(Width) * 4};
    }

  private:
    // Declared in this order so that the bitmap is deselected before it is deleted and the
    // memory DC deleted before the screen DC is released.
    unique_hdc_window Screen;
    unique_hdc Memory;
    unique_hbitmap Bitmap;
    unique_select_object Selected;
    std::uint8_t* Bits;
    std::int32_t Width;
    std::int32_t Height;
};

} // namespace

// Left and top are negative when a monitor lies left of or above the primary one; CopyFromScreen
// takes x and y in the same coordinates.
ScreenRect Win32ScreenCapture::VirtualScreen() {
    return ScreenRect{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                      GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

std::unique_ptr<CaptureSurface> Win32ScreenCapture::CreateSurface(std::int32_t width,
                                                                  std::int32_t height) {
    // Height is negated below, so a negative one would turn the bitmap bottom-up.
    if (width <= 0 || height <= 0)
        return nullptr;
    unique_hdc_window screen = GetWindowDc(nullptr);
    if (!screen)
        return nullptr;
    unique_hdc memory(CreateCompatibleDC(screen.get()));
    if (!memory)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down: row 0 is the top row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // Also stores the address of the pixel memory in bits; that memory lives as long as the
    // bitmap.
    unique_hbitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr)
        return nullptr;
    auto surface = std::make_unique<Win32CaptureSurface>(std::move(screen), std::move(memory),
                                                         std::move(bitmap), bits, width, height);
    if (!surface->Valid())
        return nullptr;
    return surface;
}

} // namespace quorvel

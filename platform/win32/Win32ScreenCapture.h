// Win32ScreenCapture: the ScreenCapture seam over GDI. A surface is a 32-bit top-down DIB
// section selected into a memory DC, with the screen DC kept beside it; a copy is one
// BitBlt from the screen followed by GdiFlush, after which the logic reads the DIB's bits
// directly, without a GetPixel per sample. A surface belongs to the thread that made it.
#pragma once

#include "platform/ScreenCapture.h"

namespace quorvel {

class Win32ScreenCapture final : public ScreenCapture {
  public:
    ScreenRect VirtualScreen() override;
    std::unique_ptr<CaptureSurface> CreateSurface(std::int32_t width, std::int32_t height) override;
};

} // namespace quorvel

// ScreenCapture: copies of areas of the screen into images that the logic reads from
// memory. A CaptureSurface is made once by the thread that uses it and kept; each copy
// overwrites the top-left corner of the surface with the screen area asked for. Reads of
// the surface outside its size give 0xFFFFFFFF (ImagePixelReader), as GetPixel does
// outside the selected bitmap.
//
// Threads: VirtualScreen and CreateSurface may be called from any thread; a surface is
// used by one thread at a time and owned by its creator.
#pragma once

#include "platform/Image.h"

#include <cstdint>
#include <memory>

namespace quorvel {

struct ScreenRect {
    std::int32_t X = 0; // left edge; negative where a monitor lies left of the primary one
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

class CaptureSurface {
  public:
    virtual ~CaptureSurface() = default;
    // Copies the screen area whose top-left pixel is (x, y) to (0, 0) of the surface, cut to
    // the surface's size. False when nothing could be copied: the surface's content is then
    // not a picture of that area and must not be read as one.
    virtual bool CopyFromScreen(std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height) = 0;
    // The whole surface; valid until the surface is destroyed.
    virtual ImageView Pixels() const = 0;
};

class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;
    // The rectangle of all monitors together, in screen pixels.
    virtual ScreenRect VirtualScreen() = 0;
    // A surface of the given size; null when it cannot be made.
    virtual std::unique_ptr<CaptureSurface> CreateSurface(std::int32_t width,
                                                          std::int32_t height) = 0;
};

} // namespace quorvel

/*
 * Fits a window onto the screen by clamping x and y independently, each to the range its own size
 * leaves free.
 */
#include "ui/WindowPlacement.h"

#include <algorithm>

namespace quorvel {

namespace {

// One axis, in 64 bits: a saved position may be any 32-bit value.
std::int32_t Clamp(std::int32_t at, std::int32_t size, std::int32_t start, std::int32_t extent) {
    const std::int64_t low = start;
    // The outer max keeps high from dropping below low, which std::clamp requires; an oversized
    // window thus lands on start. With start -1920, extent 3840 and size 400, high is 1520.
    const std::int64_t high = std::max<std::int64_t>(low, low + extent - std::max(size, 0));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(at, low, high));
}

} // namespace

WindowPosition KeepInView(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          const ScreenRect& screen) noexcept {
    // Without this exit, a zero extent would pull the position to the screen's origin.
    if (screen.Width <= 0 || screen.Height <= 0)
        return WindowPosition{x, y};
    return WindowPosition{Clamp(x, width, screen.X, screen.Width),
                          Clamp(y, height, screen.Y, screen.Height)};
}

} // namespace quorvel

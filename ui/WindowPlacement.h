// Where the dialog opens: the position saved at the last close, unless that position no
// longer lies on the screens (a monitor since unplugged, a value written by hand); then the
// nearest place where the whole dialog shows. Pure; any thread.
#pragma once

#include "platform/ScreenCapture.h"

#include <cstdint>

namespace quorvel {

struct WindowPosition {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// The top-left corner for a window of width x height wanted at (x, y) on the virtual screen
// `screen`: (x, y) itself when the whole window lies on it, else moved the least distance
// that puts it there (its top-left corner on the screen when it is larger than the screen).
// An unmeasured screen (no width or height) leaves the position as it is.
WindowPosition KeepInView(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          const ScreenRect& screen) noexcept;

} // namespace quorvel

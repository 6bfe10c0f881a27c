#include "board/SquareInput.h"

#include "platform/InputSink.h"
#include "platform/Platform.h"
#include "state/SharedState.h"

namespace quorvel {

int FileLetterToIndex(char16_t letter) {
    if (letter >= u'a' && letter <= u'h')
        return letter - u'a' + 1;
    return -1;
}

ScreenPoint SquareCentre(std::int32_t rank, std::int32_t file) {
    const std::int32_t xMin = SharedState.XMin;
    const std::int32_t yMax = SharedState.YMax;
    const std::int32_t w = SharedState.XMax - xMin;
    const std::int32_t h = yMax - SharedState.YMin;
    // Offsets multiply before they divide; the half square is the truncated square
    // size halved and truncated again.
    const std::int32_t x = xMin + (w * (file - 1)) / 8 + (w / 8) / 2;
    const std::int32_t y = yMax - (h / 8) / 2 - (h * (rank - 1)) / 8;
    return {x, y};
}

std::int32_t NormaliseCoordinate(std::int32_t pixel, std::int32_t extent) {
    // Rounded up so that the system's floor on the way back lands on `pixel` itself,
    // however wide the desktop.
    const std::int64_t scaled = static_cast<std::int64_t>(pixel) * 65536;
    const std::int64_t n = scaled >= 0 ? (scaled + extent - 1) / extent : scaled / extent;
    return static_cast<std::int32_t>(n);
}

void SendSquareAction(std::int32_t rank, std::int32_t file, std::int32_t kind) {
    const std::int32_t skips = SharedState.PendingSkips;
    if (skips > 0) {
        SharedState.PendingSkips = skips - 1;
        return;
    }
    InputSink& sink = Input();
    const std::int32_t width = SharedState.ScreenWidth;
    const std::int32_t height = SharedState.ScreenHeight;
    // Before the dialog has measured the desktop there is nothing to scale by.
    if (width <= 0 || height <= 0)
        return;

    const ScreenPoint centre = SquareCentre(rank, file);
    const std::int32_t dx = NormaliseCoordinate(centre.X, width);
    const std::int32_t dy = NormaliseCoordinate(centre.Y, height);
    sink.MoveAbsolute(dx, dy);
    switch (kind) {
    case Click:
        sink.LeftDown(dx, dy);
        sink.Pause(10);
        sink.LeftUp(dx, dy);
        break;
    case PressOnly:
        sink.LeftDown(dx, dy);
        sink.Pause(10);
        break;
    case ReleaseOnly:
        sink.LeftUp(dx, dy);
        break;
    default:
        break;
    }
    sink.MoveAbsolute(NormaliseCoordinate(SharedState.XMin, width),
                      NormaliseCoordinate(SharedState.YMin, height));
}

} // namespace quorvel

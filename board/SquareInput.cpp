#include "board/SquareInput.h"

#include "common/BoardGrid.h"
#include "common/Square.h"
#include "platform/InputSink.h"
#include "platform/Platform.h"
#include "platform/ScreenCapture.h"
#include "state/SharedState.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace quorvel {

namespace {

struct VirtualScreen {
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Width;
    std::int32_t Height;

    bool Measured() const { return Width > 0 && Height > 0; }
    // Compared in 64 bits: a rectangle at the far edge of the coordinate range must not wrap.
    bool Contains(ScreenPoint p) const {
        return p.X >= Left && p.Y >= Top && std::int64_t{p.X} < std::int64_t{Left} + Width &&
               std::int64_t{p.Y} < std::int64_t{Top} + Height;
    }
    ScreenPoint Clamp(ScreenPoint p) const {
        const std::int64_t right = std::int64_t{Left} + Width - 1;
        const std::int64_t bottom = std::int64_t{Top} + Height - 1;
        return {static_cast<std::int32_t>(std::clamp<std::int64_t>(p.X, Left, right)),
                static_cast<std::int32_t>(std::clamp<std::int64_t>(p.Y, Top, bottom))};
    }
};

VirtualScreen CurrentScreen() {
    return VirtualScreen{SharedState.ScreenLeft, SharedState.ScreenTop, SharedState.ScreenWidth,
                         SharedState.ScreenHeight};
}

} // namespace

int FileLetterToIndex(char16_t letter) {
    const char16_t name[2] = {letter, u'1'};
    const std::optional<Square> square = Square::FromName(std::u16string_view(name, 2));
    return square ? square->File() + 1 : -1;
}

ScreenPoint SquareCentre(const BoardPlacement& board, std::int32_t rank, std::int32_t file) {
    // In 64 bits: the edges come from presets and may hold any number, and their
    // differences and products must not overflow. A board whose numbers fit gets the same
    // point as in 32 bits; a point beyond the 32-bit range is held at its end.
    const auto limit = [](std::int64_t v, std::int64_t low, std::int64_t high) {
        return v < low ? low : (v > high ? high : v);
    };
    const std::int64_t xMin = board.XMin;
    const std::int64_t yMax = board.YMax;
    const std::int64_t w = board.XMax - xMin;
    const std::int64_t h = yMax - board.YMin;
    // Ranks and files this far out are off any screen; held so the products fit.
    const std::int64_t f = limit(file, -(1 << 24), 1 << 24);
    const std::int64_t r = limit(rank, -(1 << 24), 1 << 24);
    // Offsets multiply before they divide; the half square is the truncated square
    // size halved and truncated again.
    const std::int64_t x = xMin + SquareEdge(w, f - 1) + (w / 8) / 2;
    const std::int64_t y = yMax - (h / 8) / 2 - SquareEdge(h, r - 1);
    return {static_cast<std::int32_t>(limit(x, INT32_MIN, INT32_MAX)),
            static_cast<std::int32_t>(limit(y, INT32_MIN, INT32_MAX))};
}

ScreenPoint SquareCentre(std::int32_t rank, std::int32_t file) {
    return SquareCentre(ReadBoardPlacement(), rank, file);
}

std::int32_t NormaliseCoordinate(std::int32_t pixel, std::int32_t extent) {
    return NormaliseCoordinate(pixel, 0, extent);
}

std::int32_t NormaliseCoordinate(std::int32_t pixel, std::int32_t origin, std::int32_t extent) {
    // Rounded up so that the system's floor on the way back lands on `pixel` itself,
    // however wide the screen.
    const std::int64_t scaled = (std::int64_t{pixel} - origin) * 65536;
    const std::int64_t n = scaled >= 0 ? (scaled + extent - 1) / extent : scaled / extent;
    return static_cast<std::int32_t>(n);
}

void MeasureVirtualScreen() {
    const ScreenRect screen = Capture().VirtualScreen();
    SharedState.ScreenLeft = screen.X;
    SharedState.ScreenTop = screen.Y;
    SharedState.ScreenWidth = screen.Width;
    SharedState.ScreenHeight = screen.Height;
}

bool IsBoardSquare(std::int32_t rank, std::int32_t file) {
    return rank >= 1 && rank <= 8 && file >= 1 && file <= 8;
}

bool SquareReachable(const BoardPlacement& board, std::int32_t rank, std::int32_t file) {
    const VirtualScreen screen = CurrentScreen();
    return IsBoardSquare(rank, file) && screen.Measured() &&
           screen.Contains(SquareCentre(board, rank, file));
}

bool SquareReachable(std::int32_t rank, std::int32_t file) {
    return SquareReachable(ReadBoardPlacement(), rank, file);
}

bool ConsumePendingSkip() {
    const std::int32_t skips = SharedState.PendingSkips;
    if (skips <= 0)
        return false;
    SharedState.PendingSkips = skips - 1;
    return true;
}

bool PerformSquareAction(const BoardPlacement& board, std::int32_t rank, std::int32_t file,
                         std::int32_t kind) {
    const VirtualScreen screen = CurrentScreen();
    // Before the dialog has measured the desktop there is nothing to scale by.
    if (!screen.Measured() || !IsBoardSquare(rank, file))
        return false;
    const ScreenPoint centre = SquareCentre(board, rank, file);
    if (!screen.Contains(centre))
        return false;

    InputSink& sink = Input();
    const std::int32_t dx = NormaliseCoordinate(centre.X, screen.Left, screen.Width);
    const std::int32_t dy = NormaliseCoordinate(centre.Y, screen.Top, screen.Height);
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
    // A board whose corner lies off the screen parks on the nearest pixel that is on it,
    // so the system has nothing to clamp on its own.
    const ScreenPoint park = screen.Clamp({board.XMin, board.YMin});
    sink.MoveAbsolute(NormaliseCoordinate(park.X, screen.Left, screen.Width),
                      NormaliseCoordinate(park.Y, screen.Top, screen.Height));
    return true;
}

bool PerformSquareAction(std::int32_t rank, std::int32_t file, std::int32_t kind) {
    return PerformSquareAction(ReadBoardPlacement(), rank, file, kind);
}

bool SendSquareAction(const BoardPlacement& board, std::int32_t rank, std::int32_t file,
                      std::int32_t kind) {
    if (ConsumePendingSkip())
        return false;
    return PerformSquareAction(board, rank, file, kind);
}

bool SendSquareAction(std::int32_t rank, std::int32_t file, std::int32_t kind) {
    return SendSquareAction(ReadBoardPlacement(), rank, file, kind);
}

} // namespace quorvel

/*
 * Looks for a board in one copy of the whole virtual screen and stores it as the placement in use.
 * SearchScreenForBoard gathers its result in an outcome, from which ApplyFoundBoard and
 * BoardSearchStatusText then work without reading the screen again. Pixels in the copy count from
 * 0 while the screen's origin may lie elsewhere, so the excluded window is shifted into the copy's
 * coordinates and the boards are shifted back out.
 */
#include "board/FindBoard.h"

#include "board/PlaceBoard.h"
#include "platform/Platform.h"
#include "state/SharedState.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace quorvel {

namespace {

// What a painted-out area shows: one flat colour, in which no grid can be seen.
constexpr std::uint32_t kPaintedOut = 0x00808080;

// The pixels of a view in a buffer of one's own (top-down, writable).
ImageBuffer CopyOf(const ImageView& view) {
    ImageBuffer copy(view.Width, view.Height);
    if (view.Bits == nullptr)
        return copy;
    const auto rowBytes = static_cast<std::size_t>(copy.Stride());
    // Copied row by row, since the source's rows may lie further apart than the copy's, as in a
    // surface wider than the area asked for.
    for (std::int32_t y = 0; y < view.Height; ++y)
        std::memcpy(copy.Bits() + static_cast<std::ptrdiff_t>(y) * copy.Stride(),
                    view.Bits + static_cast<std::ptrdiff_t>(y) * view.Stride, rowBytes);
    return copy;
}

// The decimal text holds only digits and perhaps a minus sign, so each char widens to the same
// UTF-16 character.
std::u16string Number(std::int32_t value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

} // namespace

BoardSearchOutcome SearchScreenForBoard(const ScreenRect& exclude) {
    BoardSearchOutcome outcome;
    ScreenCapture& capture = Capture();
    outcome.Screen = capture.VirtualScreen();
    const ScreenRect& screen = outcome.Screen;
    // Captured is still false here, so an unmeasured screen is reported as one that could not be
    // read.
    if (screen.Width <= 0 || screen.Height <= 0)
        return outcome;
    ImageBuffer image;
    {
        // The surface lives only in this block: the image has its own pixels by the end of it, so
        // the slow search does not hold the capture surface.
        const std::unique_ptr<CaptureSurface> surface =
            capture.CreateSurface(screen.Width, screen.Height);
        if (surface == nullptr ||
            !surface->CopyFromScreen(screen.X, screen.Y, screen.Width, screen.Height))
            return outcome;
        const ImageView pixels = surface->Pixels();
        if (pixels.Bits == nullptr || pixels.Width < screen.Width || pixels.Height < screen.Height)
            return outcome;
        // Only the copied area: a surface may be larger than asked for.
        image = CopyOf(ImageView{pixels.Bits, screen.Width, screen.Height, pixels.Stride});
    }
    outcome.Captured = true;
    // With a screen origin of -1920, a window at X -1800 is painted out from column 120 of the
    // copy.
    if (exclude.Width > 0 && exclude.Height > 0)
        image.FillRect(exclude.X - screen.X, exclude.Y - screen.Y, exclude.Width, exclude.Height,
                       kPaintedOut);

    outcome.Location = LocateBoard(image.View());
    BoardLocation& found = outcome.Location;
    // The way back: column 300 of the copy is screen X -1620 when the origin is -1920. Sizes and
    // colours do not depend on the origin.
    if (found.Found) {
        found.X += screen.X;
        found.Y += screen.Y;
    }
    // Shifted whether or not one board was chosen, so the list is in screen pixels after an
    // ambiguous search too.
    for (FoundBoardRect& board : found.Boards) {
        board.X += screen.X;
        board.Y += screen.Y;
    }
    return outcome;
}

std::optional<BoardPlacement> ApplyFoundBoard(const BoardSearchOutcome& outcome) {
    const BoardLocation& found = outcome.Location;
    if (!outcome.Captured || !found.Found)
        return std::nullopt;
    // The far edges are exclusive: X 100 and W 400 give XMax 500, so XMax - XMin is the width
    // again.
    return PlaceBoard(BoardPlacement{found.X, found.Y, found.X + found.W, found.Y + found.H,
                                     found.Color1, found.Color2},
                      PlacementParts::All, WatchNews::SetAndSeen);
}

std::u16string BoardSearchStatusText(const BoardSearchOutcome& outcome) {
    const BoardLocation& found = outcome.Location;
    if (!outcome.Captured)
        return u"The screen could not be read: nothing changed.";
    if (found.Found)
        return u"Board found: " + Number(found.W) + u" x " + Number(found.H) + u" at " +
               Number(found.X) + u", " + Number(found.Y) + u".";
    if (found.Ambiguous)
        return u"Two boards of the same size: nothing changed.";
    return u"No board on the screen: nothing changed.";
}

} // namespace quorvel

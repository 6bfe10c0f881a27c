#include "board/BoardWatch.h"

#include "board/BoardFinder.h"
#include "platform/Platform.h"
#include "platform/ScreenCapture.h"
#include "state/SharedState.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace quorvel {

namespace {

struct WatchState {
    std::mutex Mutex;
    bool Trusted = false; // the board has been seen at TrustedBoard
    WatchedBoard TrustedBoard;
    // The finder's look at LookedBoard, a rectangle whose rows did not show its colours:
    // whether it saw a board there. Looked once a rectangle; a move on it goes by the verdict.
    bool Looked = false;
    bool LookedThere = false;
    WatchedBoard LookedBoard;
    // The capture worker's learned look of a textured board at LookBoard: whether its last
    // read found the board as it learned it. Its colours say little there (a picture's sheen
    // strays further than a tint), and the finder may not know the picture.
    bool LookKnown = false;
    bool LookThere = false;
    WatchedBoard LookBoard;
    bool Absent = false; // no board read at AbsentBoard since AbsentSince
    WatchedBoard AbsentBoard;
    WatchClock::time_point AbsentSince{};
    std::optional<KeptMove> Kept;
    std::atomic<bool> Lost{false};
    std::atomic<bool> Missing{false}; // the worker's last copy showed no board at a trusted place

    // The replay's copies: one surface a row for the rows the presence reads, and the board's
    // picture they are put into, kept from one move to the next.
    std::mutex SurfaceMutex;
    std::vector<std::unique_ptr<CaptureSurface>> Rows;
    ImageBuffer Picture;
    std::int32_t SurfaceWidth = 0;
    std::int32_t SurfaceHeight = 0;
};

// Never destroyed: the library's thread may replay a move while the process runs its exit.
WatchState& State() {
    static WatchState* const state = new WatchState();
    return *state;
}

std::function<WatchClock::time_point()>& ClockFunction() {
    static std::function<WatchClock::time_point()> clock;
    return clock;
}

// The whole rectangle and a margin round it, read by the board finder: is a board of any
// look (flat or textured, whatever its colours) drawn there? A copy that fails says no.
bool FinderSeesBoardAt(ScreenCapture& capture, const WatchedBoard& board) {
    const std::int32_t width = board.XMax - board.XMin;
    const std::int32_t height = board.YMax - board.YMin;
    const std::int32_t margin = std::max<std::int32_t>(8, std::max(width, height) / 16);
    const ScreenRect screen{SharedState.ScreenLeft, SharedState.ScreenTop, SharedState.ScreenWidth,
                            SharedState.ScreenHeight};
    // In 64 bits: a damaged rectangle's edges may lie near the ends of the range.
    const auto left = static_cast<std::int32_t>(
        std::max<std::int64_t>(std::int64_t{board.XMin} - margin, screen.X));
    const auto top = static_cast<std::int32_t>(
        std::max<std::int64_t>(std::int64_t{board.YMin} - margin, screen.Y));
    const auto right = static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t{board.XMax} + margin, std::int64_t{screen.X} + screen.Width));
    const auto bottom = static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t{board.YMax} + margin, std::int64_t{screen.Y} + screen.Height));
    if (right <= left || bottom <= top)
        return false;
    std::unique_ptr<CaptureSurface> surface = capture.CreateSurface(right - left, bottom - top);
    if (surface == nullptr || !surface->CopyFromScreen(left, top, right - left, bottom - top))
        return false;
    ImageView view = surface->Pixels();
    view.Width = std::min(view.Width, right - left);
    view.Height = std::min(view.Height, bottom - top);
    const BoardLocation location = LocateBoard(view);
    // Within a quarter of a square of each edge: the same board, not a smaller one inside.
    const std::int32_t slack = std::max<std::int32_t>(2, std::min(width, height) / 32);
    for (const FoundBoardRect& found : location.Boards) {
        if (std::abs(left + found.X - board.XMin) <= slack &&
            std::abs(top + found.Y - board.YMin) <= slack &&
            std::abs(left + found.X + found.W - board.XMax) <= slack &&
            std::abs(top + found.Y + found.H - board.YMax) <= slack)
            return true;
    }
    return false;
}

// w.Mutex held: what the watch made of the rectangle goes (trust, the finder's look, an
// absence, the lost mark), and so does a kept move.
void ForgetVerdicts(WatchState& w) {
    w.Trusted = false;
    w.Looked = false;
    w.Absent = false;
    w.Kept.reset();
    w.Lost.store(false);
    w.Missing.store(false);
}

void Trust(WatchState& w, const WatchedBoard& board) {
    w.Trusted = true;
    w.TrustedBoard = board;
    w.Absent = false;
    w.Missing.store(false);
}

} // namespace

WatchedBoard CurrentWatchedBoard() noexcept {
    return ReadBoardPlacement();
}

bool BoardShownBeforeInput() noexcept {
    return BoardShownBeforeInput(ReadBoardPlacement());
}

bool BoardShownBeforeInput(const BoardPlacement& board) noexcept {
    try {
        ScreenCapture* capture = InstalledPlatform().Capture;
        const std::int64_t width = std::int64_t{board.XMax} - board.XMin;
        const std::int64_t height = std::int64_t{board.YMax} - board.YMin;
        if (capture == nullptr || width < 32 || height < 32 || width > 0x4000 || height > 0x4000)
            return true;
        const auto w = static_cast<std::int32_t>(width);
        const auto h = static_cast<std::int32_t>(height);
        WatchState& state = State();
        BoardPresence presence;
        {
            std::lock_guard<std::mutex> guard(state.SurfaceMutex);
            // Only the sixteen rows the presence reads: a copy of the whole board would cost
            // the move more than a millisecond under load.
            const std::vector<std::int32_t> rows = PresenceRows(h);
            if (state.SurfaceWidth != w || state.SurfaceHeight != h ||
                state.Rows.size() != rows.size()) {
                state.Rows.clear();
                for (std::size_t i = 0; i < rows.size(); ++i)
                    state.Rows.push_back(capture->CreateSurface(w, 1));
                state.Picture.Resize(w, h);
                state.SurfaceWidth = w;
                state.SurfaceHeight = h;
            }
            for (std::size_t i = 0; i < rows.size(); ++i) {
                CaptureSurface* row = state.Rows[i].get();
                // A copy that fails tells nothing: the move goes as it always did.
                if (row == nullptr || !row->CopyFromScreen(board.XMin, board.YMin + rows[i], w, 1))
                    return true;
                const ImageView pixels = row->Pixels();
                if (pixels.Bits == nullptr || pixels.Width < w)
                    return true;
                std::memcpy(state.Picture.Bits() + state.Picture.Stride() * rows[i], pixels.Bits,
                            static_cast<std::size_t>(w) * 4);
            }
            presence = ReadBoardPresence(state.Picture.View(), w, h, board.Color1, board.Color2);
        }
        {
            std::lock_guard<std::mutex> guard(state.Mutex);
            if (presence.Known && presence.Shown) {
                Trust(state, board);
                return true;
            }
            // Nothing to compare with (no two colours): clicked as set.
            if (!presence.Known)
                return true;
            // A textured board the worker reads as it learned it, which its colours do not show:
            // clicked as set.
            if (state.LookKnown && state.LookThere && state.LookBoard == board)
                return true;

            if (state.Trusted && state.TrustedBoard == board) {
                state.Lost.store(true);
                return false;
            }
            // Looked at already. A board the finder saw here whose colours the rows do not
            // show (a texture, a theme changed since the colours were taken) is clicked as
            // set; where it saw none, nothing is clicked until the board is found again.
            if (state.Looked && state.LookedBoard == board) {
                if (!state.LookedThere)
                    state.Lost.store(true);
                return state.LookedThere;
            }
        }
        // No verdict on this rectangle yet: looked at once, whole.
        const bool there = FinderSeesBoardAt(*capture, board);
        std::lock_guard<std::mutex> guard(state.Mutex);
        state.Looked = true;
        state.LookedThere = there;
        state.LookedBoard = board;
        if (!there)
            state.Lost.store(true);
        return there;
    } catch (...) {
        return true;
    }
}

void NoteLookedBoard(const WatchedBoard& board, bool textured, bool asLearned) noexcept {
    WatchState& state = State();
    std::lock_guard<std::mutex> guard(state.Mutex);
    state.LookKnown = textured;
    state.LookThere = textured && asLearned;
    state.LookBoard = board;
    // A refusal of the finder's, which does not know every picture, is taken back.
    if (state.LookThere && board == CurrentWatchedBoard() &&
        !(state.Trusted && state.TrustedBoard == board))
        state.Lost.store(false);
}

void NoteBoardSeen(const WatchedBoard& board, const BoardPresence& presence,
                   WatchClock::time_point now) noexcept {
    WatchState& state = State();
    std::lock_guard<std::mutex> guard(state.Mutex);
    if (!presence.Known)
        return;
    if (presence.Shown) {
        Trust(state, board);
        if (board == CurrentWatchedBoard())
            state.Lost.store(false);
        return;
    }
    if (!state.Trusted || state.TrustedBoard != board)
        return;
    state.Missing.store(true);
    if (!state.Absent || state.AbsentBoard != board) {
        state.Absent = true;
        state.AbsentBoard = board;
        state.AbsentSince = now;
        return;
    }
    if (now - state.AbsentSince >= kBoardGoneAfter)
        state.Lost.store(true);
}

bool BoardLost() noexcept {
    return State().Lost.load();
}

bool BoardAway() noexcept {
    return State().Lost.load() || State().Missing.load();
}

void BoardFoundAt(const WatchedBoard& board) noexcept {
    WatchState& state = State();
    std::lock_guard<std::mutex> guard(state.Mutex);
    Trust(state, board);
    state.Lost.store(false);
}

void BoardSetByUser() noexcept {
    WatchState& state = State();
    std::lock_guard<std::mutex> guard(state.Mutex);
    ForgetVerdicts(state);
}

bool UsableBoardRect(const WatchedBoard& board, std::int32_t screenLeft, std::int32_t screenTop,
                     std::int32_t screenWidth, std::int32_t screenHeight) noexcept {
    const std::int64_t smallest = std::int64_t{8} * kSmallestUsableSquare;
    if (std::int64_t{board.XMax} - board.XMin < smallest ||
        std::int64_t{board.YMax} - board.YMin < smallest)
        return false;
    if (screenWidth <= 0 || screenHeight <= 0)
        return false;
    return board.XMin >= screenLeft && board.YMin >= screenTop &&
           std::int64_t{board.XMax} <= std::int64_t{screenLeft} + screenWidth &&
           std::int64_t{board.YMax} <= std::int64_t{screenTop} + screenHeight;
}

bool BoardKnown(const BoardPlacement& board) noexcept {
    return UsableBoardRect(board, SharedState.ScreenLeft, SharedState.ScreenTop,
                           SharedState.ScreenWidth, SharedState.ScreenHeight);
}

bool BoardKnown() noexcept {
    return BoardKnown(ReadBoardPlacement());
}

void KeepMove(KeptMove move) noexcept {
    WatchState& state = State();
    std::lock_guard<std::mutex> guard(state.Mutex);
    // The newest move counts: an older one kept before it is dropped with it.
    state.Kept = std::move(move);
}

std::optional<KeptMove> TakeKeptMove() noexcept {
    WatchState& state = State();
    std::lock_guard<std::mutex> guard(state.Mutex);
    std::optional<KeptMove> kept = std::move(state.Kept);
    state.Kept.reset();
    return kept;
}

void ResetBoardWatch() noexcept {
    WatchState& state = State();
    {
        std::lock_guard<std::mutex> guard(state.Mutex);
        ForgetVerdicts(state);
        state.LookKnown = false;
        state.LookThere = false;
    }
    std::lock_guard<std::mutex> guard(state.SurfaceMutex);
    state.Rows.clear();
    state.Picture.Resize(0, 0);
    state.SurfaceWidth = 0;
    state.SurfaceHeight = 0;
}

void SetWatchClock(std::function<WatchClock::time_point()> clock) {
    ClockFunction() = std::move(clock);
}

WatchClock::time_point WatchNow() noexcept {
    const auto& clock = ClockFunction();
    return clock ? clock() : WatchClock::now();
}

} // namespace quorvel

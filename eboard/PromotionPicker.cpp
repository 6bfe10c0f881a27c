/*
 * Decides whether a replayed move promotes, which piece it makes and which screen square to click,
 * and makes that click. A replay takes the lock from BeginReplayInput, performs its own actions
 * and, for a promotion, passes the still-held lock to RequestPromotionClick; the worker can act
 * only once the caller releases it. One request is held at a time and is cleared just before its
 * click, whether the worker or the next replay makes it. The rules for squares, pieces and timing
 * are free functions that keep no state.
 */
#include "eboard/PromotionPicker.h"

#include "board/SquareInput.h"
#include "common/Move.h"
#include "platform/Platform.h"

#include <condition_variable>
#include <optional>
#include <thread>

namespace quorvel {

namespace {

constexpr std::chrono::milliseconds kPositionPoll{20};

// An empty square (' ') and an unreported one (0) lie outside both letter ranges, so they count as
// nobody's piece.
bool IsOwnPiece(char square, bool white) {
    return white ? (square >= 'A' && square <= 'Z') : (square >= 'a' && square <= 'z');
}

// The one pending promotion and the worker that clicks it. Made once and never destroyed:
// the worker is detached and may still wait when the process ends.
class PromotionPicker {
  public:
    // Returns with the lock still held, so the caller's whole move runs under it. The old picker
    // is clicked without regard to the settle and wait times, because the caller's first action
    // must come after that click.
    std::unique_lock<std::mutex> BeginReplay() {
        std::unique_lock<std::mutex> lock(Mutex);
        if (Pending)
            ClickNow();
        return lock;
    }

    // Runs under the Mutex the caller already holds, so it must not lock again. A new worker
    // blocks on that Mutex until the caller lets go. The flag is set after the thread exists, so a
    // failed start is tried again by the next request.
    void Request(const PromotionRequest& request) {
        Pending = request;
        Since = std::chrono::steady_clock::now();
        if (!WorkerStarted) {
            std::thread([this] { Work(); }).detach();
            WorkerStarted = true;
        }
        Wake.notify_all();
    }

    bool WaitIdle(std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(Mutex);
        return Idle.wait_for(lock, limit, [this] { return !Pending; });
    }

    void Cancel() {
        std::lock_guard<std::mutex> lock(Mutex);
        Pending.reset();
        Idle.notify_all();
    }

    void SetTiming(std::chrono::milliseconds settle, std::chrono::milliseconds wait) {
        std::lock_guard<std::mutex> lock(Mutex);
        Settle = settle;
        Wait = wait;
    }

    std::mutex Mutex;

  private:
    char ShownPiece() const {
        return PromotedPieceShown(SharedState.BoardSquares.Snapshot(), Pending->Destination,
                                  Pending->White);
    }

    // Mutex held.
    void ClickPicker(char piece) {
        // Copied first because the reset empties Pending. Waiters woken here still need Mutex, so
        // WaitIdle returns only after the click below is done.
        const PromotionRequest request = *Pending;
        Pending.reset();
        Idle.notify_all();
        // "Stop" pressed meanwhile: no more input for this game.
        if (SharedState.PlayerSide == -1)
            return;
        const PickerPlace place = PickerSquare(request.ScreenRank, request.ScreenFile, piece);
        PerformSquareAction(request.Board, place.Rank, place.File, Click);
    }

    // Mutex held: the best piece known now.
    void ClickNow() {
        char piece = Pending->TextPiece;
        if (piece == 0)
            piece = ShownPiece();
        ClickPicker(piece != 0 ? piece : 'Q');
    }

    void Work() noexcept {
        try {
            std::unique_lock<std::mutex> lock(Mutex);
            for (;;) {
                // Checked again on every round: the short wait below releases Mutex, and a replay,
                // a cancel or a new request may have changed Pending meanwhile.
                Wake.wait(lock, [this] { return Pending.has_value(); });
                const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - Since);
                const char piece = PromotionPieceDue(*Pending, ShownPiece(), elapsed, Settle, Wait);
                if (piece != 0) {
                    ClickPicker(piece);
                    continue;
                }
                // The position arrives through the library's own callback; a short poll
                // keeps that road free of anything this module needs.
                Wake.wait_for(lock, kPositionPoll);
            }
        } catch (...) {
            // A worker that failed clicks no more pickers; the next replay still does.
            std::lock_guard<std::mutex> lock(Mutex);
            WorkerStarted = false;
        }
    }

    std::condition_variable Wake;
    std::condition_variable Idle;
    std::optional<PromotionRequest> Pending;
    std::chrono::steady_clock::time_point Since;
    std::chrono::milliseconds Settle = kPickerSettle;
    std::chrono::milliseconds Wait = kPromotionPieceWait;
    bool WorkerStarted = false;
};

PromotionPicker& Picker() {
    static PromotionPicker* const picker = new PromotionPicker;
    return *picker;
}

} // namespace

bool IsPromotion(const SharedPosition::Squares& position, Square source, Square destination,
                 bool white, char textPiece) {
    if (!source.IsValid() || !destination.IsValid())
        return false;
    if (source.Rank() != (white ? 7 : 2) || destination.Rank() != (white ? 8 : 1))
        return false;
    const char pawn = white ? 'P' : 'p';
    if (position[static_cast<std::size_t>(source.Index())] == pawn)
        return true;
    // The position may already include the move: with white's e7 empty and 'P' on e8 it still
    // counts, as it does when the text names a piece.
    return textPiece != 0 || position[static_cast<std::size_t>(destination.Index())] == pawn;
}

char PromotedPieceShown(const SharedPosition::Squares& position, Square destination, bool white) {
    if (!destination.IsValid())
        return 0;
    const char square = position[static_cast<std::size_t>(destination.Index())];
    return IsOwnPiece(square, white) ? Move::PieceMade(square) : 0;
}

PickerPlace PickerSquare(std::int32_t rank, std::int32_t file, char piece) {
    std::int32_t step = 0;
    switch (Move::PieceMade(piece)) {
    case 'N':
        step = 1;
        break;
    case 'R':
        step = 2;
        break;
    case 'B':
        step = 3;
        break;
    default:
        break;
    }
    // The rank picks the direction, not the colour: a knight at screen rank 8 gives 8 - 1 = 7, a
    // bishop at screen rank 1 gives 1 + 3 = 4. A queen, or any unlisted piece, keeps step 0.
    const std::int32_t towardsMiddle = rank >= 5 ? -1 : 1;
    return PickerPlace{rank + towardsMiddle * step, file};
}

char PromotionPieceDue(const PromotionRequest& request, char shownPiece,
                       std::chrono::milliseconds elapsed, std::chrono::milliseconds settle,
                       std::chrono::milliseconds wait) {
    // With a settle of 100 ms and a wait of 1000 ms, nothing is due at 50 ms, a known piece is due
    // from 100 ms, and the queen from 1000 ms.
    if (elapsed < settle)
        return 0;
    if (request.TextPiece != 0)
        return request.TextPiece;
    if (shownPiece != 0)
        return shownPiece;
    return elapsed >= wait ? 'Q' : 0;
}

std::unique_lock<std::mutex> BeginReplayInput() {
    return Picker().BeginReplay();
}

void RequestPromotionClick(std::unique_lock<std::mutex>& held, const PromotionRequest& request) {
    // A lock that is released, or that belongs to another mutex, would let Request change Pending
    // unguarded, so the request is dropped.
    if (!held.owns_lock() || held.mutex() != &Picker().Mutex)
        return;
    Picker().Request(request);
}

bool WaitForPromotionIdle(std::chrono::milliseconds limit) {
    return Picker().WaitIdle(limit);
}

void CancelPendingPromotion() {
    Picker().Cancel();
}

void SetPromotionTiming(std::chrono::milliseconds settle, std::chrono::milliseconds wait) {
    Picker().SetTiming(settle, wait);
}

} // namespace quorvel

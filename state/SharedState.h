// SharedState: the process-wide record through which the UI thread, the capture worker
// and the e-board library's callbacks exchange data. Every field has static storage
// duration. 32-bit fields and one-byte flags are atomics read and written whole with
// relaxed ordering; AnalysisResult is touched only under StateLock; DgtMoveText has a
// small lock of its own so that a library callback never waits for StateLock.
#pragma once

#include "platform/EboardLibrary.h"
#include "state/CriticalSection.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace quorvel {

// A field read and written as one whole value, with no ordering against other fields.
template <class T> class Relaxed {
  public:
    constexpr Relaxed(T initial) noexcept : Value(initial) {}
    Relaxed(const Relaxed&) = delete;
    Relaxed& operator=(const Relaxed&) = delete;

    operator T() const noexcept { return Value.load(std::memory_order_relaxed); }
    Relaxed& operator=(T value) noexcept {
        Value.store(value, std::memory_order_relaxed);
        return *this;
    }

  private:
    std::atomic<T> Value;
};

// A text replaced on one thread and copied on another; both sides hold the text's own
// lock only for the copy, never while calling out.
class SharedText {
  public:
    void Set(const std::u16string& text) {
        std::lock_guard<std::mutex> guard(Mutex);
        Text = text;
    }
    std::u16string Get() const {
        std::lock_guard<std::mutex> guard(Mutex);
        return Text;
    }

  private:
    mutable std::mutex Mutex;
    std::u16string Text;
};

using Colour = std::uint32_t; // 0x00BBGGRR, red in the low byte; the top byte is ignored

struct SharedStateRecord {
    Relaxed<std::int32_t> XMin{0};
    Relaxed<std::int32_t> YMin{0};
    Relaxed<std::int32_t> XMax{0};
    Relaxed<std::int32_t> YMax{0};
    Relaxed<Colour> Color1{0};
    Relaxed<Colour> Color2{0};
    Relaxed<std::int32_t> PlayerSide{-1};
    Relaxed<std::int32_t> Analyze{0};
    Relaxed<std::int32_t> DragAndDrop{0};
    Relaxed<bool> MoveAnalysisEnabled{false};
    Relaxed<std::int32_t> PendingSkips{0};
    Relaxed<std::int32_t> CalibrationState{-1};
    Relaxed<void*> MouseHook{nullptr};
    Relaxed<std::int32_t> ScreenWidth{0};
    Relaxed<std::int32_t> ScreenHeight{0};
    Relaxed<bool> BoardReady{false};
    // a8 … h8, a7 … h1; each square is read and written whole, so the dispatch's read of
    // one square never tears against the position callback's rewrite.
    Relaxed<char> BoardSquares[64] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    SharedText DgtMoveText;
    std::u16string AnalysisResult; // only under StateLock

    // E-board entry-point slots: filled before the dialog runs, null when missing.
    Relaxed<DgtShowDialogFn> _DGTDLL_ShowDialog{nullptr};
    Relaxed<DgtHideDialogFn> _DGTDLL_HideDialog{nullptr};
    Relaxed<DgtDisplayClockMessageFn> _DGTDLL_DisplayClockMessage{nullptr};
    Relaxed<DgtUseSanFn> _DGTDLL_UseSAN{nullptr};
    Relaxed<DgtPlayMoveFn> _DGTDLL_PlayWhiteMove{nullptr};
    Relaxed<DgtPlayMoveFn> _DGTDLL_PlayBlackMove{nullptr};
};

extern SharedStateRecord SharedState;

// Puts every field back to its start value. For tests; the program never calls it.
void ResetSharedState();

// The ten pointers handed to the capture worker. The lock is shared so that it stays
// alive for a worker that outlives the dialog owning it.
struct CaptureParams {
    Relaxed<std::int32_t>* XMin;
    Relaxed<std::int32_t>* YMin;
    Relaxed<std::int32_t>* XMax;
    Relaxed<std::int32_t>* YMax;
    Relaxed<std::int32_t>* PlayerSide;
    std::u16string* AnalysisResult;
    std::shared_ptr<CCriticalSection> StateLock;
    Relaxed<bool>* MoveAnalysisEnabled;
    Relaxed<Colour>* Color1;
    Relaxed<Colour>* Color2;
};

// Points every field of a CaptureParams block at SharedState, with the given lock.
CaptureParams MakeCaptureParams(std::shared_ptr<CCriticalSection> stateLock);

} // namespace quorvel

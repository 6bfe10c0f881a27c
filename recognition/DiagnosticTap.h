// DiagnosticTap: the capture worker's board for "What Quorvel sees". Closed (the default)
// it costs the worker one relaxed atomic read per full read and nothing else. Open, the
// worker copies each board it reads, with the side and colours it read it with and its
// verdicts on the squares, into the tap, under the tap's own small mutex, never StateLock;
// the window takes a copy of the newest one and draws it outside every lock. Just opened it wants a
// board: the worker then reads a still board in full once, so the window has something to show at
// once.
//
// Threads: Offer on the worker's thread; Open, Close and TakeNewer on any thread (the
// window's). One tap per process (TheDiagnosticTap), never destroyed.
#pragma once

#include "platform/Image.h"
#include "state/ScreenSquares.h"
#include "state/ScreenPlacement.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace quorvel {

// What the worker made of the board: the window shows these, not a reading of its own.
struct WorkerVerdicts {
    bool Known = false;     // false: offered without them (the window reads the board itself)
    std::u16string Reading; // the worker's result text
    ScreenSquares Squares;  // its lit, unsure and occupied squares
};

struct TappedBoard {
    ImageBuffer Board;         // the rectangle as the worker read it
    std::int32_t Side = 0;     // 0: white at the bottom
    std::uint32_t Colour1 = 0; // 0x00BBGGRR
    std::uint32_t Colour2 = 0;
    std::uint32_t Count = 0; // 0: nothing read yet; one more for each board offered
    WorkerVerdicts Verdicts;
    ScreenPlacement Placement;     // the pieces read from it (all unknown while not learned)
    std::array<char, 64> Eboard{}; // the e-board's placement then (0: not reported)
};

class DiagnosticTap {
  public:
    void Open() noexcept {
        Wanted.store(true, std::memory_order_relaxed);
        IsOpenFlag.store(true, std::memory_order_relaxed);
    }
    // Closing also lets go of the last board's pixels.
    void Close();
    bool IsOpen() const noexcept { return IsOpenFlag.load(std::memory_order_relaxed); }
    // Open and given no board since: the worker reads the board even when it is still.
    bool WantsBoard() const noexcept { return IsOpen() && Wanted.load(std::memory_order_relaxed); }

    // The worker: copies the board, and what it read there, while the tap is open; nothing
    // at all while it is closed.
    void Offer(const ImageView& board, std::int32_t side, std::uint32_t colour1,
               std::uint32_t colour2, const WorkerVerdicts& verdicts = {},
               const std::array<char, 64>& eboard = {});
    // Copies the newest board into out when its Count differs from seenCount; false when
    // there is nothing newer.
    bool TakeNewer(std::uint32_t seenCount, TappedBoard& out);

  private:
    std::atomic<bool> IsOpenFlag{false};
    std::atomic<bool> Wanted{false};
    std::mutex Mutex;
    TappedBoard Latest;
};

DiagnosticTap& TheDiagnosticTap();

} // namespace quorvel

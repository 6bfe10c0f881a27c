/*
 * Passes the newest board from the offering thread to the one that shows it, through a single slot
 * under a mutex. Each Offer overwrites the slot, so boards not taken in time are lost, and
 * TakeNewer tells new from seen by Count.
 */
#include "recognition/DiagnosticTap.h"

#include <cstring>
#include <new>

namespace quorvel {

void DiagnosticTap::Close() {
    IsOpenFlag.store(false, std::memory_order_relaxed);
    std::lock_guard<std::mutex> guard(Mutex);
    // Count stays as it is; the zero width is what makes TakeNewer return false.
    Latest.Board = ImageBuffer();
}

void DiagnosticTap::Offer(const ImageView& board, std::int32_t side, std::uint32_t colour1,
                          std::uint32_t colour2, const WorkerVerdicts& verdicts,
                          const std::array<char, 64>& eboard) {
    if (!IsOpen() || board.Bits == nullptr || board.Width <= 0 || board.Height <= 0)
        return;
    std::lock_guard<std::mutex> guard(Mutex);
    Latest.Board.Resize(board.Width, board.Height);
    // Copied row by row because the strides may differ; a pixel is 4 bytes.
    for (std::int32_t y = 0; y < board.Height; ++y)
        std::memcpy(Latest.Board.Bits() + static_cast<std::ptrdiff_t>(y) * Latest.Board.Stride(),
                    board.Bits + static_cast<std::ptrdiff_t>(y) * board.Stride,
                    static_cast<std::size_t>(board.Width) * 4);
    Latest.Side = side;
    Latest.Colour1 = colour1;
    Latest.Colour2 = colour2;
    Latest.Verdicts = verdicts;
    Latest.Placement = verdicts.Squares.Placement;
    Latest.Eboard = eboard;
    ++Latest.Count;
    if (Latest.Count == 0)
        Latest.Count = 1; // 0 stays "nothing read yet"
    Wanted.store(false, std::memory_order_relaxed);
}

bool DiagnosticTap::TakeNewer(std::uint32_t seenCount, TappedBoard& out) {
    std::lock_guard<std::mutex> guard(Mutex);
    // Tests for difference, not order, so a Count that wrapped to 1 still passes as new.
    if (Latest.Count == seenCount || Latest.Board.Width() == 0)
        return false;
    out = Latest;
    return true;
}

DiagnosticTap& TheDiagnosticTap() {
    // Never destroyed: the worker may still offer while the process runs its exit.
    static DiagnosticTap* tap = new DiagnosticTap();
    return *tap;
}

} // namespace quorvel

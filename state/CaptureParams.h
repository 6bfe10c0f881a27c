// CaptureParams: the block through which the capture worker reaches the shared record: the
// ten pointers of the design (the rectangle's edges, the side, the published reading, the
// lock, the analysis switch, the two colours) and what the worker needs beyond them.
//
// Threads: made on the UI thread at the dialog's start and handed to the worker, which owns
// it from then on; every pointer is into SharedState, which is never destroyed. The lock is
// shared so that it stays alive for a worker that outlives the dialog owning it.
#pragma once

#include "state/CriticalSection.h"
#include "state/Relaxed.h"
#include "state/SharedPosition.h"
#include "state/SharedReading.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace quorvel {

struct CaptureParams {
    Relaxed<std::int32_t>* XMin;
    Relaxed<std::int32_t>* YMin;
    Relaxed<std::int32_t>* XMax;
    Relaxed<std::int32_t>* YMax;
    Relaxed<std::int32_t>* PlayerSide;
    SharedReading* AnalysisResult; // where each read is published, whole
    std::shared_ptr<CCriticalSection> StateLock;
    Relaxed<bool>* MoveAnalysisEnabled;
    Relaxed<std::uint32_t>* Color1;
    Relaxed<std::uint32_t>* Color2;
    // Beyond the ten: called on the worker's thread, with no lock held, each time it
    // publishes a newly settled reading; may be empty. Must not throw.
    std::function<void()> SettledNotice;
    // Whether an unconfirmed first frame is settled too (else only confirmed readings are).
    bool SettlesFirstFrames = true;
    // Whose move it is (SharedState.Turn); may be null (then the opponent's, the fast pace).
    const Relaxed<std::int32_t>* Turn = nullptr;
    // The e-board's placement, from which the worker learns the screen's pieces; may be null.
    const SharedPosition* EboardSquares = nullptr;
};

// Points every field of a CaptureParams block at SharedState, with the given lock.
CaptureParams MakeCaptureParams(std::shared_ptr<CCriticalSection> stateLock);

} // namespace quorvel

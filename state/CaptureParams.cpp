/*
 * Builds the parameter block from addresses inside the global record, so later changes to the
 * record show through it without a rebuild.
 */
#include "state/CaptureParams.h"

#include "state/SharedState.h"

#include <utility>

namespace quorvel {

CaptureParams MakeCaptureParams(std::shared_ptr<CCriticalSection> stateLock) {
    SharedStateRecord& s = SharedState;
    // Filled by position, so the order must follow the struct's declaration: the four edges share
    // one pointer type, and a swap would still compile. The {} leaves SettledNotice empty.
    return CaptureParams{&s.XMin,
                         &s.YMin,
                         &s.XMax,
                         &s.YMax,
                         &s.PlayerSide,
                         &s.AnalysisResult,
                         std::move(stateLock),
                         &s.MoveAnalysisEnabled,
                         &s.Color1,
                         &s.Color2,
                         {},
                         true,
                         &s.Turn,
                         &s.BoardSquares};
}

} // namespace quorvel

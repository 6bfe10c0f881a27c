// CalibrationStep: where the corner capture of "Set" stands, SharedState.CalibrationState.
// The numbers are the values the field has always held (-1 at start). "Set" moves Idle (or a
// wait for the first corner) to WaitingForTopLeft; the corner hook moves each wait to its
// corner's Taken step; the dialog's tick moves TopLeftTaken on to WaitingForBottomRight and
// BottomRightTaken, once refined, back to Idle. A plain value; any thread (the field is read
// and written whole, and only the UI thread moves it).
#pragma once

#include <cstdint>

namespace quorvel {

enum class CalibrationStep : std::int32_t {
    Idle = -1,
    WaitingForTopLeft = 0,
    TopLeftTaken = 1,
    WaitingForBottomRight = 2,
    BottomRightTaken = 3, // the refinement is due
};

} // namespace quorvel

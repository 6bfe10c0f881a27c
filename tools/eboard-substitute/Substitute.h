// The substitute e-board library's inner parts, shared by its entry points and its
// virtual e-board window. The library thread (started by the first Init or registration)
// owns the calls into the program's callbacks: every callback runs on it, never on the
// caller's thread, as with a real e-board library. Work reaches it through PostEvent from
// any thread. The placement and the texts shown are guarded by one lock of the library's
// own; no function here throws.
#pragma once

#include "ControlCommand.h"

#include <string>

namespace quorvel_tools {

// Queues a command for the library thread; `origin` names who asked ("command", "board").
void PostEvent(const ControlCommand& command, const char* origin) noexcept;

// What the virtual e-board shows, copied under the library's lock.
struct BoardView {
    ChessPosition Position;
    std::string OpponentMove; // the last text handed in by PlayWhiteMove / PlayBlackMove
    std::string ClockMessage; // the last clock message and its number
    std::string LastSent;     // the last move text sent to a move callback
};
BoardView SnapshotView() noexcept;

void LogLine(const std::string& text) noexcept;

// The virtual e-board window (VirtualBoardWindow.cpp): runs on a thread of its own,
// created on the first show.
void ShowBoardWindow(bool show) noexcept;
void RefreshBoardWindow() noexcept;

} // namespace quorvel_tools

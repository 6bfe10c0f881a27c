// EboardCalls: where the program's calls into the e-board library are made. Once start-up
// has given it the library's own thread (UseEboardCallThread), every call runs there, one at
// a time in the order asked, and whoever asks never waits for it: a library that blocks (a
// board unplugged, a serial port timing out) holds up only that thread. Before that, and
// in tests that give no thread, a call runs at once on the asking thread.
//
// Any thread may ask. Nothing here throws; a call that throws is dropped. The counts kept
// for the dialog and the exit are atomics, so no lock is held across a library call.
#pragma once

#include "platform/CallThread.h"

#include <chrono>
#include <functional>

namespace quorvel {

// The thread every later call runs on; null runs calls on the asking thread. Set once at
// start-up, before any call is asked for.
void UseEboardCallThread(CallThread* thread) noexcept;

// Runs `call` on the library's thread, after every call asked for before it.
void CallEboard(std::function<void()> call) noexcept;

// How long the call now running has run; zero while none runs.
std::chrono::milliseconds EboardCallRunningFor() noexcept;

// Calls asked for and not yet ended (the running one included).
int EboardCallsPending() noexcept;

// Waits, at most `limit`, until every call asked for has ended; true when they have.
bool WaitForEboardCalls(std::chrono::milliseconds limit) noexcept;

} // namespace quorvel

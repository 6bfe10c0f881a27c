// The substitute e-board library: the twelve entry points, the library thread that calls
// the program's callbacks, the command file it polls and the log it writes.
// Environment:
//   QUORVEL_EBOARD_COMMANDS  command file to poll (see ControlCommand.h)
//   QUORVEL_EBOARD_LOG       log file: every entry-point call and every callback call
//   QUORVEL_EBOARD_START_DELAY_MS  delay between the last position-callback registration
//                            and the delivery of the starting position (default 300;
//                            a negative value delivers nothing by itself)
//   QUORVEL_EBOARD_SHOW=1    show the virtual e-board at Init
//   QUORVEL_EBOARD_POLL_MS   how often the command file is read (default 10; 1 to 1000):
//                            a slower poll keeps the library's own CPU out of
//                            measurements of the program's
#include "Substitute.h"
#include "ToolClock.h"

#include "platform/EboardLibrary.h"

#include <windows.h>

#include <atomic>
#include <type_traits>
#include <deque>
#include <string>

using namespace quorvel_tools;
using quorvel::EboardCallback;

namespace {

// The command is copied into the queue, but Origin is only a pointer: it must outlive the event,
// which string literals such as "command" and "board" do.
struct QueuedEvent {
    ControlCommand Command;
    const char* Origin;
};

// Guards Queue and the view; never held while a callback runs.
SRWLOCK StateLock = SRWLOCK_INIT;
// First in, first out: PostEvent appends from any thread and LibraryThread takes from the front,
// so moves reach the callbacks in the order they were posted.
std::deque<QueuedEvent> Queue;
BoardView View;
// Covers the position only; the texts in View may be written before it is set.
bool ViewInitialised = false;

// Stored on the program's thread and loaded on the library thread at the moment of each call, so a
// new registration takes effect from the next event on. Null means not registered, which
// CallCallback logs instead of calling.
std::atomic<EboardCallback> WhiteCallback{nullptr};
std::atomic<EboardCallback> BlackCallback{nullptr};
std::atomic<EboardCallback> ScanCallback{nullptr};
std::atomic<EboardCallback> StableCallback{nullptr};

// Monotonic µs at which the starting position goes out; 0 when nothing is due.
std::atomic<long long> StartDueAt{0};
// Goes from false to true once and is never reset, so registering again later does not send the
// starting position a second time.
std::atomic<bool> StartDelivered{false};
// Auto-reset, and created before the library thread that waits on it. It only shortens the wait;
// the work itself is in Queue.
HANDLE WakeEvent = nullptr;

AppendLog Log;
CommandFileReader Commands;
// This and PollMs are written in StartOnce before the library thread is created and only read
// afterwards, so they need no lock.
int StartDelayMs = 300;
DWORD PollMs = 10;

// Holds StateLock for one scope. An SRW lock is not recursive: code that holds it must not call
// CurrentPlacement, SnapshotView or PostEvent, which take it again and would hang the thread.
class ExclusiveLock {
  public:
    ExclusiveLock() { AcquireSRWLockExclusive(&StateLock); }
    ~ExclusiveLock() { ReleaseSRWLockExclusive(&StateLock); }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
};

// The caller must hold StateLock. The flag makes this a one-time step, so a position reached later
// by moves or a command is not put back to the start.
void EnsureViewLocked() {
    if (!ViewInitialised) {
        View.Position = ChessPosition::Start();
        ViewInitialised = true;
    }
}

// A library text for the log: quoted, non-printing bytes as \xNN, at most 300 bytes read.
std::string Quote(const char* text) {
    if (!text)
        return "(null)";
    std::string out = "\"";
    std::size_t n = 0;
    // The length test comes first, so nothing past byte 300 is read while copying, even if the
    // terminator is far away.
    for (; n < 300 && text[n] != '\0'; ++n) {
        // Unsigned, so bytes from 0x80 up compare as 128 to 255 rather than as negative values,
        // and print as two hex digits.
        const unsigned char c = static_cast<unsigned char>(text[n]);
        // The quote and the backslash are escaped too, so the end of the text stays unambiguous in
        // the log. The two bytes C3 A9, for example, come out as \xC3\xA9.
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    // Reading text[300] is valid here because the loop got past 299 without a terminator. A text
    // of exactly 300 bytes ends there and gets no dots; one of 301 does.
    if (n == 300 && text[n] != '\0')
        out += "...";
    return out;
}

// Runs one program callback with no lock held, so the callback may call back into the entry
// points. The pointer it receives belongs to `text` and is good only until it returns.
void CallCallback(const char* name, EboardCallback callback, const std::string& text) {
    if (!callback) {
        LogLine(std::string("callback-missing ") + name + " " + Quote(text.c_str()));
        return;
    }
    // Written before the call, so a callback that hangs leaves a callback-before line with no
    // callback-after line behind it.
    LogLine(std::string("callback-before ") + name + " " + Quote(text.c_str()));
    int result = 0;
    // A C++ exception from the program stops here; otherwise it would reach LibraryThread's outer
    // handler and end all further deliveries.
    try {
        result = callback(text.c_str());
    } catch (...) {
        LogLine(std::string("callback-threw ") + name);
        return;
    }
    LogLine(std::string("callback-after ") + name + " result=" + std::to_string(result));
}

// Returns a copy, so the lock is released before the text goes to a callback.
std::string CurrentPlacement() {
    ExclusiveLock lock;
    EnsureViewLocked();
    return View.Position.Placement();
}

// Carries out one event on the library thread. Each case confines its lock to an inner block,
// because the window refresh and the callbacks must run without it.
void Execute(const QueuedEvent& ev) {
    const ControlCommand& c = ev.Command;
    switch (c.Kind) {
    case CommandKind::Move: {
        MoveOutcome m;
        std::string placement;
        {
            ExclusiveLock lock;
            EnsureViewLocked();
            // With no promotion piece named, as in a move clicked on the board, a queen is asked
            // for; the piece has no effect on a move that does not promote.
            m = View.Position.Apply(c.From, c.To, c.Promotion != 0 ? c.Promotion : 'Q');
            // Copied in the same hold of the lock as the move, so the stable callback below
            // reports exactly the position this move produced.
            if (m.Ok)
                placement = View.Position.Placement();
        }
        const std::string word = SquareName(c.From) + SquareName(c.To);
        // A refused move leaves the position alone and returns before any callback, so the program
        // sees nothing of it; only the log has the reason.
        if (!m.Ok) {
            LogLine(std::string("move-refused ") + word + " " + m.Error + " from=" + ev.Origin);
            return;
        }
        // A colour given in the command wins over the piece's own, so a command can report a black
        // piece's move through the white callback. Only ByPiece looks at the piece.
        const bool white = c.Colour == MoveColour::White ||
                           (c.Colour == MoveColour::ByPiece && IsWhitePiece(m.Piece));
        const std::string text = ChessPosition::MoveText(m, c.From, c.To);
        {
            ExclusiveLock lock;
            // Stored before the refresh, since the repaint takes its own snapshot. It is set even
            // when no move callback is registered.
            View.LastSent = text;
        }
        RefreshBoardWindow();
        LogLine(std::string("move ") + word + " " + (white ? "white" : "black") +
                (m.Promotion ? std::string(" promotion=") + m.PromotedTo : std::string()) +
                " from=" + ev.Origin);
        // The move goes out before the stable position. A white pawn from e2 to e4 gives the white
        // callback "Pe2-e4", then the stable callback the placement with the pawn on e4.
        CallCallback(white ? "white" : "black", white ? WhiteCallback.load() : BlackCallback.load(),
                     text);
        CallCallback("stable", StableCallback.load(), placement);
        return;
    }
    // Sends the argument as it stands: the position and LastSent do not change and no stable call
    // follows. Any colour other than White goes to the black callback.
    case CommandKind::Text: {
        const bool white = c.Colour == MoveColour::White;
        CallCallback(white ? "white" : "black", white ? WhiteCallback.load() : BlackCallback.load(),
                     c.Argument);
        return;
    }
    case CommandKind::Position: {
        {
            ExclusiveLock lock;
            EnsureViewLocked();
            // A malformed placement leaves the position as it was, and the stable callback then
            // carries that unchanged placement.
            View.Position.SetPlacement(c.Argument);
        }
        RefreshBoardWindow();
        CallCallback("stable", StableCallback.load(), CurrentPlacement());
        return;
    }
    case CommandKind::Scan:
        CallCallback("scan", ScanCallback.load(), CurrentPlacement());
        return;
    case CommandKind::Stable:
        CallCallback("stable", StableCallback.load(), CurrentPlacement());
        return;
    case CommandKind::Show:
    case CommandKind::Hide:
        ShowBoardWindow(c.Kind == CommandKind::Show);
        return;
    case CommandKind::Bad:
        LogLine("bad-command " + Quote(c.Argument.c_str()));
        return;
    case CommandKind::None:
        return;
    }
}

// Sends the current placement, which is the starting position unless moves or a position command
// have already changed it.
void DeliverStartIfDue() {
    const long long due = StartDueAt.load();
    // The exchange must stay last: it runs only once the time has come, and the first pass to
    // reach it finds false and delivers. Placed earlier, it would mark the start as delivered
    // before it was due.
    if (due == 0 || MonotonicMicroseconds() < due || StartDelivered.exchange(true))
        return;
    const std::string placement = CurrentPlacement();
    CallCallback("scan", ScanCallback.load(), placement);
    CallCallback("stable", StableCallback.load(), placement);
}

DWORD WINAPI LibraryThread(LPVOID) noexcept {
    try {
        LogLine("library-thread started");
        for (;;) {
            // Returns as soon as PostEvent signals, or after PollMs to look at the command file.
            // The result is ignored because each pass checks the file, the start time and the
            // queue anyway.
            WaitForSingleObject(WakeEvent, PollMs);
            // Lines are queued rather than run inside the poll, so file commands and board clicks
            // share one order and one path through Execute.
            Commands.Poll([](const std::string& line) {
                const ControlCommand cmd = ParseControlCommand(line);
                if (cmd.Kind == CommandKind::None)
                    return;
                LogLine("command " + Quote(line.c_str()));
                PostEvent(cmd, "command");
            });
            // Before the queue is drained, so a start that is already due reaches the program
            // ahead of the commands read in this pass.
            DeliverStartIfDue();
            // Empties the queue completely, since one signal of the auto-reset event can stand for
            // several posted events.
            for (;;) {
                QueuedEvent ev;
                {
                    // Held only to take one event out. Execute takes the same lock itself, so it
                    // must run after this block ends.
                    ExclusiveLock lock;
                    if (Queue.empty())
                        break;
                    ev = Queue.front();
                    Queue.pop_front();
                }
                Execute(ev);
            }
        }
    } catch (...) {
        LogLine("library-thread ended by an exception");
    }
    return 0;
}

// Order matters: the log, the command path and both times must be in place before the thread that
// uses them is created. It returns TRUE even after an exception, so the start is not tried again.
BOOL CALLBACK StartOnce(PINIT_ONCE, PVOID, PVOID*) noexcept {
    try {
        Log.Open(EnvironmentText(L"QUORVEL_EBOARD_LOG"));
        Commands.SetPath(EnvironmentText(L"QUORVEL_EBOARD_COMMANDS"));
        const std::wstring delay = EnvironmentText(L"QUORVEL_EBOARD_START_DELAY_MS");
        // An unset variable keeps 300. Text that is not a number reads as 0, which makes the start
        // due at once on registration.
        if (!delay.empty())
            StartDelayMs = _wtoi(delay.c_str());
        // An unset variable reads as 0, falls outside 1 to 1000 and so keeps the default.
        const int poll = _wtoi(EnvironmentText(L"QUORVEL_EBOARD_POLL_MS").c_str());
        if (poll >= 1 && poll <= 1000)
            PollMs = static_cast<DWORD>(poll);
        WakeEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        HANDLE thread = CreateThread(nullptr, 0, LibraryThread, nullptr, 0, nullptr);
        // Closing the handle does not stop the thread; nothing waits for it later.
        if (thread)
            CloseHandle(thread);
        else
            LogLine("library-thread could not be started");
    } catch (...) {
        // Without its settings the library still answers its entry points.
    }
    return TRUE;
}

// Started once, by whichever entry point comes first, and complete before any caller
// goes on; never in DllMain, where starting a thread under the loader lock is unsafe.
INIT_ONCE Started = INIT_ONCE_STATIC_INIT;
void EnsureStarted() {
    InitOnceExecuteOnce(&Started, StartOnce, nullptr, nullptr);
}

// Called by the scan and stable registrations, the two callbacks that receive the starting
// position.
void ArmStartDelivery() {
    if (StartDelayMs < 0 || StartDelivered.load())
        return;
    // Each registration moves the time back. With 300 ms, one at 1,000,000 µs and another at
    // 1,050,000 µs give a due time of 1,350,000 µs, so both callbacks are normally in place.
    // Widening before the multiplication avoids int overflow.
    StartDueAt = MonotonicMicroseconds() + static_cast<long long>(StartDelayMs) * 1000;
}

// Runs an entry point's body with the library started, the call logged, and any
// exception stopped at the boundary.
template <class D, class F> int EntryPoint(D&& describe, F&& body) noexcept {
    // Building the log text is inside the try as well, which is why it is passed as a function. It
    // runs after EnsureStarted because the log is opened there.
    try {
        EnsureStarted();
        LogLine("call " + describe());
        return body();
    } catch (...) {
        return 0;
    }
}

std::string Pointer(const void* p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%p", p);
    return buf;
}

} // namespace

namespace quorvel_tools {

// Callable from any thread, including the library thread itself while it polls. If the queue
// cannot grow, the event is dropped and logged.
void PostEvent(const ControlCommand& command, const char* origin) noexcept {
    try {
        {
            ExclusiveLock lock;
            Queue.push_back(QueuedEvent{command, origin});
        }
        if (WakeEvent)
            SetEvent(WakeEvent);
    } catch (...) {
        LogLine("event-dropped");
    }
}

BoardView SnapshotView() noexcept {
    try {
        ExclusiveLock lock;
        EnsureViewLocked();
        // The copy is complete before the lock is released, so the caller can draw from it without
        // holding anything. On failure the caller gets a default BoardView.
        return View;
    } catch (...) {
        return BoardView{};
    }
}

void LogLine(const std::string& text) noexcept {
    Log.Line(text);
}

} // namespace quorvel_tools

extern "C" {

int _DGTDLL_GetVersion() {
    return EntryPoint([] { return std::string("_DGTDLL_GetVersion"); }, [] { return 100; });
}

int _DGTDLL_Init() {
    return EntryPoint([] { return std::string("_DGTDLL_Init"); },
                      [] {
                          // Only the exact text "1" shows the board. Init does not arm the
                          // starting position; the registrations do.
                          if (EnvironmentText(L"QUORVEL_EBOARD_SHOW") == L"1")
                              ShowBoardWindow(true);
                          return 1;
                      });
}

// Only shows the text: no piece moves on the virtual board until the user plays the move there or
// a command does.
int _DGTDLL_PlayWhiteMove(const char* move) {
    return EntryPoint([move] { return "_DGTDLL_PlayWhiteMove " + Quote(move); },
                      [move] {
                          {
                              ExclusiveLock lock;
                              View.OpponentMove = "White: " + Quote(move);
                          }
                          RefreshBoardWindow();
                          return 0;
                      });
}

int _DGTDLL_PlayBlackMove(const char* move) {
    return EntryPoint([move] { return "_DGTDLL_PlayBlackMove " + Quote(move); },
                      [move] {
                          {
                              // Shares one field with the white entry point, so the later of the
                              // two calls is the one shown.
                              ExclusiveLock lock;
                              View.OpponentMove = "Black: " + Quote(move);
                          }
                          RefreshBoardWindow();
                          return 0;
                      });
}

// Logged only; move texts keep the same form whatever is passed.
int _DGTDLL_UseSAN(unsigned char useSan) {
    return EntryPoint([useSan] { return "_DGTDLL_UseSAN " + std::to_string(useSan); },
                      [] { return 0; });
}

int _DGTDLL_RegisterScanFunc(EboardCallback callback) {
    return EntryPoint(
        [callback] {
            return "_DGTDLL_RegisterScanFunc " + Pointer(reinterpret_cast<void*>(callback));
        },
        [callback] {
            // Stored before the delivery is armed, so the library thread cannot find the start due
            // while this callback is still missing.
            ScanCallback = callback;
            ArmStartDelivery();
            return 0;
        });
}

// Leaves the start time alone, as the black registration does, because move callbacks take no part
// in that delivery.
int _DGTDLL_RegisterWhiteMoveInputFunc(EboardCallback callback) {
    return EntryPoint(
        [callback] {
            return "_DGTDLL_RegisterWhiteMoveInputFunc " +
                   Pointer(reinterpret_cast<void*>(callback));
        },
        [callback] {
            WhiteCallback = callback;
            return 0;
        });
}

int _DGTDLL_RegisterBlackMoveInputFunc(EboardCallback callback) {
    return EntryPoint(
        [callback] {
            return "_DGTDLL_RegisterBlackMoveInputFunc " +
                   Pointer(reinterpret_cast<void*>(callback));
        },
        [callback] {
            BlackCallback = callback;
            return 0;
        });
}

int _DGTDLL_RegisterStableBoardFunc(EboardCallback callback) {
    return EntryPoint(
        [callback] {
            return "_DGTDLL_RegisterStableBoardFunc " + Pointer(reinterpret_cast<void*>(callback));
        },
        [callback] {
            StableCallback = callback;
            ArmStartDelivery();
            return 0;
        });
}

int _DGTDLL_ShowDialog(int show) {
    return EntryPoint([show] { return "_DGTDLL_ShowDialog " + std::to_string(show); },
                      [] {
                          ShowBoardWindow(true);
                          return 0;
                      });
}

int _DGTDLL_HideDialog(int hide) {
    return EntryPoint([hide] { return "_DGTDLL_HideDialog " + std::to_string(hide); },
                      [] {
                          ShowBoardWindow(false);
                          return 0;
                      });
}

int _DGTDLL_DisplayClockMessage(const char* message, int milliseconds) {
    return EntryPoint(
        [message, milliseconds] {
            return "_DGTDLL_DisplayClockMessage " + Quote(message) + " " +
                   std::to_string(milliseconds);
        },
        [message, milliseconds] {
            {
                ExclusiveLock lock;
                // The duration is only part of the text; no timer clears the message, which stays
                // until the next one.
                View.ClockMessage = Quote(message) + " for " + std::to_string(milliseconds) + " ms";
            }
            RefreshBoardWindow();
            return 0;
        });
}

} // extern "C"

// The exports have exactly the types the program binds them as.
static_assert(std::is_same_v<decltype(&_DGTDLL_GetVersion), quorvel::DgtGetVersionFn>);
// Checked at compile time because the program binds the exports by name at run time, where a
// differing signature would go unnoticed until the call.
static_assert(std::is_same_v<decltype(&_DGTDLL_Init), quorvel::DgtInitFn>);
static_assert(std::is_same_v<decltype(&_DGTDLL_PlayWhiteMove), quorvel::DgtPlayMoveFn>);
static_assert(std::is_same_v<decltype(&_DGTDLL_PlayBlackMove), quorvel::DgtPlayMoveFn>);
static_assert(std::is_same_v<decltype(&_DGTDLL_UseSAN), quorvel::DgtUseSanFn>);
static_assert(std::is_same_v<decltype(&_DGTDLL_RegisterScanFunc), quorvel::DgtRegisterFn>);
static_assert(
    std::is_same_v<decltype(&_DGTDLL_RegisterWhiteMoveInputFunc), quorvel::DgtRegisterFn>);
static_assert(
    std::is_same_v<decltype(&_DGTDLL_RegisterBlackMoveInputFunc), quorvel::DgtRegisterFn>);
static_assert(std::is_same_v<decltype(&_DGTDLL_RegisterStableBoardFunc), quorvel::DgtRegisterFn>);
static_assert(std::is_same_v<decltype(&_DGTDLL_ShowDialog), quorvel::DgtShowDialogFn>);
static_assert(std::is_same_v<decltype(&_DGTDLL_HideDialog), quorvel::DgtHideDialogFn>);
static_assert(
    std::is_same_v<decltype(&_DGTDLL_DisplayClockMessage), quorvel::DgtDisplayClockMessageFn>);

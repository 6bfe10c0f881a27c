// A test double of the e-board library for the program's own Windows tests. It exports
// the twelve entry points (or, built as a variant, all but one: see CMakeLists.txt) and
// appends one line per event to the file named by the environment variable
// QUORVEL_EBOARD_DOUBLE_LOG (nothing is written when it is unset):
//   Loaded <path of this library>
//   <entry point name without the _DGTDLL_ prefix> [argument]
// A callback argument is written as its offset from the base of the program that loaded
// the library, so a test can tell the four callbacks apart.
//
// Passive by default: it never calls back. Two more variables make it misbehave as a
// real library may:
//   QUORVEL_EBOARD_DOUBLE_CALLBACKS=<ms>  active: from the first registration on, a thread
//       of its own calls every registered callback with valid texts, one round every <ms>
//       milliseconds (0: no pause), until the process ends. Each registration returns
//       only after that thread has made a few rounds, so callbacks certainly arrive
//       before the program's dialog exists. The thread logs where the program stood:
//         Callbacks <n> before dialog    (the first round, no dialog yet)
//         Callbacks <n> dialog exists    (n calls made before the dialog was found)
//         Callbacks <n> dialog gone      (n calls made before it was gone again)
//         Detached <n> <phase>           (at process end: all calls made)
//       The "dialog gone" line is written at detach: the thread itself touches no file
//       once the program may be ending, since Wine can lose a file descriptor it was
//       handed when the process ends in the middle of that thread's write, and then
//       aborts the ending process.
//   QUORVEL_EBOARD_DOUBLE_CALLBACK_KINDS=<letters>  which callbacks the thread calls:
//       w (white move), b (black move), s (scan), p (stable position); all by default.
//   QUORVEL_EBOARD_DOUBLE_POSITION=<text>  the one position text the thread reports, in
//       place of the start, 1. e4 and 1. e4 e5 in turn.
//   QUORVEL_EBOARD_DOUBLE_PLAY_DELAY=<ms>  PlayWhiteMove and PlayBlackMove block that long.
//   QUORVEL_EBOARD_DOUBLE_INIT_DELAY=<ms>  Init blocks that long.
//   QUORVEL_EBOARD_DOUBLE_USESAN_DELAY=<ms>  UseSAN blocks that long.
//   QUORVEL_EBOARD_DOUBLE_DETACH_CALLBACKS=1  at process end (detach), every registered
//       callback is called once more with valid texts, as a library that reports its last
//       state while it is unloaded would; logged as "Detach callbacks returned".
//   QUORVEL_EBOARD_DOUBLE_LOG_THREADS=1  the load, GetVersion, Init, the registrations,
//       UseSAN, the play calls and the dialog calls end their line with " @<thread id>",
//       so a test can tell on which of the program's threads each was made.
// Calls may come from any thread; lines are appended whole, without a lock, so that the
// detach at process end can log too.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

void Log(const std::string& line) {
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD n = GetEnvironmentVariableW(L"QUORVEL_EBOARD_DOUBLE_LOG", path, MAX_PATH * 2);
    if (n == 0 || n >= MAX_PATH * 2)
        return;
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string whole = line + "\n";
    DWORD written = 0;
    WriteFile(file, whole.data(), static_cast<DWORD>(whole.size()), &written, nullptr);
    CloseHandle(file);
}

// " @<id of the calling thread>" when the test asks for it, else nothing.
std::string ThreadTag() {
    wchar_t value[8] = {};
    if (GetEnvironmentVariableW(L"QUORVEL_EBOARD_DOUBLE_LOG_THREADS", value, 8) == 0)
        return "";
    return " @" + std::to_string(GetCurrentThreadId());
}

std::string Text(const char* text) {
    return text != nullptr ? std::string(text) : "(null)";
}

std::string Offset(const void* callback) {
    const auto base = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
    char buffer[32];
    std::snprintf(
        buffer, sizeof buffer, "%llx",
        static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(callback) - base));
    return callback != nullptr ? buffer : "(null)";
}

// A number from the environment, or -1 when the variable is unset or not a number.
long NumberFromEnvironment(const wchar_t* name) {
    wchar_t value[32] = {};
    const DWORD n = GetEnvironmentVariableW(name, value, 32);
    if (n == 0 || n >= 32)
        return -1;
    wchar_t* end = nullptr;
    const long number = std::wcstol(value, &end, 10);
    return end != value && *end == 0 && number >= 0 ? number : -1;
}

using Callback = int (*)(const char*);

// The four callbacks as registered, each null until then.
std::atomic<Callback> WhiteMove{nullptr};
std::atomic<Callback> BlackMove{nullptr};
std::atomic<Callback> Scan{nullptr};
std::atomic<Callback> StableBoard{nullptr};

std::atomic<long long> CallsMade{0};
std::atomic<long> RoundsMade{0};
std::atomic<int> Phase{0}; // 0 before the dialog, 1 while it exists, 2 once it is gone
std::atomic<bool> ThreadStarted{false};
std::atomic<long long> CallsWhenGone{-1}; // calls made when the dialog was gone; -1 before

const char* PhaseName(int phase) {
    return phase == 0 ? "before dialog" : phase == 1 ? "dialog exists" : "dialog gone";
}

// The program's main dialog, whether shown or not; null while there is none.
HWND FindProgramDialog() {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, nullptr, L"Quorvel 0.8")) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == GetCurrentProcessId())
            return window;
    }
    return nullptr;
}

bool KindWanted(wchar_t kind) {
    wchar_t kinds[16] = {};
    const DWORD n = GetEnvironmentVariableW(L"QUORVEL_EBOARD_DOUBLE_CALLBACK_KINDS", kinds, 16);
    if (n == 0 || n >= 16)
        return true;
    return std::wcschr(kinds, kind) != nullptr;
}

struct FiringPlan {
    DWORD Interval = 1;
    std::string Position; // empty: the three positions in turn
    bool White = true;
    bool Black = true;
    bool ScanPosition = true;
    bool Stable = true;
};

DWORD WINAPI FireCallbacks(void* parameter) {
    const FiringPlan plan = *static_cast<FiringPlan*>(parameter);
    delete static_cast<FiringPlan*>(parameter);
    // Positions and moves as a real board reports them: the start, then after 1. e4 e5.
    static const char* const kPositions[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR",
        "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR",
    };
    HWND dialog = nullptr;
    for (long round = 0;; ++round) {
        long long calls = 0;
        const auto call = [&calls](const std::atomic<Callback>& slot, bool wanted,
                                   const char* text) {
            Callback callback = slot.load();
            if (wanted && callback != nullptr) {
                callback(text);
                ++calls;
            }
        };
        const char* position =
            plan.Position.empty() ? kPositions[round % 3] : plan.Position.c_str();
        call(Scan, plan.ScanPosition, position);
        call(StableBoard, plan.Stable, position);
        call(WhiteMove, plan.White, "Pe2-e4");
        call(BlackMove, plan.Black, "Pe7-e5");
        const long long total = CallsMade.fetch_add(calls) + calls;

        // Where the program stands, logged as it changes.
        int phase = Phase.load();
        if (round == 0)
            Log("Callbacks " + std::to_string(total) + " " + PhaseName(phase));
        if (phase == 0 && (dialog = FindProgramDialog()) != nullptr)
            phase = 1;
        else if (phase == 1 && !IsWindow(dialog))
            phase = 2;
        if (phase != Phase.load()) {
            if (phase == 2)
                CallsWhenGone.store(total);
            Phase.store(phase);
            if (phase != 2)
                Log("Callbacks " + std::to_string(total) + " " + PhaseName(phase));
        }
        RoundsMade.fetch_add(1);
        if (plan.Interval > 0)
            Sleep(plan.Interval);
        else
            SwitchToThread();
    }
}

// In active mode, starts the firing thread once and waits until it has made a few rounds
// with the callbacks registered so far.
void FireFromNowOn() {
    const long interval = NumberFromEnvironment(L"QUORVEL_EBOARD_DOUBLE_CALLBACKS");
    if (interval < 0)
        return;
    if (!ThreadStarted.exchange(true)) {
        // Pinned: the thread runs until the process ends, so its code must stay loaded.
        HMODULE self = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCWSTR>(&FireFromNowOn), &self);
        auto* plan = new FiringPlan;
        plan->Interval = static_cast<DWORD>(interval);
        plan->White = KindWanted(L'w');
        plan->Black = KindWanted(L'b');
        plan->ScanPosition = KindWanted(L's');
        plan->Stable = KindWanted(L'p');
        char position[128] = {};
        const DWORD n = GetEnvironmentVariableA("QUORVEL_EBOARD_DOUBLE_POSITION", position, 128);
        if (n > 0 && n < 128)
            plan->Position = position;
        HANDLE thread = CreateThread(nullptr, 0, &FireCallbacks, plan, 0, nullptr);
        if (thread == nullptr) {
            delete plan;
            return;
        }
        CloseHandle(thread);
    }
    const long target = RoundsMade.load() + 5;
    for (int waited = 0; waited < 2000 && RoundsMade.load() < target; ++waited)
        Sleep(1);
}

int Register(const char* name, std::atomic<Callback>& slot, Callback callback) {
    Log(std::string(name) + " " + Offset(reinterpret_cast<const void*>(callback)) + ThreadTag());
    slot.store(callback);
    if (callback != nullptr)
        FireFromNowOn();
    return 0;
}

// Blocks as long as the variable says, then logs that the call returns.
void DelayBy(const wchar_t* variable, const std::string& name) {
    const long delay = NumberFromEnvironment(variable);
    if (delay > 0) {
        Sleep(static_cast<DWORD>(delay));
        Log(name + " returns");
    }
}

int Play(const char* name, const char* move) {
    Log(std::string(name) + " " + Text(move) + ThreadTag());
    DelayBy(L"QUORVEL_EBOARD_DOUBLE_PLAY_DELAY", name);
    return 0;
}

// The last calls of a library that reports while it is unloaded.
void CallBackAtDetach() {
    if (NumberFromEnvironment(L"QUORVEL_EBOARD_DOUBLE_DETACH_CALLBACKS") <= 0)
        return;
    const char* position = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR";
    if (Callback scan = Scan.load())
        scan(position);
    if (Callback stable = StableBoard.load())
        stable(position);
    if (Callback white = WhiteMove.load())
        white("Pg1-f3");
    if (Callback black = BlackMove.load())
        black("Pb8-c6");
    Log("Detach callbacks returned");
}

} // namespace

// Exported through a .def file, so that a variant can leave one name out.
extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        char path[MAX_PATH * 2] = {};
        GetModuleFileNameA(instance, path, MAX_PATH * 2);
        Log(std::string("Loaded ") + path + ThreadTag());
    } else if (reason == DLL_PROCESS_DETACH) {
        CallBackAtDetach();
        if (ThreadStarted.load()) {
            // At process end the firing thread has already been stopped by the system.
            if (const long long gone = CallsWhenGone.load(); gone >= 0)
                Log("Callbacks " + std::to_string(gone) + " " + PhaseName(2));
            Log("Detached " + std::to_string(CallsMade.load()) + " " + PhaseName(Phase.load()));
        }
    }
    return TRUE;
}

int _DGTDLL_GetVersion() {
    Log("GetVersion" + ThreadTag());
    return 1;
}
int _DGTDLL_Init() {
    Log("Init" + ThreadTag());
    DelayBy(L"QUORVEL_EBOARD_DOUBLE_INIT_DELAY", "Init");
    return 0;
}
int _DGTDLL_PlayWhiteMove(const char* move) {
    return Play("PlayWhiteMove", move);
}
int _DGTDLL_PlayBlackMove(const char* move) {
    return Play("PlayBlackMove", move);
}
int _DGTDLL_UseSAN(unsigned char useSan) {
    Log("UseSAN " + std::to_string(useSan) + ThreadTag());
    DelayBy(L"QUORVEL_EBOARD_DOUBLE_USESAN_DELAY", "UseSAN");
    return 0;
}
int _DGTDLL_RegisterScanFunc(Callback callback) {
    return Register("RegisterScanFunc", Scan, callback);
}
int _DGTDLL_RegisterWhiteMoveInputFunc(Callback callback) {
    return Register("RegisterWhiteMoveInputFunc", WhiteMove, callback);
}
int _DGTDLL_RegisterBlackMoveInputFunc(Callback callback) {
    return Register("RegisterBlackMoveInputFunc", BlackMove, callback);
}
int _DGTDLL_RegisterStableBoardFunc(Callback callback) {
    return Register("RegisterStableBoardFunc", StableBoard, callback);
}
int _DGTDLL_ShowDialog(int show) {
    Log("ShowDialog " + std::to_string(show) + ThreadTag());
    return 0;
}
int _DGTDLL_HideDialog(int hide) {
    Log("HideDialog " + std::to_string(hide) + ThreadTag());
    return 0;
}
int _DGTDLL_DisplayClockMessage(const char* message, int milliseconds) {
    Log("DisplayClockMessage " + Text(message) + " " + std::to_string(milliseconds) + ThreadTag());
    return 0;
}

} // extern "C"

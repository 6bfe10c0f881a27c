// The host tests' one fake e-board library: all twelve entry points, each noting its call
// ("GetVersion", "Init", "White e4", "Black Nf6", "UseSAN 1", "ShowDialog 1", "Clock text
// 1000", "RegisterScanFunc", ...) with the thread and the time it came on, keeping the
// callbacks registered with it. Init and the play calls can be held at a gate.
// Threads: the entry points may be called from any thread (the journal and the registered
// callbacks are guarded); the registered callbacks are read by the test's thread once the
// registering calls have returned. One library at a time (Current), owned by no test: each test
// resets it.
#pragma once

#include "platform/EboardLibrary.h"
#include "platform/headless/FakeAppPlatform.h"
#include "state/SharedState.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace quorvel::test {

// A gate a library call can be held at until the test opens it.
class Gate {
  public:
    void Close() {
        std::lock_guard<std::mutex> guard(Mutex);
        Open_ = false;
    }
    void Open() {
        {
            std::lock_guard<std::mutex> guard(Mutex);
            Open_ = true;
        }
        Changed.notify_all();
    }
    void Pass() {
        std::unique_lock<std::mutex> lock(Mutex);
        Changed.wait(lock, [this] { return Open_; });
    }

  private:
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Open_ = true;
};

class FakeEboardLibrary {
  public:
    struct Call {
        std::string Name;
        std::thread::id Thread;
        std::chrono::steady_clock::time_point Time;
    };

    static FakeEboardLibrary& Current() {
        static FakeEboardLibrary library;
        return library;
    }

    // Forgets every call and callback, opens the gates; with `log`, the start-up's calls
    // (version, init, registrations, dialog, clock) also go to it, in order with the loader's.
    void Reset(CallLog* log = nullptr) {
        {
            std::lock_guard<std::mutex> guard(Mutex);
            Calls.clear();
            MovesTaken = 0;
            Log = log;
            White = Black = Scan = Stable = nullptr;
        }
        InitGate.Open();
        PlayGate.Open();
    }

    // The hand-over's four entry points in SharedState, as the binding leaves them.
    static void InstallInSharedState() {
        SharedState._DGTDLL_UseSAN = &UseSan;
        SharedState._DGTDLL_PlayWhiteMove = &PlayWhite;
        SharedState._DGTDLL_PlayBlackMove = &PlayBlack;
        SharedState._DGTDLL_DisplayClockMessage = &DisplayClockMessage;
    }

    std::vector<Call> Taken() {
        std::lock_guard<std::mutex> guard(Mutex);
        return Calls;
    }
    // Every call's name, in order.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const Call& c : Taken())
            names.push_back(c.Name);
        return names;
    }
    // The moves handed over ("White e4", "Black Nf6"), without the calls around them.
    std::vector<std::string> Moves() {
        std::vector<std::string> moves;
        for (const Call& c : Taken())
            if (IsMove(c.Name))
                moves.push_back(c.Name);
        return moves;
    }
    // How many moves were handed over (cheap, for a test that polls it).
    std::size_t MoveCount() {
        std::lock_guard<std::mutex> guard(Mutex);
        return MovesTaken;
    }
    // The hand-over's calls: the moves and the UseSAN calls around them, in order.
    std::vector<Call> HandOver() {
        std::vector<Call> calls;
        for (const Call& c : Taken())
            if (IsMove(c.Name) || c.Name.rfind("UseSAN", 0) == 0)
                calls.push_back(c);
        return calls;
    }
    std::vector<std::string> HandOverNames() {
        std::vector<std::string> names;
        for (const Call& c : HandOver())
            names.push_back(c.Name);
        return names;
    }
    // Waits until `name` has been called; false after `patience`.
    bool WaitFor(const std::string& name, std::chrono::milliseconds patience) {
        std::unique_lock<std::mutex> lock(Mutex);
        return Changed.wait_for(lock, patience, [&] {
            for (const Call& c : Calls)
                if (c.Name == name)
                    return true;
            return false;
        });
    }

    static int GetVersion() {
        Current().Note("GetVersion");
        return 1;
    }
    static int Init() {
        Current().Note("Init");
        Current().InitGate.Pass();
        Current().Note("Init returns", false);
        return 0;
    }
    static int PlayWhite(const char* move) {
        Current().Note(std::string("White ") + move);
        Current().PlayGate.Pass();
        return 0;
    }
    static int PlayBlack(const char* move) {
        Current().Note(std::string("Black ") + move);
        Current().PlayGate.Pass();
        return 0;
    }
    static int UseSan(unsigned char on) {
        Current().Note(on ? "UseSAN 1" : "UseSAN 0");
        return 0;
    }
    static int RegisterScan(EboardCallback cb) {
        Current().Register(Current().Scan, cb, "RegisterScanFunc");
        return 0;
    }
    static int RegisterWhite(EboardCallback cb) {
        Current().Register(Current().White, cb, "RegisterWhiteMoveInputFunc");
        return 0;
    }
    static int RegisterBlack(EboardCallback cb) {
        Current().Register(Current().Black, cb, "RegisterBlackMoveInputFunc");
        return 0;
    }
    static int RegisterStable(EboardCallback cb) {
        Current().Register(Current().Stable, cb, "RegisterStableBoardFunc");
        return 0;
    }
    static int ShowDialog(int show) {
        Current().Note("ShowDialog " + std::to_string(show));
        return 0;
    }
    static int HideDialog(int hide) {
        Current().Note("HideDialog " + std::to_string(hide));
        return 0;
    }
    static int DisplayClockMessage(const char* text, int milliseconds) {
        Current().Note(std::string("Clock ") + text + " " + std::to_string(milliseconds));
        return 0;
    }

    // Every one of the twelve names, to the functions above.
    static std::map<std::string, void*> AllEntryPoints() {
        auto p = [](auto fn) { return reinterpret_cast<void*>(fn); };
        return {
            {"_DGTDLL_GetVersion", p(&GetVersion)},
            {"_DGTDLL_Init", p(&Init)},
            {"_DGTDLL_PlayWhiteMove", p(&PlayWhite)},
            {"_DGTDLL_PlayBlackMove", p(&PlayBlack)},
            {"_DGTDLL_UseSAN", p(&UseSan)},
            {"_DGTDLL_RegisterScanFunc", p(&RegisterScan)},
            {"_DGTDLL_RegisterWhiteMoveInputFunc", p(&RegisterWhite)},
            {"_DGTDLL_RegisterBlackMoveInputFunc", p(&RegisterBlack)},
            {"_DGTDLL_RegisterStableBoardFunc", p(&RegisterStable)},
            {"_DGTDLL_ShowDialog", p(&ShowDialog)},
            {"_DGTDLL_HideDialog", p(&HideDialog)},
            {"_DGTDLL_DisplayClockMessage", p(&DisplayClockMessage)},
        };
    }

    // The callbacks the program registered, null until it does.
    EboardCallback White = nullptr;
    EboardCallback Black = nullptr;
    EboardCallback Scan = nullptr;
    EboardCallback Stable = nullptr;
    Gate InitGate;
    Gate PlayGate;

  private:
    void Register(EboardCallback& slot, EboardCallback callback, std::string name) {
        {
            std::lock_guard<std::mutex> guard(Mutex);
            slot = callback;
        }
        Note(std::move(name));
    }
    static bool IsMove(const std::string& name) {
        return name.rfind("White ", 0) == 0 || name.rfind("Black ", 0) == 0;
    }
    // `toLog`: whether the start-up's log hears of it (the end of a call is the journal's
    // business only).
    void Note(std::string name, bool toLog = true) {
        {
            std::lock_guard<std::mutex> guard(Mutex);
            if (IsMove(name))
                ++MovesTaken;
            if (Log && toLog && !IsMove(name) && name.rfind("UseSAN", 0) != 0)
                Log->push_back(name);
            Calls.push_back(
                {std::move(name), std::this_thread::get_id(), std::chrono::steady_clock::now()});
        }
        Changed.notify_all();
    }

    std::mutex Mutex;
    std::condition_variable Changed;
    std::vector<Call> Calls;
    std::size_t MovesTaken = 0;
    CallLog* Log = nullptr;
};

} // namespace quorvel::test

// Loads the substitute library as the program does and drives it through its command
// file: the twelve names, the starting position, moves of both colours, bad input, the log.
#include "ToolClock.h"

#include "platform/EboardLibrary.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace quorvel;
using namespace quorvel_tools;

namespace {

// One callback as it arrived. The text is copied into a string, so it can be checked after the
// callback has returned, and the thread id shows who made the call.
struct Call {
    std::string Name;
    std::string Text;
    DWORD Thread;
};

// Guards Calls, which callbacks append to on another thread while the test thread polls it.
std::mutex CallsMutex;
std::vector<Call> Calls;

// Null text is stored as "(null)", because building a std::string from a null pointer is
// undefined.
void Record(const char* name, const char* text) {
    std::lock_guard<std::mutex> g(CallsMutex);
    Calls.push_back(Call{name, text ? text : "(null)", GetCurrentThreadId()});
}
// The 0 returned here is what the last test looks for in the log as "result=0".
int OnWhite(const char* t) {
    Record("white", t);
    return 0;
}
int OnBlack(const char* t) {
    Record("black", t);
    return 0;
}
int OnScan(const char* t) {
    Record("scan", t);
    return 0;
}
int OnStable(const char* t) {
    Record("stable", t);
    return 0;
}

// Polls up to 300 times, 10 ms apart, so it gives up after about three seconds and returns what
// has arrived. Callers must therefore check the size before indexing. A count of 0 is met at once,
// which makes WaitForCalls(0) a plain snapshot.
std::vector<Call> WaitForCalls(std::size_t count) {
    for (int i = 0; i < 300; ++i) {
        {
            std::lock_guard<std::mutex> g(CallsMutex);
            if (Calls.size() >= count)
                return Calls;
        }
        // Sleeps after the lock is released, otherwise Record could not add the call being waited
        // for.
        Sleep(10);
    }
    std::lock_guard<std::mutex> g(CallsMutex);
    return Calls;
}

// The process id keeps test runs that overlap from sharing files. GetTempPathW ends its result
// with a backslash, so the stem can follow directly.
std::wstring TempFile(const wchar_t* stem) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + stem + std::to_wstring(GetCurrentProcessId()) + L".txt";
}

class SubstituteDll : public ::testing::Test {
  protected:
    // Runs once, before the first test. The environment variables are set before the library is
    // loaded, so that they are in place whenever it reads them.
    static void SetUpTestSuite() {
        CommandPath = TempFile(L"eboard-cmd-");
        LogPath = TempFile(L"eboard-log-");
        // Process ids are reused, so files left by an earlier run could otherwise feed in old
        // commands or satisfy the log searches.
        DeleteFileW(CommandPath.c_str());
        DeleteFileW(LogPath.c_str());
        SetEnvironmentVariableW(L"QUORVEL_EBOARD_COMMANDS", CommandPath.c_str());
        SetEnvironmentVariableW(L"QUORVEL_EBOARD_LOG", LogPath.c_str());
        SetEnvironmentVariableW(L"QUORVEL_EBOARD_START_DELAY_MS", L"50");
        // A failed load leaves Module null, and the tests that call into the library assert on
        // that first.
        Module = LoadLibraryW(L"dgtebdll64.dll");
    }

    // The step through void* avoids compiler warnings about casting between unrelated function
    // pointer types.
    template <class F> static F Bind(const char* name) {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(Module, name)));
    }

    // Appends one line and closes the stream on return, so the text has left this process's buffer
    // before the test starts waiting. Binary mode keeps the line end a single "\n".
    static void Command(const std::string& line) {
        std::ofstream out(Utf8(CommandPath), std::ios::app | std::ios::binary);
        out << line << "\n";
    }

    // Opens the log afresh on each call and so sees the entries written up to now. A file that
    // cannot be opened reads as an empty string.
    static std::string ReadLog() {
        std::ifstream in(Utf8(LogPath), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Static because googletest builds a new fixture object for each test, while the loaded
    // library and its files last for the whole suite.
    static HMODULE Module;
    static std::wstring CommandPath;
    static std::wstring LogPath;
};

HMODULE SubstituteDll::Module = nullptr;
std::wstring SubstituteDll::CommandPath;
std::wstring SubstituteDll::LogPath;

// The tests share the library's process-wide state and run in this order.
TEST_F(SubstituteDll, ExportsTheTwelveNames) {
    ASSERT_NE(Module, nullptr);
    for (const char* name : kDgtEntryPointNames) {
        EXPECT_NE(GetProcAddress(Module, name), nullptr) << name;
    }
}

TEST_F(SubstituteDll, DeliversTheStartingPositionOnItsOwnThread) {
    ASSERT_NE(Module, nullptr);
    Bind<DgtGetVersionFn>("_DGTDLL_GetVersion")();
    Bind<DgtInitFn>("_DGTDLL_Init")();
    // These registrations outlive the test: the move test needs the white, black and stable
    // callbacks set here.
    Bind<DgtRegisterFn>("_DGTDLL_RegisterWhiteMoveInputFunc")(OnWhite);
    Bind<DgtRegisterFn>("_DGTDLL_RegisterBlackMoveInputFunc")(OnBlack);
    Bind<DgtRegisterFn>("_DGTDLL_RegisterScanFunc")(OnScan);
    Bind<DgtRegisterFn>("_DGTDLL_RegisterStableBoardFunc")(OnStable);
    const std::vector<Call> calls = WaitForCalls(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Name, "scan");
    EXPECT_EQ(calls[1].Name, "stable");
    EXPECT_EQ(calls[1].Text, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    EXPECT_NE(calls[0].Thread, GetCurrentThreadId());
    // Waits well beyond the start delay of 50 set for the suite, so that a second delivery would
    // show up in the snapshot.
    Sleep(200);
    EXPECT_EQ(WaitForCalls(0).size(), 2u) << "the starting position goes out once";
}

TEST_F(SubstituteDll, MovesGoToTheMovingColoursCallbackThenTheNewPlacement) {
    ASSERT_NE(Module, nullptr);
    // Calls keeps growing over the whole run, so this test counts from its present size.
    const std::size_t before = WaitForCalls(0).size();
    // The "move" lines name no colour; the piece on the source square decides it, so e2e4 reaches
    // the white callback and e7-e5 the black one.
    Command("move e2e4");
    Command("move e7-e5");
    Command("move g1f3");
    Command("black b8c6");
    // Text is passed on as it stands, even when it is no move, and no placement follows. Four
    // moves with two calls each plus this one make nine.
    Command("text white Qz9");
    const std::vector<Call> calls = WaitForCalls(before + 9);
    ASSERT_EQ(calls.size(), before + 9);
    const std::pair<const char*, const char*> expected[] = {
        {"white", "Pe2-e4"}, {"stable", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR"},
        {"black", "Pe7-e5"}, {"stable", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR"},
        {"white", "Ng1-f3"}, {"stable", "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R"},
        {"black", "Nb8-c6"}, {"stable", "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R"},
        {"white", "Qz9"},
    };
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(calls[before + i].Name, expected[i].first) << i;
        EXPECT_EQ(calls[before + i].Text, expected[i].second) << i;
        EXPECT_NE(calls[before + i].Thread, GetCurrentThreadId()) << i;
    }
}

TEST_F(SubstituteDll, BadInputIsRefusedAndTheLibraryGoesOn) {
    ASSERT_NE(Module, nullptr);
    Bind<DgtPlayMoveFn>("_DGTDLL_PlayWhiteMove")(nullptr);
    Bind<DgtPlayMoveFn>("_DGTDLL_PlayBlackMove")("Nf6");
    Bind<DgtUseSanFn>("_DGTDLL_UseSAN")(1);
    Bind<DgtDisplayClockMessageFn>("_DGTDLL_DisplayClockMessage")(nullptr, -5);
    // Registering null takes the scan callback away, so the "scan" command below must end in a log
    // entry and not in a call.
    Bind<DgtRegisterFn>("_DGTDLL_RegisterScanFunc")(nullptr);
    const std::size_t before = WaitForCalls(0).size();
    Command("fly e2e4");
    Command("move e3e5");      // no piece there
    Command("position 8/8/8"); // not 64 squares
    Command("scan");           // no scan callback any more
    // The only one of the five commands that leads to a callback. The test relies on commands
    // being handled in file order: once this call arrives, the four lines before it have been
    // dealt with and the log can be read.
    Command("position 4k3/8/8/8/8/8/8/4K3");
    const std::vector<Call> calls = WaitForCalls(before + 1);
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls[before].Name, "stable");
    EXPECT_EQ(calls[before].Text, "4k3/8/8/8/8/8/8/4K3");

    const std::string log = ReadLog();
    EXPECT_NE(log.find("call _DGTDLL_PlayWhiteMove (null)"), std::string::npos);
    EXPECT_NE(log.find("call _DGTDLL_PlayBlackMove \"Nf6\""), std::string::npos);
    EXPECT_NE(log.find("call _DGTDLL_UseSAN 1"), std::string::npos);
    EXPECT_NE(log.find("call _DGTDLL_DisplayClockMessage (null) -5"), std::string::npos);
    EXPECT_NE(log.find("bad-command \"unknown command\""), std::string::npos);
    // This line parses as a move but cannot be played, so it is logged as a refused move and not
    // as a bad command.
    EXPECT_NE(log.find("move-refused e3e5 empty-source"), std::string::npos);
    EXPECT_NE(log.find("callback-missing scan"), std::string::npos);
}

// Depends on the move test having run before, since that is where the e2e4 entry comes from.
TEST_F(SubstituteDll, LogBracketsEveryCallbackWithTimeStamps) {
    const std::string log = ReadLog();
    const auto before = log.find("callback-before white \"Pe2-e4\"");
    ASSERT_NE(before, std::string::npos);
    // Searching from the first match onwards finds an entry that comes after it in the log.
    const auto after = log.find("callback-after white result=0", before);
    ASSERT_NE(after, std::string::npos);
    // "<µs> <wall clock> callback-...": the first field of both lines is a number and
    // the second is not earlier than the first.
    const auto lineStart = [&](std::size_t at) { return log.rfind('\n', at) + 1; };
    // On the first line of the log rfind finds no newline and returns npos, and npos + 1 wraps to
    // 0, the start of the text. stoll stops at the space after the number.
    const long long t0 = std::stoll(log.substr(lineStart(before)));
    const long long t1 = std::stoll(log.substr(lineStart(after)));
    EXPECT_GT(t0, 0);
    EXPECT_GE(t1, t0);
    EXPECT_NE(log.find("call _DGTDLL_RegisterStableBoardFunc"), std::string::npos);
}

} // namespace

// The whole program under faults from outside: an e-board library without one of its entry
// points, a library that calls back all the time (before the dialog exists, during the
// close and after it) or from its unload, settings of the wrong type or size or in a key
// that refuses writes, a close while the capture worker runs, the watched board moved,
// covered or closed, an initialisation or a play call that blocks, and the low-level mouse
// hook while callbacks fire. Each run starts the real quorvel.exe beside the e-board library
// double and checks what a user sees (the dialog, its buttons, the status line), what is
// kept in the registry, and that the program ends with exit code 0.
#include "AppRunSupport.h"
#include "common/Text.h"
#include "platform/win32/Win32Text.h"
#include "res/resource.h"

#ifdef QUORVEL_HAVE_PROBE
#include "ProbeCore.h"
#endif

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#if defined(QUORVEL_APP_EXE) && defined(QUORVEL_EBOARD_DOUBLE_DLL)

namespace quorvel::test {
namespace {

const wchar_t kSettingsKey[] = L"SOFTWARE\\Quorvel";
const wchar_t kCallbacksVariable[] = L"QUORVEL_EBOARD_DOUBLE_CALLBACKS";
const wchar_t kKindsVariable[] = L"QUORVEL_EBOARD_DOUBLE_CALLBACK_KINDS";
const wchar_t kPlayDelayVariable[] = L"QUORVEL_EBOARD_DOUBLE_PLAY_DELAY";
const wchar_t kPositionVariable[] = L"QUORVEL_EBOARD_DOUBLE_POSITION";
const wchar_t kInitDelayVariable[] = L"QUORVEL_EBOARD_DOUBLE_INIT_DELAY";
const wchar_t kDetachCallbacksVariable[] = L"QUORVEL_EBOARD_DOUBLE_DETACH_CALLBACKS";
const wchar_t kLogThreadsVariable[] = L"QUORVEL_EBOARD_DOUBLE_LOG_THREADS";

const wchar_t kChooseColour[] = L"Please choose your color.";
const wchar_t kInitializing[] = L"Initializing ...";

// The double built without `name`, beside the full one.
std::wstring VariantDll(const std::string& name) {
    const std::wstring folder = kDoubleDll.substr(0, kDoubleDll.find_last_of(L'\\'));
    return folder + L"\\without\\" + std::wstring(name.begin(), name.end()) + L"\\dgtebdll64.dll";
}

// Messages to the program's windows never wait forever: a hung program fails the test
// instead of hanging it.
std::optional<LRESULT> Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                            UINT milliseconds = 5000) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, milliseconds, &result) ==
        0)
        return std::nullopt;
    return static_cast<LRESULT>(result);
}

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    if (!Send(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text)))
        return L"<no answer>";
    return text;
}

std::wstring ControlText(HWND dialog, int id) {
    return TextOf(GetDlgItem(dialog, id));
}

bool Checked(HWND dialog, int id) {
    return Send(GetDlgItem(dialog, id), BM_GETCHECK).value_or(0) == BST_CHECKED;
}

// A click as the button gives it: BN_CLICKED to the dialog.
void Click(HWND dialog, int id) {
    Send(GetDlgItem(dialog, id), BM_CLICK);
}

std::wstring ComboItem(HWND dialog, int index) {
    HWND combo = GetDlgItem(dialog, IDC_PRESET);
    const auto length = Send(combo, CB_GETLBTEXTLEN, index);
    if (!length || *length < 0)
        return L"<none>";
    std::wstring text(static_cast<std::size_t>(*length) + 1, L'\0');
    Send(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(*length));
    return text;
}

// Picks preset `index` in the drop-down as a user's choice does.
void ChoosePreset(HWND dialog, int index) {
    HWND combo = GetDlgItem(dialog, IDC_PRESET);
    Send(combo, CB_SETCURSEL, index);
    Send(dialog, WM_COMMAND, MAKEWPARAM(IDC_PRESET, CBN_SELCHANGE),
         reinterpret_cast<LPARAM>(combo));
}

// Polls until `condition` holds; false when it never did within the time.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds) {
    for (DWORD waited = 0;; waited += 50) {
        if (condition())
            return true;
        if (waited >= milliseconds)
            return false;
        Sleep(50);
    }
}

bool WaitForStatus(HWND dialog, const std::wstring& status) {
    return WaitUntil([&] { return ControlText(dialog, IDC_STATUS) == status; }, 10000);
}

// The side taken. The double's moves find no board at the preset's rectangle (nothing is
// drawn there), so once they come the line says so instead of the side.
bool WaitForSideStatus(HWND dialog, int side) {
    const std::wstring playing = side == 0 ? L"You are playing WHITE." : L"You are playing BLACK.";
    return WaitUntil(
        [&] {
            const std::wstring text = ControlText(dialog, IDC_STATUS);
            return text == playing || text == L"Board not visible.";
        },
        10000);
}

// Milliseconds the dialog took to answer WM_NULL, or nullopt when it did not within 1 s.
std::optional<double> AnswerTime(HWND dialog) {
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    if (!Send(dialog, WM_NULL, 0, 0, 1000))
        return std::nullopt;
    QueryPerformanceCounter(&after);
    return 1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

struct Registry {
    static void Clear() { RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey); }
    static bool Set(const wchar_t* name, DWORD type, const std::vector<BYTE>& bytes) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr) != ERROR_SUCCESS)
            return false;
        const bool ok = RegSetValueExW(key, name, 0, type, bytes.data(),
                                       static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
        RegCloseKey(key);
        return ok;
    }
    static bool SetInt(const wchar_t* name, std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        return Set(name, REG_BINARY,
                   {static_cast<BYTE>(bits), static_cast<BYTE>(bits >> 8),
                    static_cast<BYTE>(bits >> 16), static_cast<BYTE>(bits >> 24)});
    }
    struct Value {
        DWORD Type = REG_NONE;
        std::vector<BYTE> Bytes;
    };
    static std::optional<Value> Get(const wchar_t* name) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) !=
            ERROR_SUCCESS)
            return std::nullopt;
        Value value;
        DWORD size = 0;
        LSTATUS status = RegQueryValueExW(key, name, nullptr, &value.Type, nullptr, &size);
        if (status == ERROR_SUCCESS) {
            value.Bytes.resize(size);
            status = RegQueryValueExW(key, name, nullptr, &value.Type, value.Bytes.data(), &size);
            value.Bytes.resize(size);
        }
        RegCloseKey(key);
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }
};

std::vector<BYTE> Utf16Bytes(const std::wstring& text, bool terminated) {
    std::vector<BYTE> bytes;
    for (wchar_t unit : text) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    if (terminated) {
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

// The lines of the double's log that record calls into it, without its own notes about
// callbacks it made.
std::vector<std::string> CallLines(const std::vector<std::string>& lines) {
    std::vector<std::string> calls;
    for (const std::string& line : lines) {
        if (line.rfind("Loaded ", 0) == 0 || line.rfind("Callbacks ", 0) == 0 ||
            line.rfind("Detached ", 0) == 0)
            continue;
        // A registration is logged with its callback's offset, which varies by build.
        calls.push_back(line.rfind("Register", 0) == 0 ? line.substr(0, line.find(' ')) : line);
    }
    return calls;
}

std::size_t CountLines(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// A call line of the double run with thread tags: the line without its tag, and the id of
// the thread the call came on (0 when the line has no tag).
std::pair<std::string, DWORD> WithoutThread(const std::string& line) {
    const std::size_t at = line.rfind(" @");
    if (at == std::string::npos)
        return {line, 0};
    return {line.substr(0, at), static_cast<DWORD>(std::stoul(line.substr(at + 2)))};
}

// The calls of a log with thread tags, without the tags; `threads` gets the set of threads
// they came on.
std::vector<std::string> CallsAndThreads(const std::vector<std::string>& lines,
                                         std::set<DWORD>& threads) {
    std::vector<std::string> calls;
    for (const std::string& line : lines) {
        if (line.rfind("Loaded ", 0) == 0 || line.rfind("Callbacks ", 0) == 0 ||
            line.rfind("Detached ", 0) == 0 || line.rfind("Detach ", 0) == 0)
            continue;
        const auto [call, thread] = WithoutThread(line);
        if (thread != 0)
            threads.insert(thread);
        calls.push_back(call.rfind("Register", 0) == 0 ? call.substr(0, call.find(' ')) : call);
    }
    return calls;
}

// The number of the double's note "<prefix> <n> ...", or -1 when there is none.
long long NoteCount(const std::vector<std::string>& lines, const std::string& prefix,
                    const std::string& phase) {
    for (const std::string& line : lines) {
        if (line.rfind(prefix + " ", 0) != 0)
            continue;
        const std::size_t number = prefix.size() + 1;
        const std::size_t blank = line.find(' ', number);
        if (blank == std::string::npos || (!phase.empty() && line.substr(blank + 1) != phase))
            continue;
        return std::stoll(line.substr(number, blank - number));
    }
    return -1;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

// For the program runs it spans, Wine lets no window manager manage the program's windows.
// There is none on the test display, and Wine waits 2 s for one each time a captioned window
// is hidden (the dialog's end): figures of how long the program takes to end would be Wine's.
class UnmanagedWindows {
  public:
    UnmanagedWindows() {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kX11DriverKey, 0, nullptr, 0,
                            KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            return;
        wchar_t previous[16] = {};
        DWORD size = sizeof previous;
        Had = RegQueryValueExW(key, L"Managed", nullptr, nullptr, reinterpret_cast<BYTE*>(previous),
                               &size) == ERROR_SUCCESS;
        Previous = previous;
        RegSetValueExW(key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"N"),
                       2 * sizeof(wchar_t));
        RegCloseKey(key);
    }
    ~UnmanagedWindows() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kX11DriverKey, 0, KEY_SET_VALUE, &key) !=
            ERROR_SUCCESS)
            return;
        if (Had)
            RegSetValueExW(key, L"Managed", 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(Previous.c_str()),
                           static_cast<DWORD>((Previous.size() + 1) * sizeof(wchar_t)));
        else
            RegDeleteValueW(key, L"Managed");
        RegCloseKey(key);
    }
    UnmanagedWindows(const UnmanagedWindows&) = delete;
    UnmanagedWindows& operator=(const UnmanagedWindows&) = delete;

  private:
    static constexpr wchar_t kX11DriverKey[] = L"Software\\Wine\\X11 Driver";
    bool Had = false;
    std::wstring Previous;
};

class FaultWinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(FileExists(kAppExe)) << "build the quorvel target first";
        ClearEnvironment();
        Registry::Clear();
    }
    void TearDown() override {
        ClearEnvironment();
        Registry::Clear();
    }
    static void ClearEnvironment() {
        for (const wchar_t* name :
             {kLogVariable, kCallbacksVariable, kKindsVariable, kPlayDelayVariable,
              kPositionVariable, kInitDelayVariable, kDetachCallbacksVariable, kLogThreadsVariable})
            SetEnvironmentVariableW(name, nullptr);
    }

    // The program and the given library (none for an empty path) in a folder of their own,
    // the double logging to Log.
    std::wstring Install(const std::wstring& library) {
        const std::wstring exe = Folder.File(L"quorvel.exe");
        EXPECT_TRUE(CopyFileW(kAppExe.c_str(), exe.c_str(), FALSE));
        if (!library.empty()) {
            EXPECT_TRUE(CopyFileW(library.c_str(), Folder.File(L"dgtebdll64.dll").c_str(), FALSE))
                << "build the eboard_double target";
        }
        SetEnvironmentVariableW(kLogVariable, Log.c_str());
        return exe;
    }
    // A library that calls back every `milliseconds` with the callbacks named in `kinds`.
    static void CallBack(const wchar_t* milliseconds, const wchar_t* kinds = L"wbsp") {
        SetEnvironmentVariableW(kCallbacksVariable, milliseconds);
        SetEnvironmentVariableW(kKindsVariable, kinds);
    }
    // The program's dialog once it has taken the e-board's position in and, for side 0 (1),
    // plays white (black); null when it never gets there.
    static HWND ShowAndChooseSide(AppRun& run, int side) {
        if (!run.Started)
            return nullptr;
        HWND dialog = run.WaitForDialog(30000);
        if (dialog == nullptr || !WaitForStatus(dialog, kChooseColour))
            return nullptr;
        if (side >= 0) {
            Click(dialog, side == 0 ? IDC_PLAY_WHITE : IDC_PLAY_BLACK);
            if (!WaitForSideStatus(dialog, side))
                return nullptr;
        }
        return dialog;
    }
    // A board rectangle for preset 0 away from the dialog, where replayed clicks and
    // captures meet nothing of the program.
    static void PlaceBoardAwayFromDialog() {
        ASSERT_TRUE(Registry::SetInt(L"Preset0.XMin", 1200));
        ASSERT_TRUE(Registry::SetInt(L"Preset0.XMax", 1600));
        ASSERT_TRUE(Registry::SetInt(L"Preset0.YMin", 500));
        ASSERT_TRUE(Registry::SetInt(L"Preset0.YMax", 900));
        ASSERT_TRUE(Registry::SetInt(L"Preset0.Color1", 0xD8ECFB));
        ASSERT_TRUE(Registry::SetInt(L"Preset0.Color2", 0x86AFCF));
    }
    // Closes through the close box; the exit code (-1: still running after 20 s). Figures:
    // the milliseconds until the dialog was gone and until the process had ended.
    static long Close(AppRun& run, HWND dialog, DWORD* gone = nullptr, DWORD* ended = nullptr) {
        const ULONGLONG before = GetTickCount64();
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        WaitUntil([&] { return !IsWindow(dialog) || !run.Running(); }, 20000);
        if (gone != nullptr)
            *gone = static_cast<DWORD>(GetTickCount64() - before);
        const long code = run.WaitForExit(20000);
        if (ended != nullptr)
            *ended = static_cast<DWORD>(GetTickCount64() - before);
        return code;
    }

    TempFolder Folder;
    const std::wstring Log = Folder.File(L"double.log");
};

// --- A library without one of its twelve entry points ----------------------------------

class MissingEntryPointTest : public FaultWinTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingEntryPointTest, RunsMakesOnlyTheBoundCallsAndClosesCleanly) {
    const std::string missing = GetParam();
    const std::wstring exe = Install(VariantDll(missing));
    PlaceBoardAwayFromDialog(); // a board known: the line asks for the side
    // Positions only, so that the board becomes ready through whichever registration is left.
    CallBack(L"5", L"sp");

    AppRun run(exe, L"", Folder.Path);
    ASSERT_TRUE(run.Started);
    HWND dialog = run.WaitForDialog(30000);
    ASSERT_NE(dialog, nullptr) << "the dialog never showed";

    // Either position callback makes the board ready, so a library without one of them
    // still lets the user choose a side.
    EXPECT_TRUE(WaitForStatus(dialog, kChooseColour)) << ControlText(dialog, IDC_STATUS);
    EXPECT_TRUE(
        WaitUntil([&] { return IsWindowEnabled(GetDlgItem(dialog, IDC_PLAY_WHITE)); }, 5000));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_PLAY_BLACK)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_STOP)));

    const bool pluginUsable = missing != "ShowDialog";
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, IDC_PLUGIN)) != FALSE, pluginUsable);
    if (pluginUsable) {
        Click(dialog, IDC_PLUGIN); // shows the library's dialog
        Click(dialog, IDC_PLUGIN); // hides it again, where the library can
    }
    EXPECT_TRUE(run.Running());
    EXPECT_EQ(Close(run, dialog), 0);

    // The start calls that exist, in their order, then what the two presses could call.
    std::vector<std::string> expected;
    for (const char* name :
         {"GetVersion", "Init", "RegisterWhiteMoveInputFunc", "RegisterBlackMoveInputFunc",
          "RegisterScanFunc", "RegisterStableBoardFunc"}) {
        if (missing != name)
            expected.push_back(name);
    }
    const std::string clock = "DisplayClockMessage E2 E4 1000";
    if (missing == "HideDialog")
        expected.insert(expected.end(), {"ShowDialog 1", clock, "ShowDialog 1", clock});
    else if (missing == "DisplayClockMessage")
        expected.insert(expected.end(), {"ShowDialog 1", "HideDialog 0"});
    else if (pluginUsable)
        expected.insert(expected.end(), {"ShowDialog 1", clock, "HideDialog 0"});
    EXPECT_EQ(CallLines(ReadLines(Log)), expected);
}

INSTANTIATE_TEST_SUITE_P(EachOfTwelve, MissingEntryPointTest,
                         ::testing::Values("GetVersion", "Init", "PlayWhiteMove", "PlayBlackMove",
                                           "UseSAN", "RegisterScanFunc",
                                           "RegisterWhiteMoveInputFunc",
                                           "RegisterBlackMoveInputFunc", "RegisterStableBoardFunc",
                                           "ShowDialog", "HideDialog", "DisplayClockMessage"),
                         [](const auto& p) { return std::string(p.param); });

// --- A library that calls back all the time ---------------------------------------------

struct StormCase {
    const char* Name;
    int Side; // -1 none, 0 white, 1 black
};

class CallbackStormTest : public FaultWinTest, public ::testing::WithParamInterface<StormCase> {};

TEST_P(CallbackStormTest, DialogAnswersThroughoutAndClosesCleanly) {
    const StormCase c = GetParam();
    const std::wstring exe = Install(kDoubleDll);
    PlaceBoardAwayFromDialog();
    CallBack(L"1"); // a round of all four callbacks every millisecond

    AppRun run(exe, L"", Folder.Path);
    HWND dialog = ShowAndChooseSide(run, c.Side);
    ASSERT_NE(dialog, nullptr) << "the dialog never showed, took the position or the side";
    if (c.Side >= 0) {
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_STOP)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_PLAY_WHITE)));
        // The user's own moves are replayed and shown: white's for white, black's for black.
        const std::wstring move = c.Side == 0 ? L"e2-e4" : L"e7-e5";
        EXPECT_TRUE(WaitUntil([&] { return ControlText(dialog, IDC_DGT_MOVE) == move; }, 5000))
            << ControlText(dialog, IDC_DGT_MOVE);
    }

    std::vector<double> answers;
    for (int i = 0; i < 20; ++i) {
        const std::optional<double> answer = AnswerTime(dialog);
        ASSERT_TRUE(answer) << "no answer within 1 s, round " << i;
        answers.push_back(*answer);
        Sleep(100);
    }
    std::printf("[ figure ] storm %s: WM_NULL answered in p50 %.2f ms, max %.2f ms\n", c.Name,
                Percentile(answers, 0.5), Percentile(answers, 1.0));

    DWORD gone = 0;
    DWORD ended = 0;
    EXPECT_EQ(Close(run, dialog, &gone, &ended), 0);
    std::printf("[ figure ] storm %s: dialog gone after %lu ms, process ended after %lu ms\n",
                c.Name, gone, ended);

    const std::vector<std::string> lines = ReadLines(Log);
    // Callbacks came before the dialog existed, while it did and until the process ended.
    const long long beforeDialog = NoteCount(lines, "Callbacks", "dialog exists");
    const long long atEnd = NoteCount(lines, "Detached", "");
    EXPECT_GT(beforeDialog, 0) << "no callback before the dialog";
    EXPECT_GT(atEnd, beforeDialog) << "no callback while the dialog ran";
    std::printf("[ figure ] storm %s: %lld callbacks before the dialog, %lld in all\n", c.Name,
                beforeDialog, atEnd);
}

INSTANTIATE_TEST_SUITE_P(Sides, CallbackStormTest,
                         ::testing::Values(StormCase{"NoSide", -1}, StormCase{"PlayingWhite", 0},
                                           StormCase{"PlayingBlack", 1}),
                         [](const auto& p) { return std::string(p.param.Name); });

// --- A library that blocks its start or calls back from its unload -----------------------

// An initialisation that takes 5 s (a board that does not answer): the dialog shows and
// answers meanwhile, saying "Initializing ..."; once the library has started, its positions
// come in as usual.
TEST_F(FaultWinTest, InitBlockingFiveSecondsLeavesTheDialogAnswering) {
    const std::wstring exe = Install(kDoubleDll);
    PlaceBoardAwayFromDialog();
    CallBack(L"20", L"sp");
    SetEnvironmentVariableW(kInitDelayVariable, L"5000");

    AppRun run(exe, L"", Folder.Path);
    ASSERT_TRUE(run.Started);
    HWND dialog = run.WaitForDialog(30000);
    ASSERT_NE(dialog, nullptr) << "the dialog waited for the library's start";
    const auto initReturned = [&] { return CountLines(ReadLines(Log), "Init returns") > 0; };
    std::vector<double> answers;
    bool initializingSaid = false;
    while (!initReturned()) {
        const std::optional<double> answer = AnswerTime(dialog);
        ASSERT_TRUE(answer) << "the dialog did not answer within 1 s while Init blocked";
        answers.push_back(*answer);
        initializingSaid = initializingSaid || ControlText(dialog, IDC_STATUS) == kInitializing;
        Sleep(100);
    }
    EXPECT_FALSE(answers.empty()) << "the dialog showed only after Init had returned";
    EXPECT_TRUE(initializingSaid);
    std::printf("[ figure ] Init blocking 5 s: %zu probes of the dialog answered in p50 %.2f ms, "
                "max %.2f ms\n",
                answers.size(), Percentile(answers, 0.5), Percentile(answers, 1.0));

    EXPECT_TRUE(WaitForStatus(dialog, kChooseColour));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_PLUGIN)));
    EXPECT_EQ(Close(run, dialog), 0);
    // The library saw its start in the usual order.
    const std::vector<std::string> calls = CallLines(ReadLines(Log));
    const std::vector<std::string> start = {"GetVersion",
                                            "Init",
                                            "Init returns",
                                            "RegisterWhiteMoveInputFunc",
                                            "RegisterBlackMoveInputFunc",
                                            "RegisterScanFunc",
                                            "RegisterStableBoardFunc"};
    ASSERT_GE(calls.size(), start.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 7), start);
}

// A library that calls the program back from its unload, idle or while its own thread still
// fires callbacks every millisecond: "Close" ends the process with exit code 0, and the
// callbacks made during the unload return.
struct UnloadCase {
    const char* Name;
    const wchar_t* Interval; // the library's own callbacks; null: none
    int Side;
};

class UnloadCallbackTest : public FaultWinTest, public ::testing::WithParamInterface<UnloadCase> {};

TEST_P(UnloadCallbackTest, CloseEndsTheProcess) {
    const UnloadCase c = GetParam();
    const std::wstring exe = Install(kDoubleDll);
    PlaceBoardAwayFromDialog();
    if (c.Interval != nullptr)
        CallBack(c.Interval);
    else
        CallBack(L"20", L"sp");
    SetEnvironmentVariableW(kDetachCallbacksVariable, L"1");

    UnmanagedWindows unmanaged;
    AppRun run(exe, L"", Folder.Path);
    HWND dialog = ShowAndChooseSide(run, c.Side);
    ASSERT_NE(dialog, nullptr);
    DWORD gone = 0;
    DWORD ended = 0;
    EXPECT_EQ(Close(run, dialog, &gone, &ended), 0) << "the process did not end";
    std::printf("[ figure ] unload callbacks (%s): dialog gone after %lu ms, process ended "
                "after %lu ms\n",
                c.Name, gone, ended);
    EXPECT_EQ(CountLines(ReadLines(Log), "Detach callbacks returned"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Library, UnloadCallbackTest,
                         ::testing::Values(UnloadCase{"Idle", nullptr, 1},
                                           UnloadCase{"FiringWhite", L"1", 0},
                                           UnloadCase{"FiringBlack", L"1", 1}),
                         [](const auto& p) { return std::string(p.param.Name); });

// --- Settings of the wrong type or size ---------------------------------------------------

// A value as another tool may have left it, and what the dialog shows for it.
struct OddValue {
    const wchar_t* Name;
    DWORD Type;
    std::vector<BYTE> Bytes;
    int Preset;         // the preset that shows it
    int Control;        // 0: the preset's name in the drop-down
    std::wstring Shown; // the control's text ("1"/"0" for a check box)
};

std::vector<OddValue> OddValues() {
    const std::wstring tenThousand(10000, L'N');
    const std::vector<BYTE> unterminated = Utf16Bytes(std::wstring(300, L'x'), false);
    return {
        // Names: the first 255 units of a long one, the units before the first zero unit.
        {L"Preset0.Name", REG_SZ, Utf16Bytes(tenThousand, true), 0, 0, std::wstring(255, L'N')},
        {L"Preset1.Name", REG_DWORD, {'A', 0, 'B', 0}, 1, 0, L"AB"},
        {L"Preset2.Name", REG_BINARY, {'Q', 0, 'R'}, 2, 0, L"QR"}, // an odd last byte
        {L"Preset3.Name", REG_BINARY, unterminated, 3, 0, std::wstring(255, L'x')},
        {L"Preset4.Name", REG_BINARY, {}, 4, 0, L"<PRESET5>"},
        // Numbers: taken byte for byte whatever the type; a shorter value fills the low
        // bytes; a longer one is not taken.
        {L"Preset0.XMin", REG_DWORD, {0x41, 0x01, 0, 0}, 0, IDC_XMIN, L"321"},
        {L"Preset0.XMax", REG_BINARY, std::vector<BYTE>(8, 0x11), 0, IDC_XMAX, L"0"},
        {L"Preset0.YMin", REG_BINARY, {0x2C, 0x01}, 0, IDC_YMIN, L"300"},
        {L"Preset0.YMax", REG_BINARY, {}, 0, IDC_YMAX, L"0"},
        {L"Preset1.XMin", REG_BINARY, {0xED, 0x02, 0, 0}, 1, IDC_XMIN, L"749"},
        {L"Preset1.XMax", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}, 1, IDC_XMAX, L"0"},
        {L"Preset2.YMin", REG_SZ, Utf16Bytes(L"7", true), 2, IDC_YMIN, L"55"},
        {L"Preset4.Analyze", REG_DWORD, {1, 0, 0, 0}, 4, IDC_ANALYZE_MODE, L"1"},
    };
}

TEST_F(FaultWinTest, OddSettingsShowAsStoredAndAreKept) {
    const std::wstring exe = Install(L"");
    const std::vector<OddValue> values = OddValues();
    for (const OddValue& v : values)
        ASSERT_TRUE(Registry::Set(v.Name, v.Type, v.Bytes));
    // The window position: two bytes replace the low bytes of the default 1.
    ASSERT_TRUE(Registry::Set(L"WINDOW.POS.X", REG_BINARY, {0x64, 0x00}));
    ASSERT_TRUE(Registry::Set(L"WINDOW.POS.Y", REG_DWORD, {120, 0, 0, 0}));

    AppRun run(exe, L"", Folder.Path);
    ASSERT_TRUE(run.Started);
    HWND dialog = run.WaitForDialog(30000);
    ASSERT_NE(dialog, nullptr) << "the dialog never showed";
    RECT window{};
    GetWindowRect(dialog, &window);
    EXPECT_EQ(window.left, 100);
    EXPECT_EQ(window.top, 120);

    for (int preset = 0; preset < 5; ++preset) {
        ChoosePreset(dialog, preset);
        for (const OddValue& v : values) {
            if (v.Preset != preset)
                continue;
            std::wstring shown;
            if (v.Control == 0)
                shown = ComboItem(dialog, preset);
            else if (v.Control == IDC_ANALYZE_MODE)
                shown = Checked(dialog, v.Control) ? L"1" : L"0";
            else
                shown = ControlText(dialog, v.Control);
            EXPECT_EQ(shown, v.Shown) << "value " << Narrow(FromWide(v.Name));
        }
    }
    EXPECT_EQ(Close(run, dialog), 0);

    // Nothing of the presets was rewritten; the position was, in the program's own form.
    for (const OddValue& v : values) {
        const std::optional<Registry::Value> kept = Registry::Get(v.Name);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->Type, v.Type);
        EXPECT_TRUE(kept->Bytes == v.Bytes);
    }
    const std::optional<Registry::Value> x = Registry::Get(L"WINDOW.POS.X");
    const std::optional<Registry::Value> y = Registry::Get(L"WINDOW.POS.Y");
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->Type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(x->Bytes, (std::vector<BYTE>{100, 0, 0, 0}));
    EXPECT_EQ(y->Bytes, (std::vector<BYTE>{120, 0, 0, 0}));
}

TEST_F(FaultWinTest, NameOfTenThousandCharactersIsSavedCutAndReadBackWhole) {
    const std::wstring exe = Install(L"");
    ASSERT_TRUE(Registry::SetInt(L"Preset0.XMin", 321));
    const std::wstring name(10000, L'n');
    {
        AppRun run(exe, L"", Folder.Path);
        ASSERT_TRUE(run.Started);
        HWND dialog = run.WaitForDialog(30000);
        ASSERT_NE(dialog, nullptr);
        // Typed into the drop-down's field, then "Save".
        Send(GetDlgItem(dialog, IDC_PRESET), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
        Click(dialog, 1011);
        EXPECT_TRUE(run.Running());
        EXPECT_EQ(Close(run, dialog), 0);
    }
    const std::optional<Registry::Value> stored = Registry::Get(L"Preset0.Name");
    ASSERT_TRUE(stored);
    // "Save" keeps the longest name that reads back whole.
    EXPECT_EQ(stored->Bytes, Utf16Bytes(name.substr(0, 254), true));
    const std::optional<Registry::Value> xMin = Registry::Get(L"Preset0.XMin");
    ASSERT_TRUE(xMin);
    EXPECT_EQ(xMin->Bytes, (std::vector<BYTE>{0x41, 0x01, 0, 0})) << "the rest of the preset";

    AppRun again(exe, L"", Folder.Path);
    ASSERT_TRUE(again.Started);
    HWND dialog = again.WaitForDialog(30000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ComboItem(dialog, 0), std::wstring(254, L'n'));
    EXPECT_EQ(ControlText(dialog, IDC_XMIN), L"321");
    EXPECT_EQ(Close(again, dialog), 0);
}

// A position saved on a monitor that is gone, or written by hand, would put the dialog where
// no screen shows it: the program would run and the user could not see it.
TEST_F(FaultWinTest, PositionOffEveryScreenIsBroughtBackIntoView) {
    const std::wstring exe = Install(L"");
    ASSERT_TRUE(Registry::SetInt(L"WINDOW.POS.X", 40));
    ASSERT_TRUE(Registry::SetInt(L"WINDOW.POS.Y", -5000));
    AppRun run(exe, L"", Folder.Path);
    ASSERT_TRUE(run.Started);
    HWND dialog = run.WaitForDialog(30000);
    ASSERT_NE(dialog, nullptr);
    RECT r{};
    GetWindowRect(dialog, &r);
    EXPECT_NE(MonitorFromRect(&r, MONITOR_DEFAULTTONULL), nullptr)
        << "the dialog lies at " << r.left << "," << r.top;
    EXPECT_EQ(Close(run, dialog), 0);
}

// --- A settings key that refuses writes ----------------------------------------------------

// Denies everyone the writes into the settings key, as a locked-down account would.
bool DenyWrites(bool deny) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, READ_CONTROL | WRITE_DAC, &key) !=
        ERROR_SUCCESS)
        return false;
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
    std::vector<BYTE> aclBytes(512);
    auto* acl = reinterpret_cast<PACL>(aclBytes.data());
    InitializeAcl(acl, static_cast<DWORD>(aclBytes.size()), ACL_REVISION);
    if (deny)
        AddAccessDeniedAce(acl, ACL_REVISION, KEY_SET_VALUE | KEY_CREATE_SUB_KEY, everyone);
    AddAccessAllowedAce(acl, ACL_REVISION, KEY_ALL_ACCESS, everyone);
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE);
    const bool ok = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor) == ERROR_SUCCESS;
    FreeSid(everyone);
    RegCloseKey(key);
    return ok;
}

// The texts of the message boxes the program shows now.
std::vector<HWND> MessageBoxesOf(DWORD processId, std::vector<std::wstring>* texts) {
    struct Search {
        DWORD ProcessId;
        std::vector<HWND> Boxes;
        std::vector<std::wstring> Texts;
    } search{processId, {}, {}};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t className[64] = {};
            GetClassNameW(window, className, 64);
            if (owner != s.ProcessId || std::wstring(className) != L"#32770" ||
                !IsWindowVisible(window) || GetDlgItem(window, IDC_STATUS) != nullptr)
                return TRUE;
            s.Boxes.push_back(window);
            EnumChildWindows(
                window,
                [](HWND child, LPARAM p) -> BOOL {
                    wchar_t childClass[64] = {};
                    GetClassNameW(child, childClass, 64);
                    if (std::wstring(childClass) == L"Static") {
                        const std::wstring text = TextOf(child);
                        if (!text.empty())
                            reinterpret_cast<Search*>(p)->Texts.push_back(text);
                    }
                    return TRUE;
                },
                parameter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (texts != nullptr)
        *texts = search.Texts;
    return search.Boxes;
}

TEST_F(FaultWinTest, KeyRefusingWritesKeepsValuesAndSaysErrorOnClose) {
    const std::wstring exe = Install(L"");
    ASSERT_TRUE(Registry::SetInt(L"Preset0.XMin", 321));
    ASSERT_TRUE(Registry::SetInt(L"WINDOW.POS.X", 40));
    ASSERT_TRUE(Registry::SetInt(L"WINDOW.POS.Y", 30));
    ASSERT_TRUE(DenyWrites(true));
    struct Restore {
        ~Restore() { DenyWrites(false); }
    } restore;
    HKEY probe = nullptr;
    const LSTATUS opened = RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_SET_VALUE, &probe);
    if (opened == ERROR_SUCCESS) {
        RegCloseKey(probe);
        GTEST_SKIP() << "this Wine does not enforce a registry key's security";
    }
    ASSERT_EQ(opened, ERROR_ACCESS_DENIED);

    AppRun run(exe, L"", Folder.Path);
    ASSERT_TRUE(run.Started);
    HWND dialog = run.WaitForDialog(30000);
    ASSERT_NE(dialog, nullptr) << "reads still work, so the dialog shows without a box";
    EXPECT_TRUE(MessageBoxesOf(run.ProcessId, nullptr).empty());
    EXPECT_EQ(ControlText(dialog, IDC_XMIN), L"321");

    // The close cannot store the position: one "error" box per value, then the end.
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    int boxes = 0;
    for (int i = 0; i < 200 && run.Running(); ++i) {
        std::vector<std::wstring> texts;
        const std::vector<HWND> shown = MessageBoxesOf(run.ProcessId, &texts);
        if (!shown.empty()) {
            EXPECT_EQ(texts, std::vector<std::wstring>{L"error"});
            ++boxes;
            PostMessageW(shown.front(), WM_COMMAND, IDOK, 0);
            WaitUntil([&] { return !IsWindow(shown.front()); }, 5000);
        }
        Sleep(50);
    }
    EXPECT_EQ(run.WaitForExit(20000), 0);
    EXPECT_EQ(boxes, 2);
    DenyWrites(false);
    const std::optional<Registry::Value> x = Registry::Get(L"WINDOW.POS.X");
    ASSERT_TRUE(x);
    EXPECT_EQ(x->Bytes, (std::vector<BYTE>{40, 0, 0, 0}));
    const std::optional<Registry::Value> xMin = Registry::Get(L"Preset0.XMin");
    ASSERT_TRUE(xMin);
    EXPECT_EQ(xMin->Bytes, (std::vector<BYTE>{0x41, 0x01, 0, 0}));
}

// --- The close while the capture worker runs -----------------------------------------------

struct CaptureCase {
    const char* Name;
    int Side; // -1 none, 0 white, 1 black
};

class CloseWhileCapturingTest : public FaultWinTest,
                                public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(CloseWhileCapturingTest, EndsCleanly) {
    const CaptureCase c = GetParam();
    const std::wstring exe = Install(kDoubleDll);
    PlaceBoardAwayFromDialog();
    CallBack(L"5", L"sp"); // positions only: the board is ready, no move is replayed

    AppRun run(exe, L"", Folder.Path);
    HWND dialog = ShowAndChooseSide(run, c.Side);
    ASSERT_NE(dialog, nullptr) << "the dialog never showed, took the position or the side";
    Click(dialog, IDC_MOVE_ANALYSIS);
    EXPECT_TRUE(Checked(dialog, IDC_MOVE_ANALYSIS));
    // Time for the worker to take the option and capture a good many times.
    Sleep(1500);
    EXPECT_TRUE(AnswerTime(dialog).has_value());
    EXPECT_TRUE(Checked(dialog, IDC_MOVE_ANALYSIS));

    DWORD gone = 0;
    DWORD ended = 0;
    EXPECT_EQ(Close(run, dialog, &gone, &ended), 0);
    std::printf("[ figure ] capture %s: dialog gone after %lu ms, process ended after %lu ms\n",
                c.Name, gone, ended);
    // The position is stored on the way out.
    EXPECT_TRUE(Registry::Get(L"WINDOW.POS.X").has_value());
}

INSTANTIATE_TEST_SUITE_P(MoveAnalysisOn, CloseWhileCapturingTest,
                         ::testing::Values(CaptureCase{"NoSide", -1},
                                           CaptureCase{"PlayingWhite", 0},
                                           CaptureCase{"PlayingBlack", 1}),
                         [](const auto& p) { return std::string(p.param.Name); });

// --- The low-level mouse hook while callbacks fire -----------------------------------------

// How long the program's hook holds up mouse input: 1,000 one-pixel moves sent and timed
// one by one. The figures go to the output; what is asserted is that every move went
// through and that the program lived on.
struct HookCase {
    const char* Name;
    bool Program;
    const wchar_t* Callbacks; // null: a passive library
    int Side;
};

std::vector<double> TimeMouseMoves(int count, int* inserted) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    *inserted = 0;
    for (int i = 0; i < count; ++i) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = (i % 2 == 0) ? 1 : -1;
        input.mi.dwFlags = MOUSEEVENTF_MOVE;
        LARGE_INTEGER before, after;
        QueryPerformanceCounter(&before);
        *inserted += static_cast<int>(SendInput(1, &input, sizeof input));
        QueryPerformanceCounter(&after);
        times.push_back(1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
                        static_cast<double>(frequency.QuadPart));
    }
    return times;
}

TEST_F(FaultWinTest, MouseMovesPassTheHookWhileCallbacksFire) {
    const HookCase cases[] = {
        {"NoProgram", false, nullptr, -1},
        {"ProgramIdle", true, nullptr, -1},
        {"CallbacksNoSide", true, L"1", -1},
        {"CallbacksPlayingWhite", true, L"1", 0},
    };
    const std::wstring exe = Install(kDoubleDll);
    PlaceBoardAwayFromDialog();
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearEnvironment();
        SetEnvironmentVariableW(kLogVariable, Log.c_str());
        if (c.Callbacks != nullptr)
            CallBack(c.Callbacks);
        std::optional<AppRun> run;
        HWND dialog = nullptr;
        if (c.Program) {
            run.emplace(exe, L"", Folder.Path);
            ASSERT_TRUE(run->Started);
            dialog = run->WaitForDialog(30000);
            ASSERT_NE(dialog, nullptr);
            if (c.Callbacks != nullptr) {
                ASSERT_TRUE(WaitForStatus(dialog, kChooseColour));
            }
            if (c.Side == 0) {
                Click(dialog, IDC_PLAY_WHITE);
                ASSERT_TRUE(WaitForSideStatus(dialog, 0));
            }
        }
        int inserted = 0;
        const std::vector<double> times = TimeMouseMoves(1000, &inserted);
        EXPECT_EQ(inserted, 1000);
        std::printf("[ figure ] mouse move through the hook, %s: p50 %.3f ms, p99 %.3f ms, "
                    "max %.3f ms\n",
                    c.Name, Percentile(times, 0.5), Percentile(times, 0.99),
                    Percentile(times, 1.0));
        if (c.Program) {
            EXPECT_TRUE(AnswerTime(dialog).has_value());
            DWORD gone = 0;
            DWORD ended = 0;
            EXPECT_EQ(Close(*run, dialog, &gone, &ended), 0);
            std::printf(
                "[ figure ] hook %s: dialog gone after %lu ms, process ended after %lu ms\n",
                c.Name, gone, ended);
        }
    }
}

// --- A play call that blocks -------------------------------------------------------------

// A screen board of the test's own, drawn as a site draws one after black's 1... e5: plain
// squares, e7 and e5 tinted, a black piece on e5. Its own thread serves it.
class DrawnBoard {
  public:
    static constexpr int Left = 1200;
    static constexpr int Top = 500;
    static constexpr int Square = 50;
    static constexpr COLORREF Light = RGB(240, 217, 181);
    static constexpr COLORREF Dark = RGB(181, 136, 99);

    DrawnBoard() {
        Ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        Thread = CreateThread(nullptr, 0, &DrawnBoard::Serve, this, 0, nullptr);
        WaitForSingleObject(Ready, 10000);
    }
    ~DrawnBoard() {
        if (Window != nullptr)
            PostMessageW(Window, WM_CLOSE, 0, 0);
        WaitForSingleObject(Thread, 10000);
        CloseHandle(Thread);
        CloseHandle(Ready);
    }
    DrawnBoard(const DrawnBoard&) = delete;
    DrawnBoard& operator=(const DrawnBoard&) = delete;
    bool Shown() const { return Window != nullptr; }
    // The user drags the board's window elsewhere.
    void MoveTo(int x, int y) {
        SetWindowPos(Window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Another window comes up over the board's left half.
    void Cover() { SendMessageW(Window, kCover, 0, 0); }
    // The board's window goes away.
    void Close() {
        PostMessageW(Window, WM_CLOSE, 0, 0);
        WaitForSingleObject(Thread, 10000);
    }

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            for (int row = 0; row < 8; ++row) {
                for (int column = 0; column < 8; ++column) {
                    const bool tinted = column == 4 && (row == 1 || row == 3);
                    HBRUSH brush = CreateSolidBrush(
                        tinted ? RGB(205, 210, 106) : ((row + column) % 2 == 0 ? Light : Dark));
                    RECT r{column * Square, row * Square, (column + 1) * Square,
                           (row + 1) * Square};
                    FillRect(dc, &r, brush);
                    DeleteObject(brush);
                }
            }
            SelectObject(dc, GetStockObject(BLACK_BRUSH));
            Ellipse(dc, 4 * Square + 12, 3 * Square + 12, 5 * Square - 12, 4 * Square - 12);
            EndPaint(window, &paint);
            return 0;
        }
        if (message == kCover) {
            RECT r{};
            GetWindowRect(window, &r);
            CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"QuorvelFaultTestCover", L"",
                            WS_POPUP | WS_VISIBLE, r.left, r.top, 4 * Square, 8 * Square, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
            return 0;
        }
        if (message == WM_DESTROY) {
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcW(window, message, w, l);
    }
    static constexpr UINT kCover = WM_APP + 1;
    static DWORD WINAPI Serve(void* self) {
        auto& board = *static_cast<DrawnBoard*>(self);
        WNDCLASSW c{};
        c.lpfnWndProc = &DrawnBoard::Procedure;
        c.hInstance = GetModuleHandleW(nullptr);
        c.lpszClassName = L"QuorvelFaultTestBoard";
        RegisterClassW(&c);
        WNDCLASSW cover{};
        cover.lpfnWndProc = DefWindowProcW;
        cover.hInstance = c.hInstance;
        cover.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        cover.lpszClassName = L"QuorvelFaultTestCover";
        RegisterClassW(&cover);
        board.Window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, c.lpszClassName, L"",
                                       WS_POPUP | WS_VISIBLE, Left, Top, 8 * Square, 8 * Square,
                                       nullptr, nullptr, c.hInstance, nullptr);
        UpdateWindow(board.Window);
        SetEvent(board.Ready);
        MSG m;
        while (board.Window != nullptr && GetMessageW(&m, nullptr, 0, 0) > 0) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        return 0;
    }

    HANDLE Ready = nullptr;
    HANDLE Thread = nullptr;
    HWND Window = nullptr;
};

// The program watching the test's drawn board: preset 0 on it, the e-board after 1. e4
// (black's pawn still on e7) reported every 20 ms, the program playing white with "Move
// Analysis" on. The board outlives the program's run.
class DrawnBoardTest : public FaultWinTest {
  protected:
    void TearDown() override {
        Run.reset(); // before the settings and the environment are put away
        FaultWinTest::TearDown();
    }
    // `playDelay`: how long the library's play calls take, in ms (none by default).
    void Start(const wchar_t* playDelay = nullptr) {
        ASSERT_TRUE(Board.Shown());
        const std::wstring exe = Install(kDoubleDll);
        ASSERT_TRUE(Registry::SetInt(L"Preset0.XMin", DrawnBoard::Left));
        ASSERT_TRUE(Registry::SetInt(L"Preset0.XMax", DrawnBoard::Left + 8 * DrawnBoard::Square));
        ASSERT_TRUE(Registry::SetInt(L"Preset0.YMin", DrawnBoard::Top));
        ASSERT_TRUE(Registry::SetInt(L"Preset0.YMax", DrawnBoard::Top + 8 * DrawnBoard::Square));
        ASSERT_TRUE(
            Registry::SetInt(L"Preset0.Color1", static_cast<std::int32_t>(DrawnBoard::Light)));
        ASSERT_TRUE(
            Registry::SetInt(L"Preset0.Color2", static_cast<std::int32_t>(DrawnBoard::Dark)));
        CallBack(L"20", L"sp");
        SetEnvironmentVariableW(kPositionVariable,
                                L"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
        if (playDelay != nullptr)
            SetEnvironmentVariableW(kPlayDelayVariable, playDelay);
        Run.emplace(exe, L"", Folder.Path);
        Dialog = ShowAndChooseSide(*Run, 0);
        ASSERT_NE(Dialog, nullptr);
        Click(Dialog, IDC_MOVE_ANALYSIS);
    }
    // The drawn move, black's e5, has reached the library.
    bool HandOverBegun() {
        return WaitUntil([&] { return CountLines(ReadLines(Log), "PlayBlackMove e5") > 0; }, 20000);
    }

    DrawnBoard Board;
    std::optional<AppRun> Run;
    HWND Dialog = nullptr;
};

// Closed while a hand-over is under way: a short play call is given the moment it needs and
// ends with its UseSAN 0; a play call that blocks (a board unplugged) is not waited for.
// Either way the program ends with exit code 0.
struct CloseCase {
    const char* Name;
    const wchar_t* PlayDelay; // ms the library sits in its play call
    const char* Figure;
    bool CallEnds; // the play call returns before the program ends
};

class DrawnBoardCloseTest : public DrawnBoardTest,
                            public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DrawnBoardCloseTest, CloseDuringAPlayCall) {
    const CloseCase& c = GetParam();
    UnmanagedWindows unmanaged;
    ASSERT_NO_FATAL_FAILURE(Start(c.PlayDelay));
    ASSERT_TRUE(HandOverBegun());
    DWORD ended = 0;
    EXPECT_EQ(Close(*Run, Dialog, nullptr, &ended), 0);
    std::printf("[ figure ] close during a %s play call: the process ended after %lu ms\n",
                c.Figure, ended);
    const std::vector<std::string> calls = CallLines(ReadLines(Log));
    EXPECT_EQ(CountLines(calls, "PlayBlackMove e5"), 1u);
    if (c.CallEnds) {
        const auto play = std::find(calls.begin(), calls.end(), "PlayBlackMove e5");
        ASSERT_NE(play, calls.end());
        ASSERT_LT(play + 2, calls.end());
        EXPECT_EQ(*(play + 1), "PlayBlackMove returns");
        EXPECT_EQ(*(play + 2), "UseSAN 0");
    } else {
        EXPECT_EQ(CountLines(calls, "PlayBlackMove returns"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PlayCalls, DrawnBoardCloseTest,
    ::testing::Values(CloseCase{"CloseWhileAShortHandOverWaitsEndsAfterIt", L"800", "0.8 s", true},
                      CloseCase{"CloseWhileAPlayCallBlocksEndsWithoutIt", L"60000", "60 s", false}),
    [](const auto& p) { return std::string(p.param.Name); });

// The library's calls run on a thread of their own, so a library that takes 5 s over a move
// holds neither the dialog nor the mouse: the dialog answers throughout and says why nothing
// crosses meanwhile; the move is handed over once, between its two UseSAN calls, on the
// thread that loaded and started the library, which is not the dialog's.
TEST_F(DrawnBoardTest, PlayCallBlockingFiveSecondsHoldsNeitherTheDialogNorTheMouse) {
    SetEnvironmentVariableW(kLogThreadsVariable, L"1");
    ASSERT_NO_FATAL_FAILURE(Start(L"5000"));
    const auto playBegun = [&] {
        for (const std::string& line : CallLines(ReadLines(Log)))
            if (WithoutThread(line).first == "PlayBlackMove e5")
                return true;
        return false;
    };
    ASSERT_TRUE(WaitUntil(playBegun, 20000)) << "no move was handed over; the box shows "
                                             << std::string(ControlText(Dialog, 1018).size(), '?');
    const ULONGLONG began = GetTickCount64();
    int inserted = 0;
    const std::vector<double> mouse = TimeMouseMoves(1, &inserted);
    EXPECT_EQ(inserted, 1);

    // Probed every 100 ms while the call blocks.
    std::vector<double> answers;
    bool waitingSaid = false;
    while (GetTickCount64() - began < 4500) {
        const std::optional<double> answer = AnswerTime(Dialog);
        ASSERT_TRUE(answer) << "the dialog did not answer within 1 s, " << GetTickCount64() - began
                            << " ms into the call";
        answers.push_back(*answer);
        waitingSaid = waitingSaid ||
                      ControlText(Dialog, IDC_STATUS) == L"Waiting for the e-board library ...";
        Sleep(100);
    }
    std::printf("[ figure ] blocking play call: a mouse move took %.1f ms; %zu probes of the "
                "dialog answered in p50 %.2f ms, max %.2f ms\n",
                mouse.front(), answers.size(), Percentile(answers, 0.5), Percentile(answers, 1.0));
    EXPECT_TRUE(waitingSaid);
    EXPECT_EQ(ControlText(Dialog, 1018), L"B:e7e5");

    // Afterwards the status line is the side's again, and the program ends as usual.
    EXPECT_TRUE(WaitForStatus(Dialog, L"You are playing WHITE."));
    const DWORD dialogThread = GetWindowThreadProcessId(Dialog, nullptr);
    EXPECT_EQ(Close(*Run, Dialog), 0);
    std::set<DWORD> threads;
    const std::vector<std::string> calls = CallsAndThreads(ReadLines(Log), threads);
    EXPECT_EQ(CountLines(calls, "PlayBlackMove e5"), 1u);
    EXPECT_EQ(CountLines(calls, "PlayBlackMove returns"), 1u);
    const auto play = std::find(calls.begin(), calls.end(), "PlayBlackMove e5");
    ASSERT_NE(play, calls.end());
    ASSERT_NE(play, calls.begin());
    EXPECT_EQ(*(play - 1), "UseSAN 1");
    ASSERT_LT(play + 2, calls.end());
    EXPECT_EQ(*(play + 2), "UseSAN 0");
    // Loaded, started and called on one thread, and the dialog's thread is another.
    EXPECT_EQ(threads.size(), 1u);
    const std::vector<std::string> lines = ReadLines(Log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(threads.count(WithoutThread(lines.front()).second), 1u) << lines.front();
    EXPECT_EQ(threads.count(dialogThread), 0u);
    EXPECT_EQ(CountLines(calls, "RegisterStableBoardFunc"), 1u);
}

// The board the program watches is moved, covered, then closed while "Move Analysis" is on:
// the one move the board really showed is handed over once, and nothing that the screen
// shows afterwards (squares half a board away, a blank window, the desktop) is taken for a
// move.
TEST_F(DrawnBoardTest, BoardMovedCoveredOrClosedDuringAnalysisHandsOverNothingMore) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto handedOver = [&] {
        std::size_t count = 0;
        for (const std::string& line : CallLines(ReadLines(Log)))
            if (line.rfind("PlayBlackMove ", 0) == 0 || line.rfind("PlayWhiteMove ", 0) == 0)
                ++count;
        return count;
    };
    ASSERT_TRUE(WaitUntil([&] { return handedOver() > 0; }, 20000)) << "e5 was never handed over";

    const std::pair<const char*, std::function<void()>> steps[] = {
        {"moved half a square", [&] { Board.MoveTo(DrawnBoard::Left + 25, DrawnBoard::Top + 25); }},
        {"moved by a board", [&] { Board.MoveTo(DrawnBoard::Left - 400, DrawnBoard::Top); }},
        {"back and covered",
         [&] {
             Board.MoveTo(DrawnBoard::Left, DrawnBoard::Top);
             Board.Cover();
         }},
        {"closed", [&] { Board.Close(); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.first);
        step.second();
        Sleep(1500); // some 50 passes of the worker over what the screen now shows
        EXPECT_TRUE(AnswerTime(Dialog).has_value());
        EXPECT_EQ(handedOver(), 1u);
    }
    EXPECT_EQ(Close(*Run, Dialog), 0);
    const std::vector<std::string> calls = CallLines(ReadLines(Log));
    EXPECT_EQ(CountLines(calls, "PlayBlackMove e5"), 1u);
}

// --- What Quorvel sees ------------------------------------------------------------------

// Whether the screen shows `colour` (0x00BBGGRR) at (x, y).
bool ScreenShows(int x, int y, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    const COLORREF seen = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return seen == colour;
}

std::vector<HWND> WindowsTitled(DWORD processId, const std::wstring& title) {
    struct Search {
        DWORD Process;
        std::wstring Title;
        std::vector<HWND> Found;
    } search{processId, title, {}};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t text[64] = {};
            GetWindowTextW(window, text, 64);
            if (owner == s.Process && s.Title == text)
                s.Found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// The real program on the test's drawn board (black's 1... e5 lit): the system menu item
// opens the window, owned by the dialog and once only; its picture shows the board's squares
// with e7 and e5 framed as lit and the others marked plain; "Save image" writes a PNG into
// %LOCALAPPDATA%\Quorvel that decodes; Escape closes the window while the dialog runs on.
TEST_F(DrawnBoardTest, WhatQuorvelSeesShowsTheBoardAndSavesAPngThatDecodes) {
    UnmanagedWindows unmanaged;
    ASSERT_NO_FATAL_FAILURE(Start());
    const DWORD process = Run->ProcessId;
    PostMessageW(Dialog, WM_SYSCOMMAND, IDM_DIAGNOSTIC, 0);
    HWND sees = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::vector<HWND> found = WindowsTitled(process, L"What Quorvel sees");
            sees = found.empty() ? nullptr : found.front();
            return sees != nullptr && IsWindowVisible(sees);
        },
        10000));
    EXPECT_EQ(GetWindow(sees, GW_OWNER), Dialog);
    PostMessageW(Dialog, WM_SYSCOMMAND, IDM_DIAGNOSTIC, 0);
    EXPECT_TRUE(AnswerTime(Dialog).has_value()); // the second choice has been handled
    EXPECT_EQ(WindowsTitled(process, L"What Quorvel sees").size(), 1u);

    // The picture: the board scaled to a square from the control's top-left corner (the
    // control takes the picture's size once it shows one).
    HWND picture = GetDlgItem(sees, IDC_DIAG_PICTURE);
    ASSERT_NE(picture, nullptr);
    int side = 0;
    POINT origin{0, 0};
    const auto cell = [&](int column, int row, int dx, int dy) {
        return POINT{origin.x + column * side / 8 + dx, origin.y + row * side / 8 + dy};
    };
    const COLORREF lit = RGB(255, 0, 0);
    const COLORREF plain = RGB(0, 192, 0);
    const auto showsBoard = [&] {
        RECT client{};
        GetClientRect(picture, &client);
        if (client.right < 64 || client.right != client.bottom)
            return false;
        side = client.right;
        origin = POINT{0, 0};
        ClientToScreen(picture, &origin);
        const POINT e7 = cell(4, 1, 2, side / 16);
        const POINT e5 = cell(4, 3, 2, side / 16);
        const POINT a8 = cell(0, 0, 6, 6);
        return ScreenShows(e7.x, e7.y, lit) && ScreenShows(e5.x, e5.y, lit) &&
               ScreenShows(a8.x, a8.y, DrawnBoard::Light);
    };
    ASSERT_TRUE(WaitUntil(showsBoard, 10000)) << "the picture never showed the drawn board";
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            SCOPED_TRACE(testing::Message() << "square " << column << "," << row);
            const bool tinted = column == 4 && (row == 1 || row == 3);
            const POINT frame = cell(column, row, 2, side / 16);
            const POINT middle = cell(column, row, side / 16, side / 16);
            if (tinted) {
                EXPECT_TRUE(ScreenShows(frame.x, frame.y, lit));
            } else {
                EXPECT_FALSE(ScreenShows(frame.x, frame.y, lit));
                EXPECT_TRUE(ScreenShows(middle.x, middle.y, plain));
            }
        }
    }
    const std::wstring figures = ControlText(sees, IDC_DIAG_FIGURES);
    EXPECT_NE(figures.find(L"Lit squares: e7 e5"), std::wstring::npos) << Narrow(
        std::u16string(reinterpret_cast<const char16_t*>(figures.c_str()), figures.size()));

    // "Save image": the status says where; the file decodes to the saved picture's size.
    Click(sees, IDC_DIAG_SAVE);
    std::wstring path;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::wstring status = ControlText(sees, IDC_DIAG_STATUS);
            if (status.rfind(L"Saved: ", 0) != 0)
                return false;
            path = status.substr(7);
            return true;
        },
        10000))
        << "status: "
        << std::string(ControlText(sees, IDC_DIAG_STATUS).begin(),
                       ControlText(sees, IDC_DIAG_STATUS).end());
    wchar_t local[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH), 0u);
    const std::wstring folder = std::wstring(local) + L"\\Quorvel\\";
    EXPECT_EQ(_wcsnicmp(path.c_str(), folder.c_str(), folder.size()), 0);
    const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
    EXPECT_EQ(name.rfind(L"quorvel-sees-", 0), 0u);
    EXPECT_EQ(name.size(), std::wstring(L"quorvel-sees-20270102-090507.png").size());
#ifdef QUORVEL_HAVE_PROBE
    ImageBuffer decoded;
    std::string error;
    EXPECT_TRUE(probe::LoadPngImage(std::string(path.begin(), path.end()), decoded, error))
        << error;
    // The board at its captured 400 px, the figures below it.
    EXPECT_GE(decoded.Width(), 400);
    EXPECT_GT(decoded.Height(), 400);
    EXPECT_EQ(ImagePixelReader(decoded.View()).ReadPixel(4 * 50 + 2, 1 * 50 + 25), lit);
#endif
    EXPECT_TRUE(DeleteFileW(path.c_str()));
    RemoveDirectoryW(folder.c_str());

    // Escape in the window closes it, though the dialog's own loop runs it.
    PostMessageW(GetDlgItem(sees, IDC_DIAG_SAVE), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(sees); }, 10000)) << "Escape left it open";
    EXPECT_TRUE(AnswerTime(Dialog).has_value());
    EXPECT_EQ(Close(*Run, Dialog), 0);
}

} // namespace
} // namespace quorvel::test

#endif

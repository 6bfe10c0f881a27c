// The real SendInput sink, observed by a low-level mouse hook and by a window under the
// board: events arrive in order, at the computed pixels.
#include "board/BoardWatch.h"
#include "board/SquareInput.h"
#include "platform/Platform.h"
#include "platform/win32/Win32InputSink.h"
#include "state/SharedState.h"

#include "WinTestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace quorvel {
namespace {

struct Seen {
    UINT Message;
    POINT Pt;
};

std::vector<Seen> HookSeen;
std::vector<Seen> WindowSeen;

LRESULT CALLBACK RecordingHook(int code, WPARAM wParam, LPARAM lParam) noexcept {
    if (code >= 0) {
        const auto* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        HookSeen.push_back({static_cast<UINT>(wParam), info->pt});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK BoardWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) {
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(hwnd, &pt);
        WindowSeen.push_back({msg, pt});
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

using test::Pump;

class InputSinkWin : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSharedState();
        ResetBoardWatch();
        HookSeen.clear();
        WindowSeen.clear();
        WNDCLASSW wc = {};
        wc.lpfnWndProc = BoardWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"QuorvelTestBoard";
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        RegisterClassW(&wc);
        Board = CreateWindowExW(WS_EX_TOPMOST, L"QuorvelTestBoard", L"board", WS_POPUP | WS_VISIBLE,
                                100, 100, 800, 800, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(Board, nullptr);
        Pump(200);
        SharedState.ScreenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
        SharedState.ScreenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
        SharedState.ScreenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
        SharedState.ScreenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
        SharedState.XMin = 100;
        SharedState.YMin = 100;
        SharedState.XMax = 900;
        SharedState.YMax = 900;
        Hook = SetWindowsHookExW(WH_MOUSE_LL, RecordingHook, nullptr, 0);
        ASSERT_NE(Hook, nullptr);
        PlatformSeams seams;
        seams.Input = &Sink;
        InstallPlatform(seams);
    }
    void TearDown() override {
        UninstallPlatform();
        if (Hook)
            UnhookWindowsHookEx(Hook);
        if (Board)
            DestroyWindow(Board);
        ResetSharedState();
        ResetBoardWatch();
    }
    // Runs the actions on a thread of their own, as the e-board library does, while this
    // thread serves the hook and the window.
    template <class F> void RunActions(F actions) {
        std::atomic<bool> done{false};
        std::thread t([&] {
            actions();
            done = true;
        });
        while (!done)
            Pump(20);
        t.join();
        Pump(300);
    }
    static void ExpectAt(const Seen& s, UINT msg, LONG x, LONG y) {
        EXPECT_EQ(s.Message, msg);
        EXPECT_EQ(s.Pt.x, x);
        EXPECT_EQ(s.Pt.y, y);
    }

    HWND Board = nullptr;
    HHOOK Hook = nullptr;
    Win32InputSink Sink;
};

// A move's input as the hook and the board's window see it, on an 800-pixel board at
// (100, 100) (squares of 100 px): each point a square's centre or the park at the corner.
struct SeenAt {
    UINT Message;
    LONG X, Y;
};

struct ActionCase {
    const char* Name;
    void (*Actions)();
    std::vector<SeenAt> Hook;
    std::vector<SeenAt> Window;
};

class InputSinkActionWin : public InputSinkWin, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(InputSinkActionWin, ArrivesInOrderAtTheSquareCentres) {
    const ActionCase& c = GetParam();
    RunActions(c.Actions);
    ASSERT_EQ(HookSeen.size(), c.Hook.size());
    for (std::size_t i = 0; i < c.Hook.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "hook event " << i);
        ExpectAt(HookSeen[i], c.Hook[i].Message, c.Hook[i].X, c.Hook[i].Y);
    }
    ASSERT_EQ(WindowSeen.size(), c.Window.size());
    for (std::size_t i = 0; i < c.Window.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "window event " << i);
        ExpectAt(WindowSeen[i], c.Window[i].Message, c.Window[i].X, c.Window[i].Y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, InputSinkActionWin,
    ::testing::Values(
        // e2: centre (550, 750).
        ActionCase{"ClickArrivesInOrderAtTheSquareCentre",
                   [] { SendSquareAction(2, 5, Click); },
                   {{WM_MOUSEMOVE, 550, 750},
                    {WM_LBUTTONDOWN, 550, 750},
                    {WM_LBUTTONUP, 550, 750},
                    {WM_MOUSEMOVE, 100, 100}},
                   {{WM_LBUTTONDOWN, 550, 750}, {WM_LBUTTONUP, 550, 750}}},
        // g1 to f3: (750, 850) then (650, 650), the button held through the park.
        ActionCase{"DragHoldsTheButtonFromSourceToDestination",
                   [] {
                       SendSquareAction(1, 7, PressOnly);
                       SendSquareAction(3, 6, ReleaseOnly);
                   },
                   {{WM_MOUSEMOVE, 750, 850},
                    {WM_LBUTTONDOWN, 750, 850},
                    {WM_MOUSEMOVE, 100, 100},
                    {WM_MOUSEMOVE, 650, 650},
                    {WM_LBUTTONUP, 650, 650},
                    {WM_MOUSEMOVE, 100, 100}},
                   {{WM_LBUTTONDOWN, 750, 850}, {WM_LBUTTONUP, 650, 650}}}),
    [](const ::testing::TestParamInfo<ActionCase>& p) { return std::string(p.param.Name); });

TEST_F(InputSinkWin, EveryPixelOfARowIsReachable) {
    // The far right of the desktop is where a truncated scale factor drifts most.
    const int left = SharedState.ScreenLeft;
    const int top = SharedState.ScreenTop;
    const int width = SharedState.ScreenWidth;
    const int height = SharedState.ScreenHeight;
    const int right = left + width - 1;
    RunActions([&] {
        Sink.MoveAbsolute(NormaliseCoordinate(right, left, width),
                          NormaliseCoordinate(top + 5, top, height));
    });
    ASSERT_EQ(HookSeen.size(), 1u);
    ExpectAt(HookSeen[0], WM_MOUSEMOVE, right, top + 5);
}

TEST_F(InputSinkWin, PointerLandsOnTheIntendedPixelAcrossTheVirtualScreen) {
    // Every 7th column and row, and the last ones, over the whole virtual screen: the
    // normalisation and the system's way back agree on every one of them.
    const int left = SharedState.ScreenLeft;
    const int top = SharedState.ScreenTop;
    const int width = SharedState.ScreenWidth;
    const int height = SharedState.ScreenHeight;
    std::vector<POINT> wanted;
    for (int x = 0; x < width; x += 7)
        wanted.push_back({left + x, top + (x % height)});
    for (int y = 0; y < height; y += 7)
        wanted.push_back({left + width - 1 - (y % width), top + y});
    for (int i = 1; i <= 8; ++i)
        wanted.push_back({left + width - i, top + height - i});
    RunActions([&] {
        for (const POINT& p : wanted)
            Sink.MoveAbsolute(NormaliseCoordinate(p.x, left, width),
                              NormaliseCoordinate(p.y, top, height));
    });
    // A move to where the pointer already is may be folded away by the system; the
    // points differ from one to the next, so each one is seen.
    ASSERT_EQ(HookSeen.size(), wanted.size());
    int off = 0;
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (HookSeen[i].Pt.x != wanted[i].x || HookSeen[i].Pt.y != wanted[i].y) {
            ++off;
            ADD_FAILURE() << "wanted " << wanted[i].x << "," << wanted[i].y << " got "
                          << HookSeen[i].Pt.x << "," << HookSeen[i].Pt.y;
        }
        if (off > 10)
            break;
    }
}

TEST_F(InputSinkWin, NoInputForASquareOffTheBoard) {
    // File -1 and rank 0: what a move text with a wrong character gives.
    RunActions([] {
        SendSquareAction(0, 5, Click);
        SendSquareAction(2, -1, Click);
        SendSquareAction(9, 10, PressOnly);
    });
    EXPECT_TRUE(HookSeen.empty());
    EXPECT_TRUE(WindowSeen.empty());
}

} // namespace
} // namespace quorvel

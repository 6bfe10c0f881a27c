// capture-timing: shows a board of each size in a window of its own and times, per pass,
//   dib     the worker's pass: one BitBlt into the DIB-section surface, the recogniser
//           reading the bits from memory;
//   getpixel a pass that reads every sample through GetPixel on a memory DC holding a
//           compatible bitmap (one BitBlt, then a system call per sample);
//   rows    the still-board check: eight one-pixel rows through the square centres.
// Prints "SIZE METHOD median_us p95_us" lines. Timed runs, not tests.
#include "platform/Image.h"
#include "platform/win32/UniqueHandles.h"
#include "platform/win32/Win32ScreenCapture.h"
#include "recognition/BoardAnalysis.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace quorvel;

namespace {

int BoardSize = 800;

LRESULT CALLBACK BoardProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        const int step = BoardSize / 8;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                COLORREF colour = (r + c) % 2 == 0 ? RGB(238, 238, 210) : RGB(118, 150, 86);
                if (c == 4 && (r == 4 || r == 6))
                    colour = RGB(246, 246, 105);
                HBRUSH brush = CreateSolidBrush(colour);
                RECT rc{c * step, r * step, (c + 1) * step, (r + 1) * step};
                FillRect(dc, &rc, brush);
                DeleteObject(brush);
            }
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

class GetPixelReader {
  public:
    explicit GetPixelReader(HDC dc) : Dc(dc) {}
    std::uint32_t ReadPixel(std::int32_t x, std::int32_t y) const {
        return static_cast<std::uint32_t>(GetPixel(Dc, x, y));
    }

  private:
    HDC Dc;
};

void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&m);
}

template <class F> void Time(int size, const char* name, int runs, F&& pass) {
    std::vector<double> us;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        pass();
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    std::printf("%d %s %.0f %.0f\n", size, name, us[us.size() / 2], us[us.size() * 95 / 100]);
    std::fflush(stdout);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? _wtoi(argv[1]) : 50;
    WNDCLASSW wc{};
    wc.lpfnWndProc = BoardProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QuorvelTimingBoard";
    RegisterClassW(&wc);
    Win32ScreenCapture capture;
    const ScreenRect screen = capture.VirtualScreen();
    auto surface = capture.CreateSurface(screen.Width, screen.Height);
    if (!surface) {
        std::fprintf(stderr, "no surface\n");
        return 1;
    }
    for (int size : {400, 800, 1600}) {
        BoardSize = size;
        const int shown = std::min(size, std::min(screen.Width, screen.Height));
        HWND hwnd =
            CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"board", WS_POPUP | WS_VISIBLE, 0, 0,
                            shown, shown, nullptr, nullptr, wc.hInstance, nullptr);
        UpdateWindow(hwnd);
        for (int i = 0; i < 20; ++i) {
            Pump();
            Sleep(10);
        }
        std::u16string result;
        Time(size, "dib", runs, [&] {
            surface->CopyFromScreen(0, 0, size, size);
            ImageView view = surface->Pixels();
            view.Width = std::min(view.Width, size);
            view.Height = std::min(view.Height, size);
            // The capture worker's whole read: the rules, the borders, the lit squares' pieces.
            ScreenSquares lit;
            ReadBoardImage(ImagePixelReader(view), size, size, 0, 0xD2EEEE, 0x569676, result, lit);
        });
        std::printf(
            "# %d dib result %c%c%c%c%c%c\n", size, char(result[0]),
            result.size() > 1 ? char(result[1]) : ' ', result.size() > 2 ? char(result[2]) : ' ',
            result.size() > 3 ? char(result[3]) : ' ', result.size() > 4 ? char(result[4]) : ' ',
            result.size() > 5 ? char(result[5]) : ' ');
        {
            unique_hdc_window screenDc = GetWindowDc(nullptr);
            unique_hdc memory(CreateCompatibleDC(screenDc.get()));
            unique_hbitmap bitmap(
                CreateCompatibleBitmap(screenDc.get(), screen.Width, screen.Height));
            unique_select_object selected(memory.get(), bitmap.get());
            Time(size, "getpixel", std::max(3, runs / 10), [&] {
                BitBlt(memory.get(), 0, 0, size, size, screenDc.get(), 0, 0, SRCCOPY);
                AnalyzeBoardImage(GetPixelReader(memory.get()), size, size, result, 0, 0xD2EEEE,
                                  0x569676);
            });
        }
        Time(size, "rows", runs, [&] {
            const int step = size / 8;
            for (int r = 0; r < 8; ++r)
                surface->CopyFromScreen(0, step / 2 + r * step, size, 1);
        });
        DestroyWindow(hwnd);
        Pump();
    }
    return 0;
}

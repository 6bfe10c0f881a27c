// The virtual e-board: a window on a thread of the library's own on which the user moves
// pieces of either colour by clicking a square and then the destination (a right click
// turns the board). Moves go to the library thread, which calls the program's callbacks;
// the window also shows the opponent's move handed in by the program and the last clock
// message. Environment: QUORVEL_EBOARD_WINDOW="x,y" places the window.
#include "Substitute.h"
#include "GdiPaint.h"
#include "ToolClock.h"

#include <windows.h>

#include <atomic>
#include <string>

using namespace quorvel_tools;

namespace {

constexpr int kSquare = 44;
constexpr int kMargin = 10;
constexpr int kBoard = 8 * kSquare;
// The board ends at 10 + 352 = 362, and 8 pixels of gap put the text at 370.
constexpr int kTextTop = kMargin + kBoard + 8;
constexpr int kClientWidth = kBoard + 2 * kMargin;
// Room for the four 20-pixel lines that Paint draws: 370 + 80 + 10 = 460. A fifth line needs this
// and Paint's loop changed together.
constexpr int kClientHeight = kTextTop + 4 * 20 + kMargin;
// Posted by other threads so that showing and repainting happen on the window's own thread; the
// WM_APP range does not collide with system messages.
constexpr UINT kMsgShow = WM_APP + 1;
constexpr UINT kMsgRefresh = WM_APP + 2;

// Null until WindowThread has created the window; other threads take non-null as permission to
// post to it.
std::atomic<HWND> Window{nullptr};
// The gate that lets one caller create the thread; it goes back to 0 if the thread or the window
// cannot be created, so a later show can try again.
std::atomic<long> ThreadStarted{0};
std::atomic<bool> InitiallyShown{false};
// Touched on the window's thread only.
int Selected = -1;
// False puts rank 8 at the top and the a-file on the left; true reverses both directions.
bool Turned = false;

// Turns a client point into a square index, or -1 off the board. Point (200, 290) gives column 4
// and row 6, which is e2, or d7 when the board is turned.
int SquareAt(int x, int y) {
    const int col = (x - kMargin) / kSquare;
    const int row = (y - kMargin) / kSquare;
    // The margin needs its own test because integer division rounds towards zero: x = 5 would
    // otherwise give column 0.
    if (x < kMargin || y < kMargin || col > 7 || row > 7)
        return -1;
    const int file = Turned ? 7 - col : col;
    const int rank = Turned ? row + 1 : 8 - row;
    return SquareIndex(file, rank);
}

// The inverse of SquareAt, and the two must change together. For e2 unturned it gives left 186,
// top 274, right 230, bottom 318; neighbours share an edge value, so the fills leave no gap.
RECT SquareRect(int index) {
    const int file = SquareFile(index);
    const int rank = SquareRank(index);
    const int col = Turned ? 7 - file : file;
    const int row = Turned ? rank - 1 : 8 - rank;
    return RECT{kMargin + col * kSquare, kMargin + row * kSquare, kMargin + (col + 1) * kSquare,
                kMargin + (row + 1) * kSquare};
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // One snapshot for the whole picture keeps board and texts consistent, and the library's lock
    // is not held while drawing.
    const BoardView view = SnapshotView();
    unique_hgdiobj light(CreateSolidBrush(RGB(232, 220, 196)));
    unique_hgdiobj dark(CreateSolidBrush(RGB(150, 120, 90)));
    unique_hgdiobj pick(CreateSolidBrush(RGB(120, 180, 240)));
    unique_hgdiobj whiteFill(CreateSolidBrush(RGB(250, 250, 250)));
    unique_hgdiobj blackFill(CreateSolidBrush(RGB(30, 30, 30)));
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < 64; ++i) {
        const RECT r = SquareRect(i);
        const bool isLight = (SquareFile(i) + SquareRank(i)) % 2 == 1;
        // The selection colour takes precedence over the square's own.
        FillRect(dc, &r,
                 static_cast<HBRUSH>(i == Selected ? pick.get()
                                     : isLight     ? light.get()
                                                   : dark.get()));
        const char p = view.Position.At(i);
        if (p == ' ')
            continue;
        DrawPieceDisc(dc, r, p, 7, whiteFill.get(), blackFill.get(), false);
    }
    SetTextColor(dc, RGB(0, 0, 0));
    const std::wstring lines[4] = {
        L"Sent: " + Wide(view.LastSent),
        L"Opponent move to repeat: " + Wide(view.OpponentMove),
        L"Clock: " + Wide(view.ClockMessage),
        L"Click a piece, then its square. Right click: turn.",
    };
    for (int i = 0; i < 4; ++i) {
        RECT tr{kMargin, kTextTop + i * 20, kClientWidth - kMargin, kTextTop + i * 20 + 20};
        DrawTextW(dc, lines[i].c_str(), static_cast<int>(lines[i].size()), &tr,
                  DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    EndPaint(hwnd, &ps);
}

// The first click selects a piece, the second posts the move. Nothing moves here: the library
// thread applies or refuses the move, and its refresh shows the result.
void OnClick(HWND hwnd, int x, int y) {
    const int sq = SquareAt(x, y);
    if (sq < 0)
        return;
    const BoardView view = SnapshotView();
    const char p = view.Position.At(sq);
    // The test for no selection comes first, so At is not asked for square -1. Clicking another
    // piece of the same colour changes the selection instead of posting a move that would be
    // refused.
    if (Selected < 0 || (p != ' ' && IsWhitePiece(p) == IsWhitePiece(view.Position.At(Selected)))) {
        Selected = p == ' ' ? -1 : sq;
    } else {
        // Clicking e2 and then the empty e4 posts From 52 and To 36. No promotion piece is set
        // here.
        ControlCommand move;
        move.Kind = CommandKind::Move;
        move.From = Selected;
        move.To = sq;
        PostEvent(move, "board");
        Selected = -1;
    }
    // No erase is needed, since Paint fills each square completely and the click changes no text.
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT CALLBACK BoardProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
    try {
        switch (msg) {
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(hwnd, &r);
            // The class has no background brush, so the area around the squares is filled here;
            // returning 1 tells Windows the erasing is done.
            FillRect(reinterpret_cast<HDC>(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
            return 1;
        }
        case WM_LBUTTONDOWN:
            // The casts keep the sign of the coordinates; a small negative value would otherwise
            // arrive as one near 65535.
            OnClick(hwnd, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
            return 0;
        case WM_RBUTTONDOWN:
            // Only the view turns. Selected is a square index, not a screen place, so the same
            // piece stays selected.
            Turned = !Turned;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case kMsgShow:
            // Shown without activation, so the program keeps the keyboard focus.
            ShowWindow(hwnd, wp ? SW_SHOWNOACTIVATE : SW_HIDE);
            return 0;
        case kMsgRefresh:
            // Erases first, because the texts are drawn transparently and a new one would
            // otherwise lie over the old.
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_CLOSE:
            // The program owns the library's lifetime: closing only hides the board.
            ShowWindow(hwnd, SW_HIDE);
            return 0;
        default:
            break;
        }
    } catch (...) {
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// Creates the window and runs its message loop on the same thread, as Windows delivers a window's
// messages only to the thread that created it.
DWORD WINAPI WindowThread(LPVOID) noexcept {
    try {
        HINSTANCE instance = nullptr;
        // Looks the module up by an address inside this library, since a null name would give the
        // program's own module. The reference count stays unchanged, so there is nothing to
        // release.
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&BoardProc), &instance);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = BoardProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.lpszClassName = L"QuorvelVirtualEboard";
        RegisterClassExW(&wc);
        const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
        RECT r{0, 0, kClientWidth, kClientHeight};
        // Grows the wanted client area to the outer size with caption and borders, which is what
        // CreateWindowExW takes.
        AdjustWindowRectEx(&r, style, FALSE, WS_EX_TOPMOST);
        int x = CW_USEDEFAULT;
        int y = CW_USEDEFAULT;
        const std::wstring place = EnvironmentText(L"QUORVEL_EBOARD_WINDOW");
        int px = 0;
        int py = 0;
        // Both numbers must be read; with only one, the position is left to Windows.
        if (swscanf(place.c_str(), L"%d,%d", &px, &py) == 2) {
            x = px;
            y = py;
        }
        HWND hwnd = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"Virtual e-board", style, x,
                                    y, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                                    instance, nullptr);
        if (!hwnd) {
            LogLine("board-window could not be created");
            ThreadStarted = 0;
            return 0;
        }
        // Published only once the window exists. Messages posted from then on wait in this
        // thread's queue until the loop below starts.
        Window = hwnd;
        ShowWindow(hwnd, InitiallyShown ? SW_SHOWNOACTIVATE : SW_HIDE);
        LogLine("board-window created");
        MSG m;
        // Ends on WM_QUIT, which gives 0, and on an error, which gives -1.
        while (GetMessageW(&m, nullptr, 0, 0) > 0) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    } catch (...) {
        LogLine("board-window thread ended by an exception");
    }
    return 0;
}

} // namespace

namespace quorvel_tools {

// Callable from any thread and does not wait: an existing window gets a message, otherwise the
// wish is recorded for the window's creation.
void ShowBoardWindow(bool show) noexcept {
    if (HWND hwnd = Window.load()) {
        PostMessageW(hwnd, kMsgShow, show ? 1 : 0, 0);
        return;
    }
    InitiallyShown = show;
    // Hiding a board that does not exist creates nothing. When several callers show it at once,
    // only the one that reads 0 goes on to create the thread.
    if (!show || ThreadStarted.exchange(1) != 0)
        return;
    HANDLE thread = CreateThread(nullptr, 0, WindowThread, nullptr, 0, nullptr);
    if (thread)
        CloseHandle(thread);
    else
        ThreadStarted = 0;
}

// Does nothing before the first show. Change the view before calling, since the repaint takes a
// fresh snapshot.
void RefreshBoardWindow() noexcept {
    if (HWND hwnd = Window.load())
        PostMessageW(hwnd, kMsgRefresh, 0, 0);
}

} // namespace quorvel_tools

// practice-board.exe: a stand-in for a chess site's board. It draws a board in a chosen
// theme and size, borderless at a chosen screen place, highlights the last move's two
// squares, takes moves by two clicks or by press and release, can be turned, can answer
// with scripted replies and logs every mouse event and move it receives.
//
// Options:
//   --x N --y N          screen place of the board's top-left pixel (default 400, 80)
//   --size N             board size in pixels (default 640)
//   --theme NAME         green, brown, blue or gray (default green)
//   --flip               black at the bottom
//   --fen PLACEMENT      start from this FEN placement instead of the initial position
//   --replies LIST       moves (e7e5,g8f6,...) played one by one after each received move
//   --reply-delay MS     pause before a scripted reply (default 500)
//   --log FILE           log file (else QUORVEL_BOARD_LOG)
//   --commands FILE      command file (else QUORVEL_BOARD_COMMANDS); lines:
//                          reset [FEN] | flip on|off | play e7e5 | replies e7e5,g8f6
//   --no-topmost         an ordinary window instead of one that stays on top
//   --trace-moves        log every mouse move too, and every event a low-level mouse hook
//                        sees (injected or real)
// Everything runs on the one UI thread.
#include "ChessPosition.h"
#include "ControlCommand.h"
#include "GdiPaint.h"
#include "ToolClock.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <deque>
#include <sstream>
#include <string>

using namespace quorvel_tools;

namespace {

struct Theme {
    const wchar_t* Name;
    COLORREF Light, Dark, LightHighlight, DarkHighlight;
};

// Colours of the kind chess sites use; the highlight differs clearly from both squares.
const Theme kThemes[] = {
    {L"green", RGB(238, 238, 210), RGB(118, 150, 86), RGB(246, 246, 105), RGB(186, 202, 43)},
    {L"brown", RGB(240, 217, 181), RGB(181, 136, 99), RGB(205, 210, 106), RGB(170, 162, 58)},
    {L"blue", RGB(222, 227, 230), RGB(140, 162, 173), RGB(195, 216, 135), RGB(145, 175, 90)},
    {L"gray", RGB(220, 220, 220), RGB(130, 130, 130), RGB(255, 220, 120), RGB(220, 170, 60)},
};

constexpr UINT_PTR kCommandTimer = 1;
constexpr UINT_PTR kReplyTimer = 2;

struct Options {
    int X = 400;
    int Y = 80;
    int Size = 640;
    const Theme* Colours = &kThemes[0];
    bool Flip = false;
    bool Topmost = true;
    bool TraceMoves = false;
    std::string Fen;
    std::string Replies;
    int ReplyDelayMs = 500;
    std::wstring LogPath;
    std::wstring CommandPath;
};

struct BoardState {
    Options Opt;
    ChessPosition Position = ChessPosition::Start();
    int LastFrom = -1;
    int LastTo = -1;
    int Selected = -1;    // a piece picked by a click, waiting for its destination
    int PressSquare = -1; // where the left button went down, while it is held
    std::deque<std::string> Replies;
    AppendLog Log;
    CommandFileReader Commands;
};

BoardState* Board = nullptr;

// With --trace-moves: logs every mouse event the system sees, injected or real.
HHOOK MouseHook = nullptr;

LRESULT CALLBACK LowLevelMouseProc(int code, WPARAM wp, LPARAM lp) noexcept {
    try {
        if (code == HC_ACTION && Board) {
            const auto* m = reinterpret_cast<const MSLLHOOKSTRUCT*>(lp);
            const bool injected = (m->flags & LLMHF_INJECTED) != 0;
            if (Board->Opt.TraceMoves)
                Board->Log.Line(std::string("ll-") +
                                (wp == WM_MOUSEMOVE     ? "move"
                                 : wp == WM_LBUTTONDOWN ? "down"
                                 : wp == WM_LBUTTONUP   ? "up"
                                                        : "other") +
                                " " + std::to_string(m->pt.x) + " " + std::to_string(m->pt.y) +
                                (injected ? " injected" : " real"));
        }
    } catch (...) {
        // The event goes on whatever happens to the log.
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

std::deque<std::string> SplitMoves(const std::string& list) {
    std::deque<std::string> out;
    std::string word;
    std::istringstream in(list);
    while (std::getline(in, word, ',')) {
        const auto a = word.find_first_not_of(" \t");
        const auto b = word.find_last_not_of(" \t\r\n");
        if (a != std::string::npos)
            out.push_back(word.substr(a, b - a + 1));
    }
    return out;
}

int SquareSize() {
    return Board->Opt.Size / 8;
}

int SquareAt(int x, int y) {
    const int s = SquareSize();
    if (x < 0 || y < 0 || s <= 0)
        return -1;
    const int col = x / s;
    const int row = y / s;
    if (col > 7 || row > 7)
        return -1;
    const int file = Board->Opt.Flip ? 7 - col : col;
    const int rank = Board->Opt.Flip ? row + 1 : 8 - row;
    return SquareIndex(file, rank);
}

RECT SquareRect(int index) {
    const int s = SquareSize();
    const int file = SquareFile(index);
    const int rank = SquareRank(index);
    const int col = Board->Opt.Flip ? 7 - file : file;
    const int row = Board->Opt.Flip ? rank - 1 : 8 - rank;
    return RECT{col * s, row * s, (col + 1) * s, (row + 1) * s};
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const Theme& t = *Board->Opt.Colours;
    unique_hgdiobj light(CreateSolidBrush(t.Light));
    unique_hgdiobj dark(CreateSolidBrush(t.Dark));
    unique_hgdiobj lightHi(CreateSolidBrush(t.LightHighlight));
    unique_hgdiobj darkHi(CreateSolidBrush(t.DarkHighlight));
    unique_hgdiobj whiteFill(CreateSolidBrush(RGB(250, 250, 245)));
    unique_hgdiobj blackFill(CreateSolidBrush(RGB(40, 40, 40)));
    unique_hgdiobj selectPen(CreatePen(PS_SOLID, 3, RGB(30, 90, 200)));
    const int s = SquareSize();
    unique_hgdiobj font(CreateFontW(-(s * 2) / 5, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                    DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma"));
    HGDIOBJ oldFont = SelectObject(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < 64; ++i) {
        const RECT r = SquareRect(i);
        const bool isLight = (SquareFile(i) + SquareRank(i)) % 2 == 1;
        const bool lit = i == Board->LastFrom || i == Board->LastTo;
        HGDIOBJ brush =
            lit ? (isLight ? lightHi.get() : darkHi.get()) : (isLight ? light.get() : dark.get());
        FillRect(dc, &r, static_cast<HBRUSH>(brush));
        const char p = Board->Position.At(i);
        if (p != ' ')
            DrawPieceDisc(dc, r, p, s * 3 / 10, whiteFill.get(), blackFill.get(), true);
        if (i == Board->Selected) {
            HGDIOBJ oldPen = SelectObject(dc, selectPen.get());
            HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
            Rectangle(dc, r.left + 2, r.top + 2, r.right - 1, r.bottom - 1);
            SelectObject(dc, oldBrush);
            SelectObject(dc, oldPen);
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

std::string MoveWord(int from, int to) {
    return SquareName(from) + SquareName(to);
}

bool MakeMove(HWND hwnd, int from, int to, const char* how) {
    const MoveOutcome m = Board->Position.Apply(from, to);
    if (!m.Ok) {
        Board->Log.Line(std::string("refused ") + MoveWord(from, to) + " " + m.Error + " " + how);
        return false;
    }
    Board->LastFrom = from;
    Board->LastTo = to;
    std::string line = std::string("move ") + MoveWord(from, to) + " " + m.Piece + " " + how;
    if (m.Capture)
        line += " capture";
    if (m.Castle)
        line += " castle";
    if (m.EnPassant)
        line += " en-passant";
    if (m.Promotion)
        line += " promotion";
    Board->Log.Line(line);
    InvalidateRect(hwnd, nullptr, FALSE);
    return true;
}

void UserMove(HWND hwnd, int from, int to, const char* how) {
    if (MakeMove(hwnd, from, to, how) && !Board->Replies.empty())
        SetTimer(hwnd, kReplyTimer, static_cast<UINT>(Board->Opt.ReplyDelayMs), nullptr);
}

void PlayReply(HWND hwnd) {
    KillTimer(hwnd, kReplyTimer);
    if (Board->Replies.empty())
        return;
    const std::string word = Board->Replies.front();
    Board->Replies.pop_front();
    int from = -1;
    int to = -1;
    if (!ParseMoveWord(word, from, to)) {
        Board->Log.Line("refused-reply \"" + word + "\" not-a-move");
        return;
    }
    MakeMove(hwnd, from, to, "reply");
}

void OnButtonDown(HWND hwnd, int x, int y) {
    // No SetCapture: under Wine, ReleaseCapture injects a pointer move of its own, computed
    // from this process's possibly stale view of the pointer, which can pull the next
    // injected button event of the other program back to an earlier square. A release
    // off the board is simply not seen; the next press starts afresh.
    const int sq = SquareAt(x, y);
    Board->Log.Line("down " + SquareName(sq) + " " + std::to_string(x) + " " + std::to_string(y));
    Board->PressSquare = -1;
    if (sq < 0)
        return;
    const char p = Board->Position.At(sq);
    const int sel = Board->Selected;
    if (sel >= 0 && sq != sel &&
        !(p != ' ' && IsWhitePiece(p) == IsWhitePiece(Board->Position.At(sel)))) {
        // Second click of a click-click move.
        Board->Selected = -1;
        UserMove(hwnd, sel, sq, "click");
        return;
    }
    if (p != ' ') {
        Board->Selected = sq;
        Board->PressSquare = sq;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void OnButtonUp(HWND hwnd, int x, int y) {
    const int from = Board->PressSquare;
    Board->PressSquare = -1;
    const int sq = SquareAt(x, y);
    Board->Log.Line("up " + SquareName(sq) + " " + std::to_string(x) + " " + std::to_string(y));
    if (from < 0 || sq < 0 || sq == from)
        return; // a click that selected a piece, or a release off the board
    Board->Selected = -1;
    UserMove(hwnd, from, sq, "drag");
}

void RunCommand(HWND hwnd, const std::string& line) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word[0] == '#')
        return;
    Board->Log.Line("command \"" + line + "\"");
    std::string arg;
    std::getline(in, arg);
    const auto a = arg.find_first_not_of(" \t");
    arg = a == std::string::npos ? std::string() : arg.substr(a);
    while (!arg.empty() && (arg.back() == '\r' || arg.back() == ' '))
        arg.pop_back();
    if (word == "reset") {
        ChessPosition p = ChessPosition::Start();
        if (!arg.empty() && !p.SetPlacement(arg)) {
            Board->Log.Line("bad-command reset needs a FEN placement");
            return;
        }
        Board->Position = p;
        Board->LastFrom = Board->LastTo = Board->Selected = Board->PressSquare = -1;
        KillTimer(hwnd, kReplyTimer);
    } else if (word == "flip" && (arg == "on" || arg == "off")) {
        Board->Opt.Flip = arg == "on";
        Board->Selected = -1;
    } else if (word == "play") {
        int from = -1;
        int to = -1;
        if (!ParseMoveWord(arg, from, to)) {
            Board->Log.Line("bad-command play needs a move such as e7e5");
            return;
        }
        MakeMove(hwnd, from, to, "play");
    } else if (word == "replies") {
        Board->Replies = SplitMoves(arg);
    } else {
        Board->Log.Line("bad-command unknown");
        return;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT CALLBACK BoardProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
    try {
        switch (msg) {
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
            OnButtonDown(hwnd, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
            return 0;
        case WM_MOUSEMOVE:
            if (Board->Opt.TraceMoves)
                Board->Log.Line("mousemove " + std::to_string(static_cast<short>(LOWORD(lp))) +
                                " " + std::to_string(static_cast<short>(HIWORD(lp))) +
                                ((wp & MK_LBUTTON) ? " held" : ""));
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp(hwnd, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
            return 0;
        case WM_TIMER:
            if (wp == kReplyTimer)
                PlayReply(hwnd);
            else if (wp == kCommandTimer)
                Board->Commands.Poll([hwnd](const std::string& l) { RunCommand(hwnd, l); });
            return 0;
        case WM_KEYDOWN:
            if (wp == VK_ESCAPE)
                DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            Board->Log.Line("end");
            PostQuitMessage(0);
            return 0;
        default:
            break;
        }
    } catch (...) {
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

const Theme* FindTheme(const std::wstring& name) {
    for (const Theme& t : kThemes)
        if (name == t.Name)
            return &t;
    return nullptr;
}

// Returns an error text, empty when the command line is good.
std::wstring ParseOptions(int argc, wchar_t** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::wstring a = argv[i];
        const bool hasValue = i + 1 < argc;
        auto number = [&](int& out, int lo, int hi) {
            out = _wtoi(argv[++i]);
            return out >= lo && out <= hi;
        };
        if (a == L"--flip") {
            o.Flip = true;
        } else if (a == L"--no-topmost") {
            o.Topmost = false;
        } else if (a == L"--trace-moves") {
            o.TraceMoves = true;

        } else if (!hasValue) {
            return L"missing value after " + a;
        } else if (a == L"--x") {
            if (!number(o.X, -20000, 20000))
                return L"--x out of range";
        } else if (a == L"--y") {
            if (!number(o.Y, -20000, 20000))
                return L"--y out of range";
        } else if (a == L"--size") {
            if (!number(o.Size, 64, 4000))
                return L"--size must be 64 to 4000";
        } else if (a == L"--reply-delay") {
            if (!number(o.ReplyDelayMs, 0, 60000))
                return L"--reply-delay must be 0 to 60000";
        } else if (a == L"--theme") {
            o.Colours = FindTheme(argv[++i]);
            if (!o.Colours)
                return L"unknown theme (green, brown, blue, gray)";
        } else if (a == L"--fen") {
            o.Fen = Utf8(argv[++i]);
        } else if (a == L"--replies") {
            o.Replies = Utf8(argv[++i]);
        } else if (a == L"--log") {
            o.LogPath = argv[++i];
        } else if (a == L"--commands") {
            o.CommandPath = argv[++i];
        } else {
            return L"unknown option " + a;
        }
    }
    return std::wstring();
}

int Run(HINSTANCE instance) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    BoardState state;
    Board = &state;
    const std::wstring error = argv ? ParseOptions(argc, argv, state.Opt) : L"no command line";
    if (argv)
        LocalFree(argv);
    if (!error.empty()) {
        const std::string text = "practice-board: " + Utf8(error) + "\n";
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()),
                  &written, nullptr);
        return 2;
    }
    if (!state.Opt.Fen.empty() && !state.Position.SetPlacement(state.Opt.Fen)) {
        const char text[] = "practice-board: --fen is not a FEN placement\n";
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, sizeof text - 1, &written, nullptr);
        return 2;
    }
    state.Replies = SplitMoves(state.Opt.Replies);
    state.Log.Open(state.Opt.LogPath.empty() ? EnvironmentText(L"QUORVEL_BOARD_LOG")
                                             : state.Opt.LogPath);
    state.Commands.SetPath(state.Opt.CommandPath.empty()
                               ? EnvironmentText(L"QUORVEL_BOARD_COMMANDS")
                               : state.Opt.CommandPath);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = BoardProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = L"QuorvelPracticeBoard";
    if (!RegisterClassExW(&wc))
        return 1;
    // Borderless, so the client area is exactly the requested screen rectangle.
    HWND hwnd =
        CreateWindowExW(state.Opt.Topmost ? WS_EX_TOPMOST : 0, wc.lpszClassName, L"Practice board",
                        WS_POPUP, state.Opt.X, state.Opt.Y, state.Opt.Size, state.Opt.Size, nullptr,
                        nullptr, instance, nullptr);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);
    if (state.Commands.HasPath())
        SetTimer(hwnd, kCommandTimer, 20, nullptr);
    if (state.Opt.TraceMoves)
        MouseHook = SetWindowsHookExW(WH_MOUSE_LL, LowLevelMouseProc, instance, 0);
    RECT r;
    GetWindowRect(hwnd, &r);
    state.Log.Line("start x=" + std::to_string(r.left) + " y=" + std::to_string(r.top) + " size=" +
                   std::to_string(r.right - r.left) + " theme=" + Utf8(state.Opt.Colours->Name) +
                   " flip=" + (state.Opt.Flip ? "1" : "0"));
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    if (MouseHook)
        UnhookWindowsHookEx(MouseHook);
    Board = nullptr;
    return 0;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    try {
        return Run(instance);
    } catch (...) {
        return 1;
    }
}

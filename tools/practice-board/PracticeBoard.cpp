// practice-board.exe: a stand-in for a chess site's board. It draws a board in a chosen
// theme and size, borderless at a chosen screen place, as sites draw theirs: piece images
// of an open piece set, the last move's two squares under a translucent tint, moves that
// slide into place, a dragged piece that follows the pointer, and a promotion picker. It
// takes moves by two clicks or by press and release, can be turned, can answer with
// scripted replies and logs every mouse event and move it receives.
//
// Options:
//   --x N --y N          screen place of the board's top-left pixel (default 400, 80)
//   --size N             board size in pixels (default 640)
//   --theme NAME         green, brown, blue or gray (default green)
//   --flip               black at the bottom
//   --fen PLACEMENT      start from this FEN placement instead of the initial position
//   --replies LIST       moves (e7e5,g8f6,...) played one by one after each received move;
//                        a promotion may name its piece (e2e1n), else it makes a queen
//   --reply-delay MS     pause before a scripted reply (default 500)
//   --animation MS       how long a move slides (default 200; 0 turns animation off)
//   --no-animation       moves appear at once (as --animation 0)
//   --auto-queen         a pawn reaching the last rank becomes a queen at once, instead of
//                        the promotion picker asking for the piece
//   --coordinates        rank numbers and file letters in the edge squares
//   --castle-highlight king|rook
//                        castling lights up the king's source and destination (king,
//                        default) or the king's and the rook's source squares (rook)
//   --log FILE           log file (else QUORVEL_BOARD_LOG)
//   --commands FILE      command file (else QUORVEL_BOARD_COMMANDS); lines:
//                          reset [FEN] | flip on|off | play e7e5 | replies e7e5,g8f6 |
//                          move X Y | resize N | cover on|off | quit
//                        (move, resize and cover do to the board what a scrolled or resized
//                        page and a window over it do to a site's board; cover lays a
//                        plain window over the board's left half)
//   --no-topmost         an ordinary window instead of one that stays on top
//   --trace-moves        log every mouse move too, and every event a low-level mouse hook
//                        sees (injected or real)
//
// Log lines (after the time stamp): "start ...", "down SQ X Y", "up SQ X Y",
// "move FROMTO PIECE HOW [capture] [castle] [en-passant] [promotion=Q|R|B|N]" with HOW
// one of click, drag, reply, play; "refused FROMTO ERROR HOW";
// "promotion-picker FROMTO PIECE HOW" when the picker opens, and
// "promotion-cancelled FROMTO PIECE HOW" when a click off its choices closes it.
// Everything runs on the one UI thread.
#include "BoardScene.h"
#include "ChessPosition.h"
#include "ControlCommand.h"
#include "GdiPaint.h"
#include "PiecePng.h"
#include "ToolClock.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

using namespace quorvel_tools;

namespace {

constexpr wchar_t kCoverClass[] = L"PracticeBoardCover";
constexpr UINT_PTR kCommandTimer = 1;
constexpr UINT_PTR kReplyTimer = 2;
constexpr UINT_PTR kAnimationTimer = 3;
constexpr UINT kAnimationFrameMs = 15;
// Pointer travel (pixels) after which a held button drags the piece, as board libraries
// tell a click from a drag.
constexpr int kDragThreshold = 4;

struct Options {
    int X = 400;
    int Y = 80;
    int Size = 640;
    const Theme* Colours = &DefaultTheme();
    bool Flip = false;
    bool Topmost = true;
    bool TraceMoves = false;
    bool AutoQueen = false;
    bool Coordinates = false;
    int AnimationMs = 200;
    CastleHighlight Castling = CastleHighlight::KingSquares;
    std::string Fen;
    std::string Replies;
    int ReplyDelayMs = 500;
    std::wstring LogPath;
    std::wstring CommandPath;
};

struct Animation {
    bool Active = false;
    std::int64_t StartUs = 0;
    std::vector<Slide> Slides;
    std::vector<PlacedPiece> Leaving;
};

// A pawn move to the last rank waiting for the picker's answer; the position does not
// have it yet.
struct PendingPromotion {
    bool Open = false;
    int From = -1;
    int To = -1;
    char Pawn = ' ';
    std::string How;
    std::array<int, 2> PreviousHighlight = {-1, -1};
};

struct BoardState {
    Options Opt;
    ChessPosition Position = ChessPosition::Start();
    std::array<int, 2> Highlight = {-1, -1};
    int Selected = -1;    // a piece picked by a click, waiting for its destination
    int PressSquare = -1; // where the left button went down, while it is held
    int PressX = 0;
    int PressY = 0;
    bool Dragging = false; // the held piece follows the pointer
    int DragX = 0;
    int DragY = 0;
    Animation Anim;
    PendingPromotion Picker;
    std::deque<std::string> Replies;
    AppendLog Log;
    CommandFileReader Commands;
    PieceSprites Sprites;
    std::array<Sprite, 16> Labels; // coordinate glyphs, when shown
    DibBuffer Buffer;              // every frame is composed here, then copied to the window
    HWND Cover = nullptr;          // the window over the board's left half ("cover on")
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

// A scripted move: "e7e5" or "e7-e5", a promotion optionally followed by its piece
// ("e7e8n", "e7e8=N"); `promotion` is then 'Q', 'R', 'B' or 'N', else 0.
bool ParseScriptMove(const std::string& word, int& from, int& to, char& promotion) {
    promotion = 0;
    if (word.size() >= 5 && std::strchr("qrbnQRBN", word.back()) != nullptr) {
        std::string base = word.substr(0, word.size() - 1);
        if (!base.empty() && base.back() == '=')
            base.pop_back();
        if (ParseMoveWord(base, from, to)) {
            promotion = static_cast<char>(std::toupper(static_cast<unsigned char>(word.back())));
            return true;
        }
    }
    return ParseMoveWord(word, from, to);
}

BoardGeometry Geometry() {
    return BoardGeometry{Board->Opt.Size, Board->Opt.Flip};
}

int SquareAt(int x, int y) {
    return Geometry().SquareAt(x, y);
}

std::string MoveWord(int from, int to) {
    return SquareName(from) + SquareName(to);
}

double AnimationProgress() {
    if (!Board->Anim.Active || Board->Opt.AnimationMs <= 0)
        return 1.0;
    const double elapsed =
        static_cast<double>(MonotonicMicroseconds() - Board->Anim.StartUs) / 1000.0;
    return std::min(1.0, std::max(0.0, elapsed / Board->Opt.AnimationMs));
}

void StopAnimation(HWND hwnd) {
    if (!Board->Anim.Active)
        return;
    KillTimer(hwnd, kAnimationTimer);
    Board->Anim = Animation{};
}

// A new animation ends the one still running: its pieces jump to their squares.
void StartAnimation(HWND hwnd, std::vector<Slide> slides, std::vector<PlacedPiece> leaving) {
    StopAnimation(hwnd);
    if (Board->Opt.AnimationMs <= 0 || slides.empty())
        return;
    Board->Anim.Active = true;
    Board->Anim.StartUs = MonotonicMicroseconds();
    Board->Anim.Slides = std::move(slides);
    Board->Anim.Leaving = std::move(leaving);
    SetTimer(hwnd, kAnimationTimer, kAnimationFrameMs, nullptr);
}

void OnAnimationFrame(HWND hwnd) {
    if (AnimationProgress() >= 1.0)
        StopAnimation(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
}

Scene CurrentScene() {
    Scene s;
    s.Geometry = Geometry();
    s.Colours = Board->Opt.Colours;
    for (int i = 0; i < 64; ++i)
        s.Pieces[static_cast<std::size_t>(i)] = Board->Position.At(i);
    const PendingPromotion& p = Board->Picker;
    if (p.Open) {
        // The pawn stands on the last rank, under the picker, until a piece is chosen.
        s.Pieces[static_cast<std::size_t>(p.From)] = ' ';
        s.Pieces[static_cast<std::size_t>(p.To)] = p.Pawn;
        s.PickerSquare = p.To;
        s.PickerWhite = IsWhitePiece(p.Pawn);
    }
    s.Highlight = Board->Highlight;
    s.Selected = Board->Selected;
    if (Board->Anim.Active) {
        s.Slides = Board->Anim.Slides;
        s.Leaving = Board->Anim.Leaving;
        s.Progress = AnimationProgress();
    }
    if (Board->Opt.Coordinates)
        s.Labels = &Board->Labels;
    if (Board->Dragging && Board->PressSquare >= 0) {
        s.DragFrom = Board->PressSquare;
        s.DragX = Board->DragX;
        s.DragY = Board->DragY;
    }
    return s;
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    DibBuffer& buffer = Board->Buffer;
    const CanvasView view{buffer.Bits(), buffer.Width(), buffer.Height(), buffer.Width()};
    if (view.Pixels) {
        GdiFlush();
        RenderScene(view, CurrentScene(), Board->Sprites);
        BitBlt(dc, 0, 0, view.Width, view.Height, Board->Buffer.DeviceContext(), 0, 0, SRCCOPY);
    }
    EndPaint(hwnd, &ps);
}

// The rook's source and destination of a castling king move.
void CastlingRook(int from, int to, int& rookFrom, int& rookTo) {
    const int rank = SquareRank(from);
    const bool kingSide = SquareFile(to) > SquareFile(from);
    rookFrom = SquareIndex(kingSide ? 7 : 0, rank);
    rookTo = SquareIndex(kingSide ? 5 : 3, rank);
}

// Makes the move on the position, lights it up and logs it. `promotion` names the piece
// a pawn on the last rank becomes (0: a queen). Sites slide a clicked or scripted move
// into place; a dropped piece is already where it goes.
bool MakeMove(HWND hwnd, int from, int to, const std::string& how, char promotion, bool animate) {
    const ChessPosition before = Board->Position;
    const MoveOutcome m = Board->Position.Apply(from, to);
    if (!m.Ok) {
        Board->Log.Line("refused " + MoveWord(from, to) + " " + m.Error + " " + how);
        return false;
    }
    char kind = 0;
    if (m.Promotion) {
        kind = promotion ? promotion : 'Q';
        Board->Position.Put(to, IsWhitePiece(m.Piece) ? kind
                                                      : static_cast<char>(std::tolower(
                                                            static_cast<unsigned char>(kind))));
    }
    int rookFrom = -1;
    int rookTo = -1;
    if (m.Castle)
        CastlingRook(from, to, rookFrom, rookTo);
    Board->Highlight = m.Castle && Board->Opt.Castling == CastleHighlight::KingAndRook
                           ? std::array<int, 2>{from, rookFrom}
                           : std::array<int, 2>{from, to};
    if (animate) {
        std::vector<Slide> slides{{m.Piece, from, to}};
        if (m.Castle)
            slides.push_back({before.At(rookFrom), rookFrom, rookTo});
        std::vector<PlacedPiece> leaving;
        if (m.EnPassant) {
            const int taken = SquareIndex(SquareFile(to), SquareRank(from));
            leaving.push_back({before.At(taken), taken});
        } else if (m.Capture) {
            leaving.push_back({before.At(to), to});
        }
        StartAnimation(hwnd, std::move(slides), std::move(leaving));
    } else {
        StopAnimation(hwnd);
    }
    std::string line = "move " + MoveWord(from, to) + " " + m.Piece + " " + how;
    if (m.Capture)
        line += " capture";
    if (m.Castle)
        line += " castle";
    if (m.EnPassant)
        line += " en-passant";
    if (m.Promotion)
        line += std::string(" promotion=") + kind;
    Board->Log.Line(line);
    InvalidateRect(hwnd, nullptr, FALSE);
    return true;
}

// A pawn move to the last rank that the position would take.
bool IsPromotionMove(int from, int to) {
    const char p = Board->Position.At(from);
    if (p != 'P' && p != 'p')
        return false;
    if (SquareRank(to) != 8 && SquareRank(to) != 1)
        return false;
    ChessPosition trial = Board->Position;
    return trial.Apply(from, to).Ok;
}

void AfterUserMove(HWND hwnd) {
    if (!Board->Replies.empty())
        SetTimer(hwnd, kReplyTimer, static_cast<UINT>(Board->Opt.ReplyDelayMs), nullptr);
}

std::string PendingWords() {
    const PendingPromotion& p = Board->Picker;
    return MoveWord(p.From, p.To) + " " + p.Pawn + " " + p.How;
}

void OpenPicker(HWND hwnd, int from, int to, const std::string& how, bool animate) {
    PendingPromotion& p = Board->Picker;
    p.Open = true;
    p.From = from;
    p.To = to;
    p.Pawn = Board->Position.At(from);
    p.How = how;
    p.PreviousHighlight = Board->Highlight;
    Board->Highlight = {from, to};
    if (animate) {
        std::vector<PlacedPiece> leaving;
        if (Board->Position.At(to) != ' ')
            leaving.push_back({Board->Position.At(to), to});
        StartAnimation(hwnd, {{p.Pawn, from, to}}, std::move(leaving));
    } else {
        StopAnimation(hwnd);
    }
    Board->Log.Line("promotion-picker " + PendingWords());
    InvalidateRect(hwnd, nullptr, FALSE);
}

void CancelPicker(HWND hwnd) {
    if (!Board->Picker.Open)
        return;
    Board->Log.Line("promotion-cancelled " + PendingWords());
    Board->Highlight = Board->Picker.PreviousHighlight;
    Board->Picker = PendingPromotion{};
    StopAnimation(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void ChoosePromotion(HWND hwnd, char kind) {
    const PendingPromotion p = Board->Picker;
    Board->Picker = PendingPromotion{};
    if (MakeMove(hwnd, p.From, p.To, p.How, kind, false))
        AfterUserMove(hwnd);
}

void UserMove(HWND hwnd, int from, int to, const char* how, bool animate) {
    if (!Board->Opt.AutoQueen && IsPromotionMove(from, to)) {
        OpenPicker(hwnd, from, to, how, animate);
        return;
    }
    if (MakeMove(hwnd, from, to, how, 0, animate))
        AfterUserMove(hwnd);
}

void PlayReply(HWND hwnd) {
    KillTimer(hwnd, kReplyTimer);
    if (Board->Replies.empty())
        return;
    const std::string word = Board->Replies.front();
    Board->Replies.pop_front();
    int from = -1;
    int to = -1;
    char promotion = 0;
    if (!ParseScriptMove(word, from, to, promotion)) {
        Board->Log.Line("refused-reply \"" + word + "\" not-a-move");
        return;
    }
    MakeMove(hwnd, from, to, "reply", promotion, true);
}

void EndDrag(HWND hwnd) {
    if (Board->Dragging) {
        Board->Dragging = false;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void OnButtonDown(HWND hwnd, int x, int y) {
    // No SetCapture: under Wine, ReleaseCapture injects a pointer move of its own, computed
    // from this process's possibly stale view of the pointer, which can pull the next
    // injected button event of the other program back to an earlier square. A release
    // off the board is simply not seen; the next press starts afresh.
    const int sq = SquareAt(x, y);
    Board->Log.Line("down " + SquareName(sq) + " " + std::to_string(x) + " " + std::to_string(y));
    Board->PressSquare = -1;
    EndDrag(hwnd);
    if (Board->Picker.Open) {
        // The picker takes the click: one of its pieces, or a cancel anywhere else.
        Board->Selected = -1;
        const char kind = PickerKindAt(Board->Picker.To, sq);
        if (kind)
            ChoosePromotion(hwnd, kind);
        else
            CancelPicker(hwnd);
        return;
    }
    if (sq < 0)
        return;
    const char p = Board->Position.At(sq);
    const int sel = Board->Selected;
    if (sel >= 0 && sq != sel &&
        !(p != ' ' && IsWhitePiece(p) == IsWhitePiece(Board->Position.At(sel)))) {
        // Second click of a click-click move.
        Board->Selected = -1;
        UserMove(hwnd, sel, sq, "click", true);
        return;
    }
    if (p != ' ') {
        Board->Selected = sq;
        Board->PressSquare = sq;
        Board->PressX = x;
        Board->PressY = y;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void OnMouseMove(HWND hwnd, int x, int y, bool held) {
    if (!held || Board->PressSquare < 0) {
        EndDrag(hwnd);
        return;
    }
    if (!Board->Dragging && std::abs(x - Board->PressX) < kDragThreshold &&
        std::abs(y - Board->PressY) < kDragThreshold)
        return;
    Board->Dragging = true;
    Board->DragX = x;
    Board->DragY = y;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void OnButtonUp(HWND hwnd, int x, int y) {
    const int from = Board->PressSquare;
    Board->PressSquare = -1;
    EndDrag(hwnd);
    const int sq = SquareAt(x, y);
    Board->Log.Line("up " + SquareName(sq) + " " + std::to_string(x) + " " + std::to_string(y));
    if (from < 0 || sq < 0 || sq == from)
        return; // a click that selected a piece, or a release off the board
    Board->Selected = -1;
    UserMove(hwnd, from, sq, "drag", false);
}

std::array<Sprite, 16> MakeLabels(int squareSize);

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
        Board->Highlight = {-1, -1};
        Board->Selected = Board->PressSquare = -1;
        Board->Dragging = false;
        Board->Picker = PendingPromotion{};
        StopAnimation(hwnd);
        KillTimer(hwnd, kReplyTimer);
    } else if (word == "flip" && (arg == "on" || arg == "off")) {
        Board->Opt.Flip = arg == "on";
        Board->Selected = -1;
        Board->Dragging = false;
    } else if (word == "play") {
        int from = -1;
        int to = -1;
        char promotion = 0;
        if (!ParseScriptMove(arg, from, to, promotion)) {
            Board->Log.Line("bad-command play needs a move such as e7e5");
            return;
        }
        CancelPicker(hwnd);
        MakeMove(hwnd, from, to, "play", promotion, true);
    } else if (word == "replies") {
        Board->Replies = SplitMoves(arg);
    } else if (word == "move") {
        std::istringstream at(arg);
        int x = 0;
        int y = 0;
        if (!(at >> x >> y)) {
            Board->Log.Line("bad-command move needs X Y");
            return;
        }
        Board->Opt.X = x;
        Board->Opt.Y = y;
        SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (word == "resize") {
        int size = 0;
        if (!(std::istringstream(arg) >> size) || size < 64 || size > 4000 ||
            !Board->Buffer.Create(size, size)) {
            Board->Log.Line("bad-command resize needs a size of 64 to 4000");
            return;
        }
        Board->Opt.Size = size;
        if (Board->Opt.Coordinates)
            Board->Labels = MakeLabels(size / 8);
        Board->Selected = Board->PressSquare = -1;
        Board->Dragging = false;
        StopAnimation(hwnd);
        SetWindowPos(hwnd, nullptr, 0, 0, size, size, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (word == "cover" && (arg == "on" || arg == "off")) {
        if (Board->Cover != nullptr) {
            DestroyWindow(Board->Cover);
            Board->Cover = nullptr;
        }
        if (arg == "on") {
            Board->Cover = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kCoverClass, L"Cover",
                                           WS_POPUP | WS_VISIBLE, Board->Opt.X, Board->Opt.Y,
                                           Board->Opt.Size / 2, Board->Opt.Size, nullptr, nullptr,
                                           GetModuleHandleW(nullptr), nullptr);
        }
    } else if (word == "quit") {
        DestroyWindow(hwnd);
        return;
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
            OnMouseMove(hwnd, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)),
                        (wp & MK_LBUTTON) != 0);
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp(hwnd, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
            return 0;
        case WM_TIMER:
            if (wp == kReplyTimer)
                PlayReply(hwnd);
            else if (wp == kCommandTimer)
                Board->Commands.Poll([hwnd](const std::string& l) { RunCommand(hwnd, l); });
            else if (wp == kAnimationTimer)
                OnAnimationFrame(hwnd);
            return 0;
        case WM_KEYDOWN:
            if (wp == VK_ESCAPE) {
                // Escape closes an open picker as sites do; otherwise it ends the program.
                if (Board->Picker.Open)
                    CancelPicker(hwnd);
                else
                    DestroyWindow(hwnd);
            }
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
        } else if (a == L"--no-animation") {
            o.AnimationMs = 0;
        } else if (a == L"--auto-queen") {
            o.AutoQueen = true;
        } else if (a == L"--coordinates") {
            o.Coordinates = true;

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
        } else if (a == L"--animation") {
            if (!number(o.AnimationMs, 0, 5000))
                return L"--animation must be 0 to 5000";
        } else if (a == L"--castle-highlight") {
            const std::wstring v = argv[++i];
            if (v == L"king")
                o.Castling = CastleHighlight::KingSquares;
            else if (v == L"rook")
                o.Castling = CastleHighlight::KingAndRook;
            else
                return L"--castle-highlight must be king or rook";
        } else if (a == L"--theme") {
            o.Colours = FindTheme(Utf8(argv[++i]));
            if (!o.Colours)
                return L"unknown theme (" + Wide(ThemeNames()) + L")";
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

// The piece images embedded as RCDATA; returns an error text, empty when all loaded.
std::string LoadPieceImages(HINSTANCE instance, PieceSprites& sprites) {
    for (int i = 0; i < 12; ++i) {
        const char piece = kPieceLetters[i];
        HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(QUORVEL_PIECE_RESOURCE_BASE + i),
                                    MAKEINTRESOURCEW(10)); // RT_RCDATA
        HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        const DWORD size = found ? SizeofResource(instance, found) : 0;
        if (!bytes || size == 0)
            return "piece image " + PieceFileName(piece) + " is not in the program";
        Sprite image;
        std::string error;
        if (!DecodePiecePng(static_cast<const unsigned char*>(bytes), size, image, error))
            return "piece image " + PieceFileName(piece) + ": " + error;
        sprites.SetMaster(piece, std::move(image));
    }
    return std::string();
}

// Glyph masks of the coordinate labels (files a to h, ranks 1 to 8), drawn by GDI in an
// anti-aliased bold font and cropped to their ink.
std::array<Sprite, 16> MakeLabels(int squareSize) {
    std::array<Sprite, 16> out;
    const int height = LabelHeight(squareSize);
    const int box = height * 2;
    DibBuffer dib;
    if (!dib.Create(box, box))
        return out;
    unique_hgdiobj font(CreateFontW(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                    DEFAULT_PITCH, L"Tahoma"));
    HDC dc = dib.DeviceContext();
    HGDIOBJ oldFont = SelectObject(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    for (int i = 0; i < 16; ++i) {
        const wchar_t glyph = static_cast<wchar_t>(i < 8 ? L'a' + i : L'1' + (i - 8));
        RECT all{0, 0, box, box};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        TextOutW(dc, height / 4, 0, &glyph, 1);
        GdiFlush();
        const std::uint32_t* px = dib.Bits();
        int left = box, top = box, right = -1, bottom = -1;
        for (int y = 0; y < box; ++y)
            for (int x = 0; x < box; ++x)
                if ((px[y * box + x] >> 8) & 0xFF) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (right < left)
            continue; // no ink: the label is left out
        const int w = right - left + 1;
        const int h = bottom - top + 1;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] =
                    static_cast<std::uint8_t>((px[(top + y) * box + left + x] >> 8) & 0xFF);
        out[static_cast<std::size_t>(i)] = SpriteFromRgba(rgba.data(), w, h);
    }
    SelectObject(dc, oldFont);
    return out;
}

void WriteError(const std::string& text) {
    const std::string line = "practice-board: " + text + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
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
        WriteError(Utf8(error));
        return 2;
    }
    if (!state.Opt.Fen.empty() && !state.Position.SetPlacement(state.Opt.Fen)) {
        WriteError("--fen is not a FEN placement");
        return 2;
    }
    const std::string pieceError = LoadPieceImages(instance, state.Sprites);
    if (!pieceError.empty()) {
        WriteError(pieceError);
        return 1;
    }
    state.Replies = SplitMoves(state.Opt.Replies);
    state.Log.Open(state.Opt.LogPath.empty() ? EnvironmentText(L"QUORVEL_BOARD_LOG")
                                             : state.Opt.LogPath);
    state.Commands.SetPath(state.Opt.CommandPath.empty()
                               ? EnvironmentText(L"QUORVEL_BOARD_COMMANDS")
                               : state.Opt.CommandPath);
    if (state.Opt.Coordinates)
        state.Labels = MakeLabels(state.Opt.Size / 8);
    if (!state.Buffer.Create(state.Opt.Size, state.Opt.Size)) {
        WriteError("cannot create the drawing buffer");
        return 1;
    }

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = BoardProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = L"QuorvelPracticeBoard";
    if (!RegisterClassExW(&wc))
        return 1;
    WNDCLASSEXW cover{};
    cover.cbSize = sizeof cover;
    cover.lpfnWndProc = DefWindowProcW;
    cover.hInstance = instance;
    cover.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    cover.lpszClassName = kCoverClass;
    RegisterClassExW(&cover);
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
    state.Log.Line("start x=" + std::to_string(r.left) + " y=" + std::to_string(r.top) +
                   " size=" + std::to_string(r.right - r.left) +
                   " theme=" + state.Opt.Colours->Name + " flip=" + (state.Opt.Flip ? "1" : "0") +
                   " animation=" + std::to_string(state.Opt.AnimationMs) + " promotion=" +
                   (state.Opt.AutoQueen ? "auto-queen" : "picker") + " castle-highlight=" +
                   (state.Opt.Castling == CastleHighlight::KingSquares ? "king" : "rook") +
                   " coordinates=" + (state.Opt.Coordinates ? "1" : "0"));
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

// GDI helpers shared by the tools that draw a board (the substitute library's virtual
// e-board and the practice board). Call them on the thread that paints; none throws.
#pragma once

#include <windows.h>

#include <cctype>

namespace quorvel_tools {

// Owns a GDI object that DeleteObject releases.
class unique_hgdiobj {
  public:
    explicit unique_hgdiobj(HGDIOBJ o) noexcept : Object(o) {}
    ~unique_hgdiobj() {
        if (Object)
            DeleteObject(Object);
    }
    unique_hgdiobj(const unique_hgdiobj&) = delete;
    unique_hgdiobj& operator=(const unique_hgdiobj&) = delete;
    HGDIOBJ get() const noexcept { return Object; }

  private:
    HGDIOBJ Object;
};

// A piece as a disc inset into its square, filled white or black, with its letter on it
// (upper case when `upperLetter`, else as the position holds it).
inline void DrawPieceDisc(HDC dc, const RECT& square, char piece, int inset, HGDIOBJ whiteFill,
                          HGDIOBJ blackFill, bool upperLetter) {
    const bool white = piece >= 'A' && piece <= 'Z';
    HGDIOBJ oldBrush = SelectObject(dc, white ? whiteFill : blackFill);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Ellipse(dc, square.left + inset, square.top + inset, square.right - inset,
            square.bottom - inset);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SetTextColor(dc, white ? RGB(0, 0, 0) : RGB(255, 255, 255));
    const char shown =
        upperLetter ? static_cast<char>(std::toupper(static_cast<unsigned char>(piece))) : piece;
    wchar_t letter[2] = {static_cast<wchar_t>(static_cast<unsigned char>(shown)), 0};
    RECT text = square;
    DrawTextW(dc, letter, 1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace quorvel_tools

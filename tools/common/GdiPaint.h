// GDI helpers shared by the tools that draw a board (the substitute library's virtual
// e-board and the practice board): GDI object ownership, a DIB back buffer, a piece drawn
// as a lettered disc. Call them on the thread that paints; none throws.
#pragma once

#include <windows.h>

#include <cctype>
#include <cstdint>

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

// A top-down 32-bit DIB section selected into its own memory DC: a pixel buffer that
// code can write directly (0x00RRGGBB per pixel, rows top-down, Width() pixels apart) and
// then BitBlt from DeviceContext(). Call GdiFlush() before writing after GDI drew into it.
class DibBuffer {
  public:
    DibBuffer() = default;
    ~DibBuffer() { Release(); }
    DibBuffer(const DibBuffer&) = delete;
    DibBuffer& operator=(const DibBuffer&) = delete;

    bool Create(int width, int height) noexcept {
        Release();
        if (width <= 0 || height <= 0)
            return false;
        Dc = CreateCompatibleDC(nullptr);
        if (!Dc)
            return false;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        Bitmap = CreateDIBSection(Dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!Bitmap || !bits) {
            Release();
            return false;
        }
        Old = SelectObject(Dc, Bitmap);
        Pixels = static_cast<std::uint32_t*>(bits);
        W = width;
        H = height;
        return true;
    }
    HDC DeviceContext() const noexcept { return Dc; }
    std::uint32_t* Bits() const noexcept { return Pixels; }
    int Width() const noexcept { return W; }
    int Height() const noexcept { return H; }

  private:
    void Release() noexcept {
        if (Dc && Old)
            SelectObject(Dc, Old);
        if (Bitmap)
            DeleteObject(Bitmap);
        if (Dc)
            DeleteDC(Dc);
        Dc = nullptr;
        Bitmap = nullptr;
        Old = nullptr;
        Pixels = nullptr;
        W = H = 0;
    }
    HDC Dc = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ Old = nullptr;
    std::uint32_t* Pixels = nullptr;
    int W = 0;
    int H = 0;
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

// HeadlessFontMetrics: the dialog font's metrics the headless backend reports, so that host
// tests can tell whether a text fits a control at 100, 125 and 150 % (96, 120 and 144 dpi).
// The figures are GDI's for the dialogs' font (8 points, the shell's dialog face) as the
// Windows tests' machine draws it; tests/win/StatusFitWinTest.cpp checks them against GDI
// and prints GDI's when they differ.
// Pure and constant; any thread.
#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

inline constexpr int kFontFirstChar = 32; // the advances cover ' ' to '~'
inline constexpr int kFontCharCount = 95;

struct DialogFontMetrics {
    int Dpi = 96;
    int Height = 0;       // the font's cell height, pixels (a dialog unit is Height / 8)
    int AverageWidth = 0; // the dialog's horizontal base unit (a dialog unit is this / 4)
    // What an edit box of the template's width loses to its borders and margins, pixels.
    int EditInset = 0;
    int Advances[kFontCharCount] = {};
};

// The metrics at `dpi`: 96, 120 or 144 (any other value gives 96's).
const DialogFontMetrics& HeadlessDialogFont(int dpi);

// The width of `text` drawn in the font: the sum of its characters' advances; a character
// outside ' ' to '~' counts as the widest one.
int TextWidth(const DialogFontMetrics& font, const std::u16string& text);

// The room for text in an edit box `widthUnits` dialog units wide.
int EditTextRoom(const DialogFontMetrics& font, std::int32_t widthUnits);

} // namespace quorvel

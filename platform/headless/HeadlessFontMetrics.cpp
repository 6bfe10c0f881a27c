#include "platform/headless/HeadlessFontMetrics.h"

#include <algorithm>
#include <iterator>

namespace quorvel {

namespace {

// Measured with GDI under Wine (see the header): 8 points at 96, 120 and 144 dpi; the edit
// box's borders and margins at 96 dpi only (EditTextRoom scales them).
const DialogFontMetrics kFonts[] = {
    {96,
     13,
     7,
     12,
     {
         4, 4, 5, 9, 7, 10, 9, 3,  4,  4, 6, 9, 4, 4, 4, 4, 7, 7, 7, 7, 7, 7, 7, 7,
         7, 7, 4, 4, 9, 9,  9, 6,  11, 8, 8, 8, 8, 7, 6, 9, 8, 3, 3, 7, 6, 9, 8, 9,
         7, 9, 8, 7, 7, 8,  8, 11, 8,  7, 8, 4, 4, 4, 9, 6, 6, 7, 7, 6, 7, 7, 4, 7,
         7, 3, 3, 6, 3, 11, 7, 7,  7,  7, 5, 6, 4, 7, 7, 9, 7, 7, 6, 7, 4, 7, 9,
     }},
    {120,
     15,
     8,
     0,
     {
         4, 5,  6, 11, 8,  12, 10, 4,  5,  5, 7, 11, 4,  5, 4,  4,  8,  8, 8, 8, 8, 8,  8,  8,
         8, 8,  4, 4,  11, 11, 11, 7,  13, 9, 9, 9,  10, 8, 7,  10, 10, 4, 4, 9, 7, 11, 10, 10,
         8, 10, 9, 8,  8,  10, 9,  13, 9,  8, 9, 5,  4,  5, 11, 7,  7,  8, 8, 7, 8, 8,  5,  8,
         8, 4,  4, 8,  4,  13, 8,  8,  8,  8, 5, 7,  5,  8, 8,  11, 8,  8, 7, 8, 4, 8,  11,
     }},
    {144,
     19,
     10,
     0,
     {
         5,  6,  7,  13, 10, 15, 12, 4,  6,  6,  8,  13, 5,  6,  5,  5,  10, 10, 10,
         10, 10, 10, 10, 10, 10, 10, 5,  5,  13, 13, 13, 9,  16, 11, 11, 11, 12, 10,
         9,  12, 12, 5,  5,  11, 9,  14, 12, 13, 10, 13, 11, 10, 10, 12, 11, 16, 11,
         10, 11, 6,  5,  6,  13, 8,  8,  10, 10, 9,  10, 10, 6,  10, 10, 4,  4,  9,
         4,  16, 10, 10, 10, 10, 7,  8,  6,  10, 9,  13, 9,  9,  8,  10, 5,  10, 13,
     }},
};

} // namespace

const DialogFontMetrics& HeadlessDialogFont(int dpi) {
    for (const DialogFontMetrics& font : kFonts)
        if (font.Dpi == dpi)
            return font;
    return kFonts[0];
}

int TextWidth(const DialogFontMetrics& font, const std::u16string& text) {
    const int widest = *std::max_element(std::begin(font.Advances), std::end(font.Advances));
    int width = 0;
    for (const char16_t unit : text) {
        const int index = static_cast<int>(unit) - kFontFirstChar;
        width += index >= 0 && index < kFontCharCount ? font.Advances[index] : widest;
    }
    return width;
}

int EditTextRoom(const DialogFontMetrics& font, std::int32_t widthUnits) {
    // The dialog manager's rounding of dialog units to pixels.
    const int box = static_cast<int>((std::int64_t{widthUnits} * font.AverageWidth + 2) / 4);
    // Borders and margins measured at 96 dpi, grown with the scale and rounded up.
    const int inset = (HeadlessDialogFont(96).EditInset * font.Dpi + 95) / 96;
    return box - inset;
}

} // namespace quorvel

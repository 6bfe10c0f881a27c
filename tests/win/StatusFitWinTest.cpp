// The status line's texts in the real dialog: each one drawn with the status box's own font
// fits the box's text area (its formatting rectangle), and the headless backend's font
// metrics are the ones GDI gives for the dialog's font at 100, 125 and 150 %.
#include "platform/headless/HeadlessFontMetrics.h"
#include "res/resource.h"
#include "tests/StatusLineTexts.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace quorvel::test {
namespace {

INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// One dialog for the suite: Wine waits for a window manager each time a captioned window
// goes, and the test display has none.
class StatusFitWin : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_QUORVEL_DIALOG),
                                    nullptr, QuietDialogProc, 0);
    }
    static void TearDownTestSuite() {
        if (Dialog != nullptr)
            DestroyWindow(Dialog);
        Dialog = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(Dialog, nullptr);
        Status = GetDlgItem(Dialog, IDC_STATUS);
        ASSERT_NE(Status, nullptr);
        Font = reinterpret_cast<HFONT>(SendMessageW(Status, WM_GETFONT, 0, 0));
        ASSERT_NE(Font, nullptr);
    }
    // The width GDI gives `text` in `font`.
    static int Width(HFONT font, const std::u16string& text) {
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.c_str()),
                              static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        return size.cx;
    }

    // Where the status box, showing `text`, puts the right edge of its last character
    // (client pixels).
    int LastCharacterEnd(const std::u16string& text) const {
        SetWindowTextW(Status, reinterpret_cast<const wchar_t*>(text.c_str()));
        const LRESULT place = SendMessageW(Status, EM_POSFROMCHAR, text.size() - 1, 0);
        return static_cast<short>(LOWORD(place)) + Width(Font, text.substr(text.size() - 1));
    }

    static inline HWND Dialog = nullptr;
    HWND Status = nullptr;
    HFONT Font = nullptr;
};

TEST_F(StatusFitWin, EveryStatusTextFitsTheBoxWithItsFont) {
    RECT area{};
    SendMessageW(Status, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    const int room = area.right - area.left;
    ASSERT_GT(room, 100);
    for (const StatusLineText& t : StatusLineTexts()) {
        const int width = Width(Font, t.Text);
        std::printf("[ figure ] %-22s %3d of %d px\n", t.Name.c_str(), width, room);
        EXPECT_LE(width, room) << t.Name;
        // And as the box itself lays the text out: its last character ends inside the area.
        EXPECT_LE(LastCharacterEnd(t.Text), area.right) << t.Name;
    }
    // A line too long ends past the area: the check can tell.
    EXPECT_GT(LastCharacterEnd(u"No chess board found on the screen: nothing changed."),
              area.right);
}

// The headless metrics are GDI's: the text area of the status box at 100 %, and for each
// scale the dialog font's height, its average character width and every character's advance.
TEST_F(StatusFitWin, HeadlessFontMetricsAreGdis) {
    LOGFONTW face{};
    ASSERT_NE(GetObjectW(Font, sizeof face, &face), 0);
    RECT area{};
    SendMessageW(Status, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    RECT box{};
    GetWindowRect(Status, &box);
    const DialogFontMetrics& hundred = HeadlessDialogFont(96);
    EXPECT_EQ(hundred.EditInset, (box.right - box.left) - (area.right - area.left));
    for (const int dpi : {96, 120, 144}) {
        SCOPED_TRACE(dpi);
        LOGFONTW scaled = face;
        scaled.lfHeight = -MulDiv(8, dpi, 72);
        HFONT font = CreateFontIndirectW(&scaled);
        ASSERT_NE(font, nullptr);
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SIZE letters{};
        GetTextExtentPoint32W(dc, L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", 52,
                              &letters);
        int advances[kFontFirstChar + kFontCharCount] = {};
        GetCharWidth32W(dc, kFontFirstChar, kFontFirstChar + kFontCharCount - 1,
                        advances + kFontFirstChar);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        DeleteObject(font);

        const DialogFontMetrics& m = HeadlessDialogFont(dpi);
        const int average = (letters.cx / 26 + 1) / 2;
        EXPECT_EQ(m.Height, metrics.tmHeight);
        EXPECT_EQ(m.AverageWidth, average);
        std::string table;
        bool same = true;
        for (int c = 0; c < kFontCharCount; ++c) {
            table += std::to_string(advances[kFontFirstChar + c]) + ",";
            same = same && m.Advances[c] == advances[kFontFirstChar + c];
        }
        EXPECT_TRUE(same) << "GDI's advances at " << dpi << " dpi (face height " << metrics.tmHeight
                          << ", average " << average << "): " << table;
    }
}

} // namespace
} // namespace quorvel::test

// The dialogs built from the real resources by the real window manager: every control of
// dialog 102 with its id, class, caption, style and place, the About box, and the main
// dialog run modally through the Win32 backend from start to close.
#include "board/BoardWatch.h"
#include "framework/Dialog.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32WindowBackend.h"
#include "res/resource.h"
#include "settings/RegistryStore.h"
#include "state/SharedState.h"
#include "ui/AboutDlg.h"
#include "ui/PellwickDlg.h"

#include "WinTestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

// Compares the dialog resources with fixed tables, then runs the real dialogs modally. The
// resource tests create windows with PlainDialogProc, which keeps the dialog classes' own code
// out, and check them against kMainControls or literal values; TemplateReader parses the stored
// bytes for what live windows do not show. DoModal() blocks, so the modal tests first set a thread
// timer. Its callback runs inside the modal message loop, notes what it finds in Seen and posts
// the messages that end the run. The checks on Seen come after DoModal() returns, and
// MainDialogWin resets settings and shared state around each test.
std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// The buffer starts zeroed, so a window without text gives an empty string; text beyond 255
// characters is cut.
std::wstring TextOf(HWND hwnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

// TRUE for WM_INITDIALOG lets the system set the default focus, and FALSE leaves the other
// messages to the dialog manager. Nothing here alters a control, so the tests see the template as
// it was built.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Removes the key with its whole subtree. The result is ignored because a key that does not exist
// is as good as one just deleted.
void DeleteSettingsKey() {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\Quorvel");
}

using test::Pump;

// One row per control, in the order in which the windows are expected. An Id of -1 marks a static
// label, and the main dialog's test takes it as the sign that the control must not be a tab stop.
struct ExpectedControl {
    int Id;
    const wchar_t* Class;
    const wchar_t* Caption;
    DWORD Kind; // the button or combo kind bits, or edit style bits that must be set
    bool ReadOnly;
    // The right and bottom members hold a width and a height, not edges, so an edge is a sum: {65,
    // 144, 36, 12} ends at x 101 and y 156.
    RECT Place; // x, y, width, height in dialog units
};

// Template order is tab order.
const ExpectedControl kMainControls[] = {
    {IDOK, L"Button", L"Close", BS_DEFPUSHBUTTON, false, {110, 233, 60, 17}},
    {1000, L"Button", L"Play White", BS_PUSHBUTTON, false, {6, 42, 54, 24}},
    {1001, L"Edit", L"", ES_AUTOHSCROLL, true, {65, 144, 36, 12}},
    {1002, L"Edit", L"", ES_AUTOHSCROLL, true, {107, 144, 36, 12}},
    {1003, L"Edit", L"", ES_AUTOHSCROLL, true, {65, 162, 36, 12}},
    {1004, L"Edit", L"", ES_AUTOHSCROLL, true, {107, 162, 36, 12}},
    {1005, L"Button", L"Play Black", BS_PUSHBUTTON, false, {116, 42, 54, 24}},
    {1006, L"Edit", L"", ES_AUTOHSCROLL, true, {7, 24, 163, 12}},
    {1007, L"Button", L"Analyze Mode", BS_AUTOCHECKBOX, false, {7, 109, 72, 12}},
    {1008, L"Button", L"Drag and Drop", BS_AUTOCHECKBOX, false, {7, 127, 66, 12}},
    {1009, L"ComboBox", L"", CBS_DROPDOWN, false, {55, 73, 85, 12}},
    {1010, L"Button", L"ZeziziPlugin", BS_PUSHBUTTON, false, {6, 232, 60, 18}},
    {1011, L"Button", L"Save", BS_PUSHBUTTON, false, {146, 73, 24, 12}},
    {1012, L"Button", L"Set", BS_PUSHBUTTON, false, {6, 144, 39, 30}},
    {1030, L"Button", L"Find", BS_PUSHBUTTON, false, {146, 144, 24, 30}},
    {1015, L"Button", L"Stop", BS_PUSHBUTTON, false, {63, 42, 48, 24}},
    {1016, L"Button", L"Skip first DGT move", BS_AUTOCHECKBOX, false, {7, 92, 75, 11}},
    {1018, L"Edit", L"", ES_AUTOHSCROLL, false, {86, 205, 85, 12}},
    {1019, L"Button", L"Move Analysis", BS_AUTOCHECKBOX, false, {7, 205, 66, 10}},
    {1023, L"Edit", L"", ES_AUTOHSCROLL, true, {86, 186, 84, 11}},
    {1031, L"Button", L"Click the promotion picker", BS_AUTOCHECKBOX, false, {86, 109, 84, 20}},
    {-1, L"Static", L"Preset", SS_LEFT, false, {7, 73, 36, 12}},
    {-1, L"Static", L"DGT Move", SS_LEFT, false, {7, 187, 71, 11}},
};

// A child's rectangle in the dialog's client coordinates.
RECT ClientRectOf(HWND dialog, HWND child) {
    // Passing nullptr as the source window means screen coordinates, and the count of 2 makes the
    // call treat the rectangle as its two corner points.
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The dialog manager converts the position and the size separately.
RECT DialogUnitsToPixels(HWND dialog, const RECT& place) {
    // Each conversion rounds by itself, so converting the far edge in one go could be a pixel off.
    // With a horizontal base unit of 7, a left of 7 becomes 12 and a width of 75 becomes 131,
    // together 143, while the edge at 82 would become 144.
    RECT origin = {place.left, place.top, 0, 0};
    RECT size = {place.right, place.bottom, 0, 0};
    MapDialogRect(dialog, &origin);
    MapDialogRect(dialog, &size);
    return RECT{origin.left, origin.top, origin.left + size.left, origin.top + size.top};
}

TEST(DialogResourceWin, MainDialogHasEveryControlInTabOrder) {
    HWND dialog =
        CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_QUORVEL_DIALOG), nullptr,
                           PlainDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog), L"Quorvel 0.8");
    const LONG_PTR style = GetWindowLongPtrW(dialog, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(dialog, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_VISIBLE);
    // WS_CAPTION consists of two bits, so it is compared as a whole; a plain non-zero test would
    // also accept a window that has just one of them.
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);

    RECT client;
    GetClientRect(dialog, &client);
    // The template's size describes the client area without caption and frame, so it is compared
    // with GetClientRect() after conversion to pixels.
    RECT size = {0, 0, 178, 257};
    MapDialogRect(dialog, &size);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);

    std::vector<HWND> children;
    // The child windows are walked in z-order, which for a freshly created dialog is the order of
    // the template and therefore the tab order that the table lists.
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    // Fatal on purpose: the loop below uses the child's index in kMainControls, so a surplus child
    // would read past the table.
    ASSERT_EQ(children.size(), std::size(kMainControls));
    for (size_t i = 0; i < children.size(); ++i) {
        const ExpectedControl& control = kMainControls[i];
        HWND c = children[i];
        SCOPED_TRACE(testing::Message() << "control " << i << " id " << control.Id);
        const DWORD s = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_STYLE));
        EXPECT_EQ(GetDlgCtrlID(c), control.Id);
        // Window class names do not depend on case, so the comparison ignores it too.
        EXPECT_EQ(_wcsicmp(ClassOf(c).c_str(), control.Class), 0) << ClassOf(c).c_str();
        // The window text of a drop-down combo is what stands in its edit field, not a caption
        // from the template.
        if (std::wstring(control.Class) != L"ComboBox") {
            EXPECT_EQ(TextOf(c), control.Caption);
        }
        if (std::wstring(control.Class) == L"Button") {
            EXPECT_EQ(s & BS_TYPEMASK, control.Kind);
        }
        if (std::wstring(control.Class) == L"ComboBox") {
            // The two low bits hold the combo's kind as a number, so they are masked and compared
            // together. CBS_SORT must be absent because a sorted list would not keep its entries
            // in the order they were added.
            EXPECT_EQ(s & 3u, control.Kind);
            EXPECT_FALSE(s & CBS_SORT);
        }
        if (std::wstring(control.Class) == L"Edit") {
            EXPECT_TRUE(s & ES_AUTOHSCROLL);
            EXPECT_EQ((s & ES_READONLY) != 0, control.ReadOnly);
        }
        // Everything but the labels must be reachable by Tab, the read-only edits included.
        EXPECT_EQ((s & WS_TABSTOP) != 0, control.Id != -1);
        EXPECT_TRUE(s & WS_VISIBLE);
        const RECT want = DialogUnitsToPixels(dialog, control.Place);
        const RECT got = ClientRectOf(dialog, c);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.right - got.left, want.right - want.left);
        if (std::wstring(control.Class) != L"ComboBox") { // a combo's height is its edit's
            EXPECT_EQ(got.bottom - got.top, want.bottom - want.top);
        }
    }
    DestroyWindow(dialog);
}

// Controls added beside the old ones must find room of their own.
TEST(DialogResourceWin, NoTwoControlsOverlap) {
    // Works on the table alone, in dialog units; the test above ties the table to the real
    // windows. Starting j at i + 1 takes each pair once.
    for (size_t i = 0; i < std::size(kMainControls); ++i) {
        for (size_t j = i + 1; j < std::size(kMainControls); ++j) {
            const RECT& a = kMainControls[i].Place;
            const RECT& b = kMainControls[j].Place;
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis, so touching edges are allowed. "Analyze Mode" ends at y 109 + 12 = 121 and
            // "Drag and Drop" starts at 127, so they are apart although they share the same
            // columns.
            const bool apart = a.left + a.right <= b.left || b.left + b.right <= a.left ||
                               a.top + a.bottom <= b.top || b.top + b.bottom <= a.top;
            EXPECT_TRUE(apart) << "controls " << i << " and " << j;
        }
        const RECT& a = kMainControls[i].Place;
        // Keeps the controls inside the 178 by 257 client area. The tightest values in the table
        // are a right edge of 86 + 85 = 171 and a bottom of 233 + 17 = 250.
        EXPECT_LE(a.left + a.right, 178) << "control " << i;
        EXPECT_LE(a.top + a.bottom, 257) << "control " << i;
    }
}

// The stored template itself (DLGTEMPLATEEX), for what the live windows change: a combo
// box hands its scroll bar to its list, and the font is only seen in the resource.
struct TemplateReader {
    // The read position, moved on by each read. The fields carry no tags, so a caller has to read
    // or skip them in stored order; one left out would shift the meaning of all that follow.
    const BYTE* P;
    WORD Word() {
        WORD w;
        // Copied instead of read through a cast pointer, because after a string of 16-bit units a
        // field need not lie on its natural boundary.
        memcpy(&w, P, 2);
        P += 2;
        return w;
    }
    DWORD Dword() {
        DWORD d;
        memcpy(&d, P, 4);
        P += 4;
        return d;
    }
    // Menu, class, title and the like come in three forms: a zero word for none, 0xFFFF followed
    // by a number, or a zero-terminated string. The numbered form comes back with a "#" before it,
    // so the words 0xFFFF and 133 give "#133" and cannot be confused with an empty result.
    std::wstring SzOrOrd() {
        std::wstring out;
        if (WORD first = Word(); first == 0xFFFF)
            return L"#" + std::to_wstring(Word());
        else if (first != 0) {
            out.push_back(static_cast<wchar_t>(first));
            while (WORD c = Word())
                out.push_back(static_cast<wchar_t>(c));
        }
        return out;
    }
    void Align() {
        // Rounds up to the next multiple of four and leaves an aligned address as it is: an
        // address ending in 6 becomes 9 after the addition and 8 after the mask.
        P = reinterpret_cast<const BYTE*>((reinterpret_cast<UINT_PTR>(P) + 3) & ~UINT_PTR{3});
    }
};

TEST(DialogResourceWin, MainTemplateStylesAndFont) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDD_QUORVEL_DIALOG), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    TemplateReader r{static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)))};
    EXPECT_EQ(r.Word(), 1);      // dlgVer
    EXPECT_EQ(r.Word(), 0xFFFF); // extended template
    r.Dword();                   // help id
    const DWORD exStyle = r.Dword();
    const DWORD style = r.Dword();
    // Both style words are compared whole, so an added or missing bit fails here, whereas the live
    // window test looks at selected bits.
    EXPECT_EQ(exStyle, static_cast<DWORD>(WS_EX_TOPMOST | WS_EX_APPWINDOW));
    EXPECT_EQ(style, static_cast<DWORD>(DS_SETFONT | DS_FIXEDSYS | WS_POPUP | WS_VISIBLE |
                                        WS_CAPTION | WS_SYSMENU));
    const WORD count = r.Word();
    EXPECT_EQ(count, std::size(kMainControls));
    // The four words are x, y, width and height. They are signed in the template, hence the casts
    // to short.
    EXPECT_EQ(static_cast<short>(r.Word()), 0);
    EXPECT_EQ(static_cast<short>(r.Word()), 0);
    EXPECT_EQ(static_cast<short>(r.Word()), 178);
    EXPECT_EQ(static_cast<short>(r.Word()), 257);
    EXPECT_EQ(r.SzOrOrd(), L""); // menu
    EXPECT_EQ(r.SzOrOrd(), L""); // class
    EXPECT_EQ(r.SzOrOrd(), L"Quorvel 0.8");
    EXPECT_EQ(r.Word(), 8); // point size
    r.Word();               // weight
    r.Word();               // italic, charset
    EXPECT_EQ(r.SzOrOrd(), L"MS Shell Dlg");
    // The count was checked without stopping the test, so the loop also stops at the end of the
    // table and does not index past it.
    for (WORD i = 0; i < count && i < std::size(kMainControls); ++i) {
        SCOPED_TRACE(testing::Message() << "item " << i);
        // Each item begins on a four-byte boundary, while the strings and extra data before it can
        // end anywhere. Without this step the reads would drift off the fields.
        r.Align();
        r.Dword(); // help id
        r.Dword(); // extended style
        const DWORD s = r.Dword();
        // Skips the item's position and size, which the live window test checks in pixels.
        for (int k = 0; k < 4; ++k)
            r.Word();
        // The extended template stores the id in 32 bits, so a label's 0xFFFFFFFF turns into the
        // table's -1.
        const int id = static_cast<int>(r.Dword());
        const std::wstring cls = r.SzOrOrd();
        r.SzOrOrd(); // title
        // The length in bytes of the item's creation data, which has to be stepped over to reach
        // the next item.
        const WORD extra = r.Word();
        r.P += extra;
        EXPECT_EQ(id, kMainControls[i].Id);
        if (id == IDC_PRESET) {
            EXPECT_EQ(cls, L"#133"); // the combo box class atom
            // The mask takes in the bits that must be absent as well as those that must be
            // present, so a sorted list or a pure drop-down list fails the comparison.
            EXPECT_EQ(s & (CBS_DROPDOWN | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
                      static_cast<DWORD>(CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP));
        }
        if (cls == L"#129") { // edits
            EXPECT_TRUE(s & ES_AUTOHSCROLL);
            EXPECT_TRUE(s & WS_BORDER);
        }
    }
}

TEST(DialogResourceWin, AboutBoxHasItsTextAndOkButton) {
    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUTBOX),
                                     nullptr, PlainDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog), L"About Quorvel");
    EXPECT_TRUE(GetWindowLongPtrW(dialog, GWL_STYLE) & WS_CAPTION);
    RECT client;
    GetClientRect(dialog, &client);
    RECT size = {0, 0, 170, 62};
    MapDialogRect(dialog, &size);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    // The walk over the siblings fixes the order: first the text, then the OK button, and the
    // nullptr at the end shows that there is no third control.
    HWND text = GetWindow(dialog, GW_CHILD);
    ASSERT_NE(text, nullptr);
    // The template's own line: the box puts the version beside it as it opens.
    EXPECT_EQ(TextOf(text), L"Quorvel");
    EXPECT_EQ(GetDlgCtrlID(text), IDC_ABOUT_VERSION);
    EXPECT_EQ(_wcsicmp(ClassOf(text).c_str(), L"Static"), 0);
    HWND ok = GetWindow(text, GW_HWNDNEXT);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(GetDlgCtrlID(ok), IDOK);
    EXPECT_EQ(TextOf(ok), L"OK");
    EXPECT_EQ(GetWindowLongPtrW(ok, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    const RECT want = DialogUnitsToPixels(dialog, RECT{113, 41, 50, 14});
    const RECT got = ClientRectOf(dialog, ok);
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(GetWindow(ok, GW_HWNDNEXT), nullptr);
    DestroyWindow(dialog);
}

// The version the About box shows is the version resource's, which is the project's.
TEST(DialogResourceWin, ProgramVersionIsTheVersionResources) {
    Win32WindowBackend backend(GetModuleHandleW(nullptr));
    // The empty u"" literal before the macro makes the joined literal UTF-16, the type the backend
    // returns, from a macro that holds an ordinary string literal.
    EXPECT_EQ(backend.ProgramVersion(), u"" QUORVEL_PROJECT_VERSION);
    EXPECT_EQ(AboutVersionText(backend.ProgramVersion()),
              u"Quorvel, Version " QUORVEL_PROJECT_VERSION);
}

// "What Quorvel sees": a popup with a close box, not topmost of its own (its owner is), its
// picture a bitmap static, the figures and status read-only edits, then its two buttons.
TEST(DialogResourceWin, DiagnosticWindowHasItsPictureFiguresAndButtons) {
    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_DIAGNOSTIC),
                                     nullptr, PlainDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog), L"What Quorvel sees");
    const LONG_PTR style = GetWindowLongPtrW(dialog, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST);
    struct Expected {
        int Id;
        const wchar_t* Class;
        const wchar_t* Caption;
    };
    const Expected controls[] = {
        {IDC_DIAG_PICTURE, L"Static", L""}, {IDC_DIAG_FIGURES, L"Edit", L""},
        {IDC_DIAG_STATUS, L"Edit", L""},    {IDC_DIAG_SAVE, L"Button", L"Save image"},
        {IDCANCEL, L"Button", L"Close"},
    };
    // Moves along the siblings in step with the table. The fatal check in the loop stops the test
    // if a control is missing, and the check after the loop catches a surplus one.
    HWND c = GetWindow(dialog, GW_CHILD);
    for (const Expected& want : controls) {
        SCOPED_TRACE(testing::Message() << "id " << want.Id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(GetDlgCtrlID(c), want.Id);
        EXPECT_EQ(_wcsicmp(ClassOf(c).c_str(), want.Class), 0) << ClassOf(c).c_str();
        EXPECT_EQ(TextOf(c), want.Caption);
        const DWORD s = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_STYLE));
        if (want.Id == IDC_DIAG_PICTURE) {
            EXPECT_EQ(s & SS_TYPEMASK, static_cast<DWORD>(SS_BITMAP));
        }
        if (std::wstring(want.Class) == L"Edit") {
            EXPECT_TRUE(s & ES_READONLY);
        }
        c = GetWindow(c, GW_HWNDNEXT);
    }
    EXPECT_EQ(c, nullptr);
    // The picture area is what the picture is fitted to: larger than the main dialog's board
    // fields, square enough for a board.
    RECT area;
    GetClientRect(GetDlgItem(dialog, IDC_DIAG_PICTURE), &area);
    // These are pixels of the live window, not dialog units, so the result depends on the dialog
    // font's size and a lower bound is checked.
    EXPECT_GE(area.right, 250);
    EXPECT_GE(area.bottom, 250);
    DestroyWindow(dialog);
}

TEST(DialogResourceWin, StringsOfTheTable) {
    wchar_t text[128] = {};
    // LoadStringW returns the number of characters copied and 0 for an id that is not in the
    // table, so the text is compared just when it was really loaded.
    ASSERT_GT(LoadStringW(GetModuleHandleW(nullptr), IDS_ABOUTBOX, text, 128), 0);
    EXPECT_STREQ(text, L"&About Quorvel...");
    ASSERT_GT(LoadStringW(GetModuleHandleW(nullptr), IDS_DIAGNOSTIC, text, 128), 0);
    EXPECT_STREQ(text, L"&What Quorvel sees...");
    ASSERT_GT(LoadStringW(GetModuleHandleW(nullptr), IDS_SOCKETS_INIT_FAILED, text, 128), 0);
    EXPECT_STREQ(text, L"Windows sockets initialization failed.");
    ASSERT_GT(LoadStringW(GetModuleHandleW(nullptr), IDS_OLE_INIT_FAILED, text, 128), 0);
    EXPECT_STREQ(
        text,
        L"OLE initialization failed.  Make sure that the OLE libraries are the correct version.");
    EXPECT_NE(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME)), nullptr);
}

// What the test's thread timer saw while the real dialog ran.
struct Observed {
    HWND Dialog = nullptr;
    RECT Window = {};
    std::wstring Status;
    std::wstring Preset;
    int PresetCount = -1;
    bool StopEnabled = true;
    bool PluginEnabled = true;
    bool HasAboutItem = false;
    bool HasDiagnosticItem = false;
    bool HookInstalled = false;
    bool PromotionPickerChecked = false;
    bool CloseHasFocus = false;
    HWND AboutOwner = nullptr;
    bool AboutClosing = false;
    int Step = 0;
};
// Global because a timer callback gets no pointer of its own through which the test could hand it
// a place for its findings.
Observed Seen;

void Observe(HWND dialog) {
    Seen.Dialog = dialog;
    GetWindowRect(dialog, &Seen.Window);
    Seen.Status = TextOf(GetDlgItem(dialog, IDC_STATUS));
    Seen.Preset = TextOf(GetDlgItem(dialog, IDC_PRESET));
    Seen.PresetCount = static_cast<int>(SendDlgItemMessageW(dialog, IDC_PRESET, CB_GETCOUNT, 0, 0));
    Seen.StopEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_STOP)) != 0;
    Seen.PluginEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_PLUGIN)) != 0;
    Seen.CloseHasFocus = GetFocus() == GetDlgItem(dialog, IDOK);
    // With FALSE the call returns the window's own copy of the system menu, including the items
    // added to it.
    HMENU menu = GetSystemMenu(dialog, FALSE);
    const int items = GetMenuItemCount(menu);
    wchar_t text[64] = {};
    GetMenuStringW(menu, items - 1, text, 64, MF_BYPOSITION);
    // Counted from the end, the last item is "About", the one before it a separator and the third
    // from the end the diagnostic item. The system's own items come before these, so their number
    // does not matter.
    Seen.HasAboutItem = items >= 2 && GetMenuItemID(menu, items - 1) == IDM_ABOUTBOX &&
                        std::wstring(text) == L"&About Quorvel..." &&
                        (GetMenuState(menu, items - 2, MF_BYPOSITION) & MF_SEPARATOR);
    GetMenuStringW(menu, items - 3, text, 64, MF_BYPOSITION);
    Seen.HasDiagnosticItem = items >= 3 && GetMenuItemID(menu, items - 3) == IDM_DIAGNOSTIC &&
                             std::wstring(text) == L"&What Quorvel sees...";
    Seen.HookInstalled = SharedState.MouseHook != nullptr;
    Seen.PromotionPickerChecked = IsDlgButtonChecked(dialog, IDC_PROMOTION_PICKER) == BST_CHECKED;
}

// A thread timer that plays the user: look at the dialog after a few ticks, open the
// About box from the system menu, close it, then press "Close".
void CALLBACK DriveMainDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    // Until the window can be found the call returns without counting, so Step counts the firings
    // since the dialog appeared. The first two are left to the dialog's own start, and the third
    // does the looking.
    HWND dialog = FindWindowW(nullptr, L"Quorvel 0.8");
    if (dialog == nullptr)
        return;
    ++Seen.Step;
    if (Seen.Step < 3)
        return;
    if (Seen.Step == 3) {
        Observe(dialog);
        // What the dialog measured is scribbled over; the system's word that the desktop
        // changed makes it measure the virtual screen again.
        SharedState.ScreenLeft = 12345;
        SharedState.ScreenWidth = 1;
        // Both messages are posted, so they are handled in this order after the callback has
        // returned. Sending the second would hold the callback up until the About box was closed
        // again.
        PostMessageW(dialog, WM_DISPLAYCHANGE, 32,
                     MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
        PostMessageW(dialog, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        return;
    }
    HWND about = FindWindowW(nullptr, L"About Quorvel");
    // The first sight of the box notes its owner and asks it to close. AboutClosing keeps later
    // firings from posting a second OK while the box is still going away.
    if (about != nullptr && !Seen.AboutClosing) {
        Seen.AboutOwner = GetWindow(about, GW_OWNER);
        Seen.AboutClosing = true;
        PostMessageW(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return;
    }
    // Waits while the box is open, and also while it has not yet been seen. After 40 counted
    // firings, about six seconds at 150 ms, it gives up and closes the main dialog, so a box that
    // never opens ends as a failed check and not as a hang.
    if (about != nullptr || (!Seen.AboutClosing && Seen.Step < 40))
        return;
    // The timer goes before "Close" is posted, so that no further firing can press the button a
    // second time.
    KillTimer(nullptr, timer);
    // The "Close" button ends the run through OnOK.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

class MainDialogWin : public ::testing::Test {
  protected:
    // Deleting the key makes each test a first run without saved settings, and a fresh Seen keeps
    // findings of an earlier test out of this one.
    void SetUp() override {
        ResetSharedState();
        ResetBoardWatch();
        DeleteSettingsKey();
        InstallWin32Platform(GetModuleHandleW(nullptr));
        Seen = Observed{};
    }
    void TearDown() override {
        DeleteSettingsKey();
        ResetSharedState();
        ResetBoardWatch();
    }
};

TEST_F(MainDialogWin, RunsFromStartThroughTheAboutBoxToClose) {
    CWnd desktop;
    // Stored before the dialog exists, since it takes its place from the settings when it starts.
    // The window is not moved during the run, so the same 40 and 30 must be read back after the
    // close.
    WriteIntValue(desktop, u"WINDOW.POS.X", 40);
    WriteIntValue(desktop, u"WINDOW.POS.Y", 30);
    std::intptr_t code = 0;
    {
        // The dialog lives in a scope of its own, so it is already destroyed when the checks on
        // what it left behind are made.
        CPellwickDlg dialog(nullptr, nullptr, nullptr);
        // A timer without a window fires only when this thread dispatches messages, so the
        // callback first runs inside DoModal(). It must be set before that call, which does not
        // return until the callback has closed the dialog.
        ASSERT_NE(SetTimer(nullptr, 0, 150, DriveMainDialog), 0u);
        code = dialog.DoModal();
    }
    EXPECT_EQ(code, IDOK);
    ASSERT_NE(Seen.Dialog, nullptr);
    EXPECT_EQ(Seen.Window.left, 40);
    EXPECT_EQ(Seen.Window.top, 30);
    EXPECT_EQ(Seen.Status, L"Initializing ...");
    EXPECT_EQ(Seen.PresetCount, 5);
    EXPECT_EQ(Seen.Preset, L"<PRESET1>");
    EXPECT_FALSE(Seen.StopEnabled);
    EXPECT_FALSE(Seen.PluginEnabled);
    EXPECT_TRUE(Seen.HasAboutItem);
    EXPECT_TRUE(Seen.HasDiagnosticItem);
    EXPECT_TRUE(Seen.CloseHasFocus);
    EXPECT_EQ(Seen.AboutOwner, Seen.Dialog); // opened from the system menu item
    EXPECT_TRUE(Seen.HookInstalled);
    EXPECT_EQ(SharedState.MouseHook, nullptr); // removed by the exit step
    // Absolute input is scaled over the virtual screen, all monitors together.
    EXPECT_EQ(SharedState.ScreenLeft, GetSystemMetrics(SM_XVIRTUALSCREEN));
    EXPECT_EQ(SharedState.ScreenTop, GetSystemMetrics(SM_YVIRTUALSCREEN));
    EXPECT_EQ(SharedState.ScreenWidth, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(SharedState.ScreenHeight, GetSystemMetrics(SM_CYVIRTUALSCREEN));
    EXPECT_GT(SharedState.ScreenWidth, 0);
    // A first run: the preset was never saved, so the picker is clicked.
    EXPECT_TRUE(Seen.PromotionPickerChecked);

    // Starting from 0 makes a value that was not found in the store fail against 40 and 30.
    std::int32_t x = 0, y = 0;
    ReadIntValue(desktop, u"WINDOW.POS.X", x);
    ReadIntValue(desktop, u"WINDOW.POS.Y", y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);
}

void CALLBACK CloseAboutBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND about = FindWindowW(nullptr, L"About Quorvel");
    if (about == nullptr)
        return;
    // Stops at the first sight of the box, so OK is posted once. Status and Dialog are borrowed
    // here for the box's text and its owner; the text must be read before the box closes.
    KillTimer(nullptr, timer);
    Seen.Status = TextOf(GetWindow(about, GW_CHILD));
    Seen.Dialog = GetWindow(about, GW_OWNER);
    PostMessageW(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST_F(MainDialogWin, AboutBoxRunsModallyAndEndsWithOk) {
    // Opens the box on its own, without the main dialog, so its text comes from the box's own
    // start-up code alone.
    CAboutDlg about;
    ASSERT_NE(SetTimer(nullptr, 0, 100, CloseAboutBox), 0u);
    EXPECT_EQ(about.DoModal(), IDOK);
    // The version resource's version, put beside the template's "Quorvel" as the box opens.
    EXPECT_EQ(Seen.Status, L"Quorvel, Version " QUORVEL_PROJECT_VERSION);
}

} // namespace
} // namespace quorvel

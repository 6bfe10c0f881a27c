// e2e-probe.exe: tells the end-to-end scripts where a window's controls are and what
// state they are in, so that the scripts can click them with real X clicks.
//   e2e-probe window TITLE          -> "LEFT TOP RIGHT BOTTOM" of the top-level window
//   e2e-probe control TITLE ID      -> "CX CY ENABLED CHECKED TEXT" of its child control
//                                      (CX, CY: the control's centre in screen pixels)
//   e2e-probe syscommand TITLE ID   -> posts the window menu's command ID to the window, as
//                                      choosing the item does
// Exit code 0 when found, 1 when not, 2 on a bad command line. One-shot, single thread.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

void Print(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &s[0], n,
                            nullptr, nullptr);
    s += '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), s.data(), static_cast<DWORD>(s.size()), &written,
              nullptr);
}

int Run(int argc, wchar_t** argv) {
    if (argc < 3)
        return 2;
    const std::wstring what = argv[1];
    HWND top = FindWindowW(nullptr, argv[2]);
    if (!top)
        return 1;
    if (what == L"window") {
        RECT r;
        GetWindowRect(top, &r);
        Print(std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
              std::to_wstring(r.right) + L" " + std::to_wstring(r.bottom));
        return 0;
    }
    if (what == L"syscommand") {
        if (argc < 4)
            return 2;
        return PostMessageW(top, WM_SYSCOMMAND, static_cast<WPARAM>(_wtoi(argv[3])), 0) ? 0 : 1;
    }
    if (what != L"control" || argc < 4)
        return 2;
    HWND ctl = GetDlgItem(top, _wtoi(argv[3]));
    if (!ctl)
        return 1;
    RECT r;
    GetWindowRect(ctl, &r);
    DWORD_PTR checked = 0;
    SendMessageTimeoutW(ctl, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &checked);
    wchar_t text[512] = {};
    DWORD_PTR len = 0;
    SendMessageTimeoutW(ctl, WM_GETTEXT, 511, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        2000, &len);
    Print(std::to_wstring((r.left + r.right) / 2) + L" " + std::to_wstring((r.top + r.bottom) / 2) +
          L" " + (IsWindowEnabled(ctl) ? L"1" : L"0") + L" " +
          std::to_wstring(static_cast<int>(checked)) + L" " + text);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    try {
        return Run(argc, argv);
    } catch (...) {
        return 2;
    }
}

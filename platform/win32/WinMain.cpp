// Entry point of quorvel.exe: installs the Win32 seams, then runs the application's
// start-up and shutdown on this thread, which becomes the dialog's UI thread.
#include "app/MainDialog.h"
#include "app/PellwickApp.h"
#include "platform/win32/Win32AppPlatform.h"
#include "platform/win32/Win32AutomationServer.h"
#include "platform/win32/Win32CallThread.h"
#include "platform/win32/Win32LibraryLoader.h"
#include "platform/win32/Win32Platform.h"
#include "recognition/CaptureWorker.h"
#include "ui/PellwickDlg.h"

#include <windows.h>

#include <cwchar>

namespace {

// QUORVEL_PACE=plain runs the capture at a plain pace (a full copy every pass, 10 ms apart,
// results taken in by the 100 ms tick alone), so that tools/bench.sh can measure it beside
// the program's own pace. Not a user setting.
void ApplyPaceForComparison() {
    wchar_t value[16] = {};
    const DWORD n = GetEnvironmentVariableW(L"QUORVEL_PACE", value, 16);
    if (n == 0 || n >= 16 || std::wcscmp(value, L"plain") != 0)
        return;
    quorvel::CaptureWorker::Pace pace;
    pace.FullEveryPass = true;
    pace.PauseAfterChange = 10;
    pace.PauseWhenStill = 10;
    pace.PauseUserToMove = 10;
    pace.PauseBoardUnseen = 10;
    quorvel::SetCaptureWorkerPace(pace);
    quorvel::SetQuickIntake(false);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace quorvel;
    try {
        InstallWin32Platform(instance);
        ApplyPaceForComparison();

        static Win32AppPlatform platform(instance);
        static Win32AutomationServer automation;
        static Win32LibraryLoader loader;
        AppSeams seams;
        seams.Platform = &platform;
        seams.Automation = &automation;
        seams.Loader = &loader;
        seams.LibraryThread = StartWin32CallThread();
        seams.MakeDialog = &MakeMainDialog;

        static CPellwickApp app(seams);
        app.InitInstance();
        return app.ExitInstance();
    } catch (...) {
        return 3;
    }
}

// Entry point of quorvel.exe: installs the Win32 seams, then runs the application's
// start-up and shutdown on this thread, which becomes the dialog's UI thread.
#include "app/MainDialog.h"
#include "app/PellwickApp.h"
#include "platform/win32/Win32AppPlatform.h"
#include "platform/win32/Win32AutomationServer.h"
#include "platform/win32/Win32LibraryLoader.h"
#include "platform/win32/Win32Platform.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace quorvel;
    try {
        InstallWin32Platform(instance);

        static Win32AppPlatform platform(instance);
        static Win32AutomationServer automation;
        static Win32LibraryLoader loader;
        AppSeams seams;
        seams.Platform = &platform;
        seams.Automation = &automation;
        seams.Loader = &loader;
        seams.MakeDialog = &MakeMainDialog;

        static CPellwickApp app(seams);
        app.InitInstance();
        return app.ExitInstance();
    } catch (...) {
        return 3;
    }
}

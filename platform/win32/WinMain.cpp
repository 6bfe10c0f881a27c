// Entry point of quorvel.exe: installs the Win32 seams, then runs the application's
// start-up and shutdown on this thread, which becomes the dialog's UI thread.
#include "app/MainDialog.h"
#include "app/PellwickApp.h"
#include "platform/InputSink.h"
#include "platform/win32/AppPlatformWin32.h"
#include "platform/win32/AutomationServerWin32.h"
#include "platform/win32/LibraryLoaderWin32.h"
#include "platform/win32/Win32Framework.h"
#include "platform/win32/Win32InputSink.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace quorvel;
    try {
        // The library may call back from the moment its callbacks are registered, so
        // the sink is in place before start-up runs and stays for the whole process.
        static Win32InputSink inputSink;
        SetInputSink(&inputSink);
        InstallWin32Framework(instance);

        static AppPlatformWin32 platform(instance);
        static AutomationServerWin32 automation;
        static LibraryLoaderWin32 loader;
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

/*
 * Builds the process's Win32 services, hands them to one application object, runs it and turns its
 * exit into the process's exit code.
 */
#include "platform/win32/Win32AppMain.h"

#include "app/MainDialog.h"
#include "app/PellwickApp.h"
#include "platform/win32/Win32AppPlatform.h"
#include "platform/win32/Win32AutomationServer.h"
#include "platform/win32/Win32CallThread.h"
#include "platform/win32/Win32LibraryLoader.h"
#include "platform/win32/Win32Platform.h"

namespace quorvel {

int RunQuorvel(HINSTANCE instance) noexcept {
    try {
        InstallWin32Platform(instance);

        // Static, so the addresses stored in the seams stay valid after this function returns, up
        // to the static destruction at process exit.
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

} // namespace quorvel

#include "app/PellwickApp.h"

#include "app/CommandLine.h"
#include "eboard/EboardCalls.h"
#include "state/SharedState.h"
#include "ui/PellwickDlg.h"

namespace quorvel {

namespace {

// Clears the main window however the dialog's run ends.
struct MainDialogScope {
    explicit MainDialogScope(CPellwickDlg* dialog) { SetMainDialog(dialog); }
    ~MainDialogScope() { SetMainDialog(nullptr); }
    MainDialogScope(const MainDialogScope&) = delete;
    MainDialogScope& operator=(const MainDialogScope&) = delete;
};

} // namespace

CPellwickApp::CPellwickApp(AppSeams seams) : Seams(std::move(seams)) {}

void CPellwickApp::ReportStartupFailure(int stringId, const char16_t* fallback) {
    std::u16string text = Seams.Platform->LoadResourceString(stringId);
    if (text.empty())
        text = fallback;
    Seams.Platform->ShowMessage(text);
    Failed = true;
}

bool CPellwickApp::InitInstance() {
    AppPlatform& platform = *Seams.Platform;
    AutomationServer& automation = *Seams.Automation;

    platform.InitCommonControls();
    if (RestartManagerSupportFlags & kRestartSupportRestart)
        platform.RegisterForRestart();

    if (!platform.StartSockets(1, 1)) {
        ReportStartupFailure(kSocketsInitFailedString, kSocketsInitFailedText);
        return false;
    }
    SocketsStarted = true;
    if (!platform.StartOle()) {
        ReportStartupFailure(kOleInitFailedString, kOleInitFailedText);
        return false;
    }
    OleStarted = true;

    const CommandLineInfo command = ParseCommandLine(platform.CommandLineArguments());
    if (command.RunEmbedded || command.RunAutomated) {
        ClassObjectsRegistered = automation.RegisterClassObjects();
    } else if (command.Registration == RegistrationRequest::Unregister) {
        const bool classesRemoved = automation.UpdateClassRegistry(false);
        const bool libraryRemoved = automation.UnregisterTypeLibrary();
        Failed = !(classesRemoved && libraryRemoved);
        return false;
    } else {
        // One Quorvel at a time: two would both replay every e-board move and both hand the
        // opponent's moves over. The one running comes to the front instead, and this start
        // ends before it loads the library. Registration switches (the installer's) still run.
        if (command.Registration == RegistrationRequest::None && !platform.ClaimOnlyInstance()) {
            platform.ShowRunningInstance();
            return false;
        }
        // Written on every start so that a moved program stays reachable; a user without
        // the right to write simply keeps the old entries.
        const bool classesWritten = automation.UpdateClassRegistry(true);
        const bool libraryWritten = automation.RegisterTypeLibrary();
        if (command.Registration == RegistrationRequest::Register) {
            Failed = !(classesWritten && libraryWritten);
            return false;
        }
    }

    UseEboardCallThread(Seams.LibraryThread);
    const EboardBinding binding = LoadEboardLibrary(*Seams.Loader);
    SharedState.EboardLibraryMissing = binding.Library == nullptr;

    std::unique_ptr<AppDialog> dialog =
        Seams.MakeDialog(binding._DGTDLL_ShowDialog, binding._DGTDLL_HideDialog,
                         binding._DGTDLL_DisplayClockMessage);
    if (!dialog) {
        Failed = true;
        return false;
    }
    SharedState._DGTDLL_PlayBlackMove = binding._DGTDLL_PlayBlackMove;
    SharedState._DGTDLL_PlayWhiteMove = binding._DGTDLL_PlayWhiteMove;
    SharedState._DGTDLL_UseSAN = binding._DGTDLL_UseSAN;
    {
        MainDialogScope running(dialog->Window());
        dialog->DoModal();
    }
    // The user has closed: from here on a library callback returns at once, touching
    // nothing (it may come from the library's unload, or from a thread the system is about
    // to cut off while it holds a lock). A hand-over under way gets a moment to end.
    SharedState.ProcessEnding = true;
    WaitForEboardCalls(kLibraryCallGrace);
    dialog.reset();
    return false;
}

int CPellwickApp::ExitInstance() {
    if (ClassObjectsRegistered) {
        Seams.Automation->RevokeClassObjects();
        ClassObjectsRegistered = false;
    }
    if (OleStarted) {
        Seams.Platform->StopOle();
        OleStarted = false;
    }
    if (SocketsStarted) {
        Seams.Platform->StopSockets();
        SocketsStarted = false;
    }
    return Failed ? 1 : 0;
}

} // namespace quorvel

// CPellwickApp: the application object. InitInstance prepares the platform, handles the
// automation switches of the command line, binds the e-board library, registers its
// callbacks and runs the main dialog modally; ExitInstance takes back what InitInstance
// set up. Both run on the main thread, which is the dialog's UI thread. The application
// borrows its seams; they must outlive it. There is one application per process.
#pragma once

#include "app/EboardBinding.h"
#include "platform/AppPlatform.h"
#include "platform/AutomationServer.h"
#include "platform/CallThread.h"
#include "platform/LibraryLoader.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quorvel {

class CPellwickDlg;

// The main dialog as start-up sees it: constructed, run modally, destroyed.
class AppDialog {
  public:
    virtual ~AppDialog() = default;
    // The dialog that automation objects attach to while it runs.
    virtual CPellwickDlg* Window() = 0;
    virtual std::intptr_t DoModal() = 0;
};

using DialogFactory = std::function<std::unique_ptr<AppDialog>(DgtShowDialogFn, DgtHideDialogFn,
                                                               DgtDisplayClockMessageFn)>;

struct AppSeams {
    AppPlatform* Platform = nullptr;
    AutomationServer* Automation = nullptr;
    LibraryLoader* Loader = nullptr;
    // The e-board library's own thread, where it is loaded and every call into it is made;
    // null makes every call on the main thread.
    CallThread* LibraryThread = nullptr;
    DialogFactory MakeDialog;
};

inline constexpr int kOleInitFailedString = 100;
inline constexpr int kSocketsInitFailedString = 103;
inline constexpr char16_t kOleInitFailedText[] =
    u"OLE initialization failed.  Make sure that the OLE libraries are the correct version.";
inline constexpr char16_t kSocketsInitFailedText[] = u"Windows sockets initialization failed.";
inline constexpr std::uint32_t kRestartSupportRestart = 1;
// After "Close", how long a library call under way may take to end (a hand-over's last
// UseSAN 0) before the program ends without it.
inline constexpr std::chrono::milliseconds kLibraryCallGrace{1000};

class CPellwickApp {
  public:
    explicit CPellwickApp(AppSeams seams);
    CPellwickApp(const CPellwickApp&) = delete;
    CPellwickApp& operator=(const CPellwickApp&) = delete;

    // Always false: the program ends after it, there is no message loop of its own.
    bool InitInstance();
    // The process's exit code: 0, or 1 when start-up failed or a requested
    // (un)registration did not go through.
    int ExitInstance();

    // What the program asks of the restart manager: restart only.
    const std::uint32_t RestartManagerSupportFlags = kRestartSupportRestart;

  private:
    void ReportStartupFailure(int stringId, const char16_t* fallback);

    AppSeams Seams;
    bool SocketsStarted = false;
    bool OleStarted = false;
    bool ClassObjectsRegistered = false;
    bool Failed = false;
};

} // namespace quorvel

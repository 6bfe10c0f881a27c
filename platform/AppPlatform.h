// AppPlatform: the operating-system services that start-up and shutdown use directly:
// common controls, sockets, OLE, the restart manager, the command line, resource strings
// and the start-up message box. Called on the main thread only, before and after the
// dialog's modal loop. The implementation is owned by whoever constructs the application
// and must outlive it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

class AppPlatform {
  public:
    virtual ~AppPlatform() = default;

    // The program's arguments, without the program name, split as the shell splits them.
    virtual std::vector<std::u16string> CommandLineArguments() = 0;
    // Asks the restart manager to restart the program, without arguments, after a crash,
    // a hang or an update.
    virtual void RegisterForRestart() = 0;
    // Registers the standard control classes the dialogs are built from (buttons, edits,
    // combo boxes and the rest of the classic set).
    virtual bool InitCommonControls() = 0;
    // Starts the sockets library at exactly the version asked for; false when it cannot.
    virtual bool StartSockets(int major, int minor) = 0;
    virtual void StopSockets() = 0;
    virtual bool StartOle() = 0;
    virtual void StopOle() = 0;
    // A string of the program's string table; empty when there is none.
    virtual std::u16string LoadResourceString(int id) = 0;
    // A message box without owner, OK button, exclamation icon; returns once dismissed.
    virtual void ShowMessage(const std::u16string& text) = 0;
    // One Quorvel in the user's session: true for the first start that asks, which holds
    // the claim until its process ends; false while another process holds it.
    virtual bool ClaimOnlyInstance() = 0;
    // Brings the main window of the Quorvel that holds the claim to the front (restored
    // when minimised); nothing when there is none to be seen.
    virtual void ShowRunningInstance() = 0;
};

} // namespace quorvel

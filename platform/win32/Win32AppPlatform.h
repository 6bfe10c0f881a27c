// Win32AppPlatform: the start-up services over comctl32, ws2_32, ole32, kernel32 and
// user32: common controls, Windows Sockets, OLE, the restart manager, the command line,
// the module's string table and the start-up message box. Main thread only.
#pragma once

#include "platform/AppPlatform.h"
#include "platform/win32/UniqueHandles.h"

#include <windows.h>

namespace quorvel {

class Win32AppPlatform final : public AppPlatform {
  public:
    explicit Win32AppPlatform(HINSTANCE instance) : Instance(instance) {}

    std::vector<std::u16string> CommandLineArguments() override;
    void RegisterForRestart() override;
    bool InitCommonControls() override;
    bool StartSockets(int major, int minor) override;
    void StopSockets() override;
    bool StartOle() override;
    void StopOle() override;
    std::u16string LoadResourceString(int id) override;
    void ShowMessage(const std::u16string& text) override;
    bool ClaimOnlyInstance() override;
    void ShowRunningInstance() override;

  private:
    HINSTANCE Instance;
    unique_hkernel InstanceClaim; // the named mutex, held while the process runs
};

} // namespace quorvel

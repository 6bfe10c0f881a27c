// CommandLine: the automation switches of the program's command line. Pure; any thread.
#pragma once

#include <string>
#include <vector>

namespace quorvel {

enum class RegistrationRequest { None, Register, Unregister };

struct CommandLineInfo {
    bool RunEmbedded = false;  // "Embedding"
    bool RunAutomated = false; // "Automation"
    RegistrationRequest Registration = RegistrationRequest::None;
};

// A switch is an argument that begins with '/' or '-' and names one of the known
// switches, in any case; other arguments and unknown switches are passed over. Of the
// register and unregister switches the last one given counts.
CommandLineInfo ParseCommandLine(const std::vector<std::u16string>& arguments);

} // namespace quorvel

/*
 * Feeds argument lists to ParseCommandLine and compares the embedded flag, the automated flag and
 * the registration request. One parameterised test runs over a table of cases.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Args holds the arguments alone, with no program name in front.
struct SwitchCase {
    std::vector<std::u16string> Args;
    bool Embedded;
    bool Automated;
    RegistrationRequest Registration;
};

class CommandLineSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(CommandLineSwitchTest, ParsesAutomationSwitches) {
    // All three results are checked for each row, so a switch that also disturbs another result
    // fails.
    const SwitchCase& c = GetParam();
    CommandLineInfo info = ParseCommandLine(c.Args);
    EXPECT_EQ(info.RunEmbedded, c.Embedded);
    EXPECT_EQ(info.RunAutomated, c.Automated);
    EXPECT_EQ(info.Registration, c.Registration);
}

using R = RegistrationRequest;
// A switch is one slash or hyphen followed by a whole name in any letter case, and the per-user
// spellings give the same request as the plain ones. Unknown arguments, such as file.txt and /p in
// the last row, change nothing and do not stop the parsing.
INSTANTIATE_TEST_SUITE_P(
    Switches, CommandLineSwitchTest,
    ::testing::Values(
        SwitchCase{{}, false, false, R::None}, SwitchCase{{u"/Embedding"}, true, false, R::None},
        SwitchCase{{u"-embedding"}, true, false, R::None},
        SwitchCase{{u"/AUTOMATION"}, false, true, R::None},
        SwitchCase{{u"/Register"}, false, false, R::Register},
        SwitchCase{{u"-regserver"}, false, false, R::Register},
        SwitchCase{{u"/RegisterPerUser"}, false, false, R::Register},
        SwitchCase{{u"-RegServerPerUser"}, false, false, R::Register},
        SwitchCase{{u"/Unregister"}, false, false, R::Unregister},
        SwitchCase{{u"/UNREGSERVER"}, false, false, R::Unregister},
        SwitchCase{{u"-unregisterperuser"}, false, false, R::Unregister},
        SwitchCase{{u"/UnregserverPerUser"}, false, false, R::Unregister},
        // Not switches: no leading mark, a prefix or an extension of a name, a bare mark.
        SwitchCase{{u"Register", u"Embedding"}, false, false, R::None},
        SwitchCase{{u"/Reg", u"/Registerx", u"/Embed", u"/", u"-", u""}, false, false, R::None},
        SwitchCase{{u"--Register"}, false, false, R::None},
        // Of register and unregister the last one counts; the others add up.
        SwitchCase{{u"/Register", u"/Unregister"}, false, false, R::Unregister},
        SwitchCase{{u"/Unregister", u"-Regserver"}, false, false, R::Register},
        SwitchCase{{u"file.txt", u"/Automation", u"/Embedding", u"/p"}, true, true, R::None}));

} // namespace
} // namespace quorvel

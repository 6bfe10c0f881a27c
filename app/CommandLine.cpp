/*
 * Turns the argument list into two flags and a registration request. Each argument is tested on
 * its own against the known names, letter by letter with ASCII case folded, and one that matches
 * nothing leaves the result as it was.
 */
#include "app/CommandLine.h"

namespace quorvel {

namespace {

char16_t Lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

// Both ends must meet: the last test refuses a longer argument, so "/Registers" does not pass as
// Register.
bool SameSwitch(const std::u16string& given, std::size_t from, const char16_t* name) {
    std::size_t i = from;
    for (; *name != 0; ++name, ++i) {
        if (i >= given.size() || Lower(given[i]) != Lower(*name))
            return false;
    }
    return i == given.size();
}

} // namespace

CommandLineInfo ParseCommandLine(const std::vector<std::u16string>& arguments) {
    CommandLineInfo info;
    for (const std::u16string& arg : arguments) {
        // The size test comes first because arg[0] is read next.
        if (arg.size() < 2 || (arg[0] != u'/' && arg[0] != u'-'))
            continue;
        auto is = [&arg](const char16_t* name) { return SameSwitch(arg, 1, name); };
        if (is(u"Embedding"))
            info.RunEmbedded = true;
        else if (is(u"Automation"))
            info.RunAutomated = true;
        else if (is(u"Register") || is(u"Regserver") || is(u"RegisterPerUser") ||
                 is(u"RegserverPerUser"))
            info.Registration = RegistrationRequest::Register;
        else if (is(u"Unregister") || is(u"Unregserver") || is(u"UnregisterPerUser") ||
                 is(u"UnregserverPerUser"))
            info.Registration = RegistrationRequest::Unregister;
    }
    return info;
}

} // namespace quorvel

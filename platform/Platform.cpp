/*
 * Keeps the process's one record of seam pointers and hands each out as a reference through a
 * shared null check. The report-name test at the end is pure and works with nothing installed.
 */
#include "platform/Platform.h"

#include "platform/UserFiles.h"

#include <cstdio>
#include <cstdlib>

namespace quorvel {

namespace {

// Constant-initialised to all nulls, so even an accessor called from another file's static
// constructor reaches the abort in Require.
PlatformSeams Installed;

template <class Seam> Seam& Require(Seam* seam, const char* name) noexcept {
    if (seam == nullptr) {
        std::fprintf(stderr, "quorvel: the %s is used before the platform is installed\n", name);
        // abort need not flush open streams, so the message is pushed out first.
        std::fflush(stderr);
        std::abort();
    }
    return *seam;
}

} // namespace

void InstallPlatform(const PlatformSeams& seams) noexcept {
    // Threads started after this point see the record: starting a thread orders it.
    Installed = seams;
}

void UninstallPlatform() noexcept {
    Installed = PlatformSeams{};
}

// Refers to the live record: copy it before the next install if the old seams are to be restored.
const PlatformSeams& InstalledPlatform() noexcept {
    return Installed;
}

WindowBackend& Windows() noexcept {
    return Require(Installed.Windows, "window backend");
}
InputSink& Input() noexcept {
    return Require(Installed.Input, "input sink");
}
MouseHookApi& MouseHooks() noexcept {
    return Require(Installed.MouseHooks, "mouse hook");
}
Registry& UserRegistry() noexcept {
    return Require(Installed.UserRegistry, "registry");
}
ScreenCapture& Capture() noexcept {
    return Require(Installed.Capture, "screen capture");
}
UserFiles& Files() noexcept {
    return Require(Installed.Files, "report folder");
}

bool IsPlainReportName(const std::u16string& name) noexcept {
    // The empty test must precede name[0]. A name of 100 units passes, 101 fails.
    if (name.empty() || name.size() > 100 || name[0] == u'.')
        return false;
    for (const char16_t c : name) {
        // Explicit ASCII ranges keep the result independent of locale: "a-1.txt" passes, "a/b"
        // stops at the slash.
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'.';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace quorvel

/*
 * Keeps one process-wide record of borrowed seam pointers and hands them out as references. Each
 * accessor checks its own pointer at every call, so a partly filled record works until a missing
 * seam is asked for. InstalledPlatform returns a reference to the live record, whose contents
 * change with a later install or uninstall.
 */
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace quorvel {

namespace {

PlatformSeams Installed;

template <class Seam> Seam& Require(Seam* seam, const char* name) noexcept {
    if (seam == nullptr) {
        std::fprintf(stderr, "quorvel: the %s is used before the platform is installed\n", name);
        // Flushed explicitly, because abort need not flush open streams.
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

} // namespace quorvel

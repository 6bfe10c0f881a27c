// The platform seams of the process, gathered in one record. The program installs the
// Win32 implementations once at start, before any dialog, callback or thread can use
// them; host tests install headless ones for the length of a test. Every seam is borrowed:
// whoever installs it keeps it alive until it is uninstalled.
//
// A seam used before it is installed is a wiring fault, not a condition to run through:
// the accessors report it on standard error and abort, instead of going on silently with
// nothing behind them.
//
// Threads: install and uninstall on the main thread while no other thread runs the
// program's code; the accessors may then be called from any thread.
#pragma once

namespace quorvel {

class WindowBackend;
class InputSink;
class MouseHookApi;
class Registry;
class ScreenCapture;
class UserFiles;

struct PlatformSeams {
    WindowBackend* Windows = nullptr; // dialogs, controls, timers, message boxes
    InputSink* Input = nullptr;       // synthesised mouse input
    MouseHookApi* MouseHooks = nullptr;
    Registry* UserRegistry = nullptr; // HKEY_CURRENT_USER
    ScreenCapture* Capture = nullptr; // copies of screen areas
    UserFiles* Files = nullptr;       // the report folder beside the settings
};

// Replaces the whole record.
void InstallPlatform(const PlatformSeams& seams) noexcept;
void UninstallPlatform() noexcept;
const PlatformSeams& InstalledPlatform() noexcept;

// The installed seam; aborts with a message naming it when there is none.
WindowBackend& Windows() noexcept;
InputSink& Input() noexcept;
MouseHookApi& MouseHooks() noexcept;
Registry& UserRegistry() noexcept;
ScreenCapture& Capture() noexcept;
UserFiles& Files() noexcept;

} // namespace quorvel

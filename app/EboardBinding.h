// EboardBinding: the twelve entry points of the e-board library as bound at start-up,
// each null when the library or that name is missing. Built on the library's thread and
// handed to the main thread during start-up; the library stays loaded for the process's
// lifetime, so the pointers stay valid after the binding is gone.
#pragma once

#include "platform/EboardLibrary.h"
#include "platform/LibraryLoader.h"

namespace quorvel {

inline constexpr char16_t kDgtLibraryFileName[] = u"dgtebdll64.dll";

struct EboardBinding {
    LibraryHandle Library = nullptr;
    DgtGetVersionFn _DGTDLL_GetVersion = nullptr;
    DgtInitFn _DGTDLL_Init = nullptr;
    DgtPlayMoveFn _DGTDLL_PlayWhiteMove = nullptr;
    DgtPlayMoveFn _DGTDLL_PlayBlackMove = nullptr;
    DgtUseSanFn _DGTDLL_UseSAN = nullptr;
    DgtRegisterFn _DGTDLL_RegisterScanFunc = nullptr;
    DgtRegisterFn _DGTDLL_RegisterWhiteMoveInputFunc = nullptr;
    DgtRegisterFn _DGTDLL_RegisterBlackMoveInputFunc = nullptr;
    DgtRegisterFn _DGTDLL_RegisterStableBoardFunc = nullptr;
    DgtShowDialogFn _DGTDLL_ShowDialog = nullptr;
    DgtHideDialogFn _DGTDLL_HideDialog = nullptr;
    DgtDisplayClockMessageFn _DGTDLL_DisplayClockMessage = nullptr;
};

// Takes the current directory out of the search path, loads the library and binds the
// twelve names. A missing library leaves every entry point null.
EboardBinding BindEboardLibrary(LibraryLoader& loader);

// Version, initialisation and the four callback registrations, in that order, each only
// when bound. Results are not looked at.
void StartEboardLibrary(const EboardBinding& binding);

// Both of the above as calls on the library's thread (eboard/EboardCalls.h): returns the
// binding as soon as the library is loaded and bound, while its start goes on there, so
// that an initialisation which blocks holds up neither the dialog nor the user. The loader
// must outlive the calls.
EboardBinding LoadEboardLibrary(LibraryLoader& loader);

} // namespace quorvel

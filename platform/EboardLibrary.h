// The e-board library's entry points and the callback form it calls back with.
// Texts passed either way are zero-terminated 8-bit texts that live only for the call.
// Callbacks may run on any thread the library chooses; none may throw.
#pragma once

namespace quorvel {

// A library callback: one position or move text, result always 0.
using EboardCallback = int (*)(const char* text);

using DgtGetVersionFn = int (*)();
using DgtInitFn = int (*)();
using DgtPlayMoveFn = int (*)(const char* move);
using DgtUseSanFn = int (*)(unsigned char useSan);
using DgtRegisterFn = int (*)(EboardCallback callback);
using DgtShowDialogFn = int (*)(int show);
using DgtHideDialogFn = int (*)(int hide);
using DgtDisplayClockMessageFn = int (*)(const char* message, int milliseconds);

// The twelve names the library is bound by, in binding order.
inline constexpr const char* kDgtEntryPointNames[12] = {
    "_DGTDLL_GetVersion",
    "_DGTDLL_Init",
    "_DGTDLL_PlayWhiteMove",
    "_DGTDLL_PlayBlackMove",
    "_DGTDLL_UseSAN",
    "_DGTDLL_RegisterScanFunc",
    "_DGTDLL_RegisterWhiteMoveInputFunc",
    "_DGTDLL_RegisterBlackMoveInputFunc",
    "_DGTDLL_RegisterStableBoardFunc",
    "_DGTDLL_ShowDialog",
    "_DGTDLL_HideDialog",
    "_DGTDLL_DisplayClockMessage",
};

} // namespace quorvel

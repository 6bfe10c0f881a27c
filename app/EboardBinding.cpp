/*
 * Loads the e-board library, looks up its entry points and starts it, all within one queued call.
 * The binding goes back to the waiting caller through a promise that is fulfilled between lookup
 * and start. The caller therefore waits for the first part only.
 */
#include "app/EboardBinding.h"

#include "eboard/EboardCalls.h"
#include "eboard/MoveReplay.h"
#include "eboard/PositionIntake.h"

#include <future>
#include <memory>

namespace quorvel {

namespace {

// The address is cast to whatever type the slot has, and nothing checks that the name belongs to
// it.
template <class Fn>
void Bind(LibraryLoader& loader, LibraryHandle library, const char* name, Fn& slot) {
    slot = reinterpret_cast<Fn>(loader.FindEntryPoint(library, name));
}

} // namespace

EboardBinding BindEboardLibrary(LibraryLoader& loader) {
    // A library planted in the working directory must never be picked up.
    loader.ExcludeCurrentDirectory();

    EboardBinding b;
    b.Library = loader.Load(kDgtLibraryFileName);
    if (b.Library == nullptr)
        return b;

    // Each index must match the order of kDgtEntryPointNames; a name moved in that table would
    // land in another function's slot without a compile error.
    const char* const* n = kDgtEntryPointNames;
    Bind(loader, b.Library, n[0], b._DGTDLL_GetVersion);
    Bind(loader, b.Library, n[1], b._DGTDLL_Init);
    Bind(loader, b.Library, n[2], b._DGTDLL_PlayWhiteMove);
    Bind(loader, b.Library, n[3], b._DGTDLL_PlayBlackMove);
    Bind(loader, b.Library, n[4], b._DGTDLL_UseSAN);
    Bind(loader, b.Library, n[5], b._DGTDLL_RegisterScanFunc);
    Bind(loader, b.Library, n[6], b._DGTDLL_RegisterWhiteMoveInputFunc);
    Bind(loader, b.Library, n[7], b._DGTDLL_RegisterBlackMoveInputFunc);
    Bind(loader, b.Library, n[8], b._DGTDLL_RegisterStableBoardFunc);
    Bind(loader, b.Library, n[9], b._DGTDLL_ShowDialog);
    Bind(loader, b.Library, n[10], b._DGTDLL_HideDialog);
    Bind(loader, b.Library, n[11], b._DGTDLL_DisplayClockMessage);
    return b;
}

void StartEboardLibrary(const EboardBinding& b) {
    if (b._DGTDLL_GetVersion)
        b._DGTDLL_GetVersion();
    if (b._DGTDLL_Init)
        b._DGTDLL_Init();
    if (b._DGTDLL_RegisterWhiteMoveInputFunc)
        b._DGTDLL_RegisterWhiteMoveInputFunc(&WhiteMoveCallback);
    if (b._DGTDLL_RegisterBlackMoveInputFunc)
        b._DGTDLL_RegisterBlackMoveInputFunc(&BlackMoveCallback);
    if (b._DGTDLL_RegisterScanFunc)
        b._DGTDLL_RegisterScanFunc(&ScanCallback);
    if (b._DGTDLL_RegisterStableBoardFunc)
        b._DGTDLL_RegisterStableBoardFunc(&StableBoardCallback);
}

EboardBinding LoadEboardLibrary(LibraryLoader& loader) {
    // The closure becomes the promise's only owner. If it is destroyed without running, the
    // promise is broken and get() throws instead of waiting for ever.
    auto bound = std::make_shared<std::promise<EboardBinding>>();
    std::future<EboardBinding> binding = bound->get_future();
    CallEboard([&loader, bound = std::move(bound)] {
        EboardBinding b;
        // The assignment happens only when binding returns, so a throw halfway leaves b with every
        // member null.
        try {
            b = BindEboardLibrary(loader);
        } catch (...) {
            // A loader that fails leaves the library missing.
        }
        // Reached after a failed load too, so the caller is released either way.
        bound->set_value(b);
        StartEboardLibrary(b);
    });
    try {
        return binding.get();
    } catch (...) {
        // The call was never queued: no library.
        return EboardBinding{};
    }
}

} // namespace quorvel

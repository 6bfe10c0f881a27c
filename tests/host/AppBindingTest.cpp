/*
 * Checks how the electronic board library is bound and started, against a fake library whose
 * loader and entry points write to one shared call log. Each test binds through the fake loader,
 * then compares the resulting pointers, the log, or both. Two tests go on to start the library
 * from a partly or wholly empty binding, where the log shows which calls were left out.
 */
#include "AppTestSupport.h"

#include "app/EboardBinding.h"
#include "eboard/MoveReplay.h"
#include "eboard/PositionIntake.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvel::test {
namespace {

class EboardBindingTest : public FakeLibraryTest {
  protected:
    // Gives the position of the first matching log line, or Log.size() if there is none, so a
    // caller that steps past the result needs a line known to be logged.
    std::size_t IndexOf(const std::string& line) const {
        return static_cast<std::size_t>(std::find(Log.begin(), Log.end(), line) - Log.begin());
    }
};

TEST_F(EboardBindingTest, ExcludesCurrentDirectoryThenLoadsThenBindsTwelveNames) {
    EboardBinding b = BindEboardLibrary(Loader);

    CallLog expected = {"ExcludeCurrentDirectory", "Load dgtebdll64.dll"};
    for (const char* name : kDgtEntryPointNames)
        expected.push_back(std::string("Find ") + name);
    // Comparing the whole log also proves that binding calls no entry point, since the fakes log
    // their own names when called.
    EXPECT_EQ(Log, expected);

    using L = FakeEboardLibrary;
    // Comparing addresses catches two names stored in each other's fields, which the log alone
    // would not show.
    EXPECT_EQ(b.Library, &LibraryIdentity);
    EXPECT_EQ(b._DGTDLL_GetVersion, &L::GetVersion);
    EXPECT_EQ(b._DGTDLL_Init, &L::Init);
    EXPECT_EQ(b._DGTDLL_PlayWhiteMove, &L::PlayWhite);
    EXPECT_EQ(b._DGTDLL_PlayBlackMove, &L::PlayBlack);
    EXPECT_EQ(b._DGTDLL_UseSAN, &L::UseSan);
    EXPECT_EQ(b._DGTDLL_RegisterScanFunc, &L::RegisterScan);
    EXPECT_EQ(b._DGTDLL_RegisterWhiteMoveInputFunc, &L::RegisterWhite);
    EXPECT_EQ(b._DGTDLL_RegisterBlackMoveInputFunc, &L::RegisterBlack);
    EXPECT_EQ(b._DGTDLL_RegisterStableBoardFunc, &L::RegisterStable);
    EXPECT_EQ(b._DGTDLL_ShowDialog, &L::ShowDialog);
    EXPECT_EQ(b._DGTDLL_HideDialog, &L::HideDialog);
    EXPECT_EQ(b._DGTDLL_DisplayClockMessage, &L::DisplayClockMessage);
}

TEST_F(EboardBindingTest, StartCallsSixEntryPointsInOrderWithTheRightCallbacks) {
    StartEboardLibrary(BindEboardLibrary(Loader));

    // Keeps only what starting the library logged. This relies on the clock message being the last
    // name looked up; a later lookup would show up among the calls.
    CallLog calls(Log.begin() + static_cast<long>(IndexOf("Find _DGTDLL_DisplayClockMessage")) + 1,
                  Log.end());
    EXPECT_EQ(calls, (CallLog{"GetVersion", "Init", "RegisterWhiteMoveInputFunc",
                              "RegisterBlackMoveInputFunc", "RegisterScanFunc",
                              "RegisterStableBoardFunc"}));
    const FakeEboardLibrary& lib = FakeEboardLibrary::Current();
    EXPECT_EQ(lib.White, &WhiteMoveCallback);
    EXPECT_EQ(lib.Black, &BlackMoveCallback);
    EXPECT_EQ(lib.Scan, &ScanCallback);
    EXPECT_EQ(lib.Stable, &StableBoardCallback);
}

// A missing entry point costs only its own call. Three of the five names removed belong to the six
// start calls, so three calls remain, still in order.
TEST_F(EboardBindingTest, MissingNamesStayNullAndAreNeverCalled) {
    Loader.EntryPoints.erase("_DGTDLL_GetVersion");
    Loader.EntryPoints.erase("_DGTDLL_RegisterBlackMoveInputFunc");
    Loader.EntryPoints.erase("_DGTDLL_RegisterScanFunc");
    Loader.EntryPoints.erase("_DGTDLL_UseSAN");
    Loader.EntryPoints.erase("_DGTDLL_HideDialog");

    EboardBinding b = BindEboardLibrary(Loader);
    EXPECT_EQ(b._DGTDLL_GetVersion, nullptr);
    EXPECT_EQ(b._DGTDLL_RegisterBlackMoveInputFunc, nullptr);
    EXPECT_EQ(b._DGTDLL_RegisterScanFunc, nullptr);
    EXPECT_EQ(b._DGTDLL_UseSAN, nullptr);
    EXPECT_EQ(b._DGTDLL_HideDialog, nullptr);
    EXPECT_EQ(b._DGTDLL_Init, &FakeEboardLibrary::Init);
    EXPECT_EQ(b._DGTDLL_ShowDialog, &FakeEboardLibrary::ShowDialog);

    // Drops the lookup lines so that the log holds the start calls alone.
    Log.clear();
    StartEboardLibrary(b);
    EXPECT_EQ(Log, (CallLog{"Init", "RegisterWhiteMoveInputFunc", "RegisterStableBoardFunc"}));
    EXPECT_EQ(FakeEboardLibrary::Current().Black, nullptr);
    EXPECT_EQ(FakeEboardLibrary::Current().Scan, nullptr);
}

TEST_F(EboardBindingTest, MissingLibraryLeavesEverythingNullAndCallsNothing) {
    Loader.Library = nullptr;

    EboardBinding b = BindEboardLibrary(Loader);
    // The log ends at the failed load: no name is looked up without a library.
    EXPECT_EQ(Log, (CallLog{"ExcludeCurrentDirectory", "Load dgtebdll64.dll"}));
    EXPECT_EQ(b.Library, nullptr);
    EXPECT_EQ(b._DGTDLL_GetVersion, nullptr);
    EXPECT_EQ(b._DGTDLL_Init, nullptr);
    EXPECT_EQ(b._DGTDLL_PlayWhiteMove, nullptr);
    EXPECT_EQ(b._DGTDLL_PlayBlackMove, nullptr);
    EXPECT_EQ(b._DGTDLL_UseSAN, nullptr);
    EXPECT_EQ(b._DGTDLL_RegisterScanFunc, nullptr);
    EXPECT_EQ(b._DGTDLL_RegisterWhiteMoveInputFunc, nullptr);
    EXPECT_EQ(b._DGTDLL_RegisterBlackMoveInputFunc, nullptr);
    EXPECT_EQ(b._DGTDLL_RegisterStableBoardFunc, nullptr);
    EXPECT_EQ(b._DGTDLL_ShowDialog, nullptr);
    EXPECT_EQ(b._DGTDLL_HideDialog, nullptr);
    EXPECT_EQ(b._DGTDLL_DisplayClockMessage, nullptr);

    Log.clear();
    StartEboardLibrary(b);
    EXPECT_TRUE(Log.empty());
}

} // namespace
} // namespace quorvel::test

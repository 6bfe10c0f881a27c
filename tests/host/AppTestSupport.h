// Shared pieces of the start-up tests: the fake e-board library behind a fake loader, its
// start-up calls recorded into the loader's call log, and a stand-in for the main dialog that
// records its life.
#pragma once

#include "board/BoardWatch.h"
#include "FakeEboardLibrary.h"
#include "TestSupport.h"
#include "app/PellwickApp.h"
#include "ui/PellwickDlg.h"
#include "platform/Platform.h"
#include "platform/headless/FakeAppPlatform.h"
#include "platform/headless/HeadlessWindowBackend.h"
#include "state/SharedState.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace quorvel::test {

// What the stand-in dialog saw while it ran.
struct DialogObservation {
    int Constructed = 0;
    DgtShowDialogFn Show = nullptr;
    DgtHideDialogFn Hide = nullptr;
    DgtDisplayClockMessageFn Clock = nullptr;
    int Runs = 0;
    bool BoardReadyAtRun = true;
    bool LibraryMissingAtRun = false;
    DgtPlayMoveFn PlayWhiteAtRun = nullptr;
    DgtPlayMoveFn PlayBlackAtRun = nullptr;
    DgtUseSanFn UseSanAtRun = nullptr;
    DgtShowDialogFn ShowSlotAtRun = nullptr;
    CPellwickDlg* MainDialogAtRun = nullptr;
    int Destroyed = 0;
};

// The real main dialog, constructed as start-up constructs it, but not run: DoModal only
// notes what the dialog would start from.
class FakeDialog : public AppDialog {
  public:
    FakeDialog(CallLog& log, DialogObservation& seen, DgtShowDialogFn show, DgtHideDialogFn hide,
               DgtDisplayClockMessageFn clock)
        : Real(show, hide, clock), Log(log), Seen(seen) {
        Log.push_back("Dialog constructed");
        ++Seen.Constructed;
    }
    ~FakeDialog() override {
        Log.push_back("Dialog destroyed");
        ++Seen.Destroyed;
    }
    CPellwickDlg* Window() override { return &Real; }
    std::intptr_t DoModal() override {
        Log.push_back("DoModal");
        ++Seen.Runs;
        Seen.BoardReadyAtRun = SharedState.BoardReady;
        Seen.LibraryMissingAtRun = SharedState.EboardLibraryMissing;
        Seen.PlayWhiteAtRun = SharedState._DGTDLL_PlayWhiteMove;
        Seen.PlayBlackAtRun = SharedState._DGTDLL_PlayBlackMove;
        Seen.UseSanAtRun = SharedState._DGTDLL_UseSAN;
        Seen.ShowSlotAtRun = SharedState._DGTDLL_ShowDialog;
        Seen.MainDialogAtRun = GetMainDialog();
        return 1;
    }
    CPellwickDlg Real;

  private:
    CallLog& Log;
    DialogObservation& Seen;
};

// A clean SharedState and the fake library installed behind a fake loader that finds all
// twelve entry points; every call goes to Log. A headless window backend serves the
// dialog's construction.
class FakeLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSharedState();
        ResetBoardWatch();
        PlatformSeams seams;
        seams.Windows = &Windows;
        InstallPlatform(seams);
        FakeEboardLibrary::Current().Reset(&Log);
        Loader.Library = &LibraryIdentity;
        Loader.EntryPoints = FakeEboardLibrary::AllEntryPoints();
    }
    void TearDown() override {
        FakeEboardLibrary::Current().Reset();
        UninstallPlatform();
        ResetSharedState();
        ResetBoardWatch();
    }

    HeadlessWindowBackend Windows;
    CallLog Log;
    FakeLibraryLoader Loader{Log};
    int LibraryIdentity = 0;
};

} // namespace quorvel::test

// Shared pieces of the start-up tests: a fake e-board library whose entry points record
// into a call log, and a stand-in for the main dialog that records its life.
#pragma once

#include "board/BoardWatch.h"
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

// The fake library's state; one at a time, reset by Install.
struct FakeEboardLibrary {
    CallLog* Log = nullptr;
    EboardCallback White = nullptr;
    EboardCallback Black = nullptr;
    EboardCallback Scan = nullptr;
    EboardCallback Stable = nullptr;

    static FakeEboardLibrary& Current() {
        static FakeEboardLibrary library;
        return library;
    }
    static void Record(const std::string& line) {
        if (Current().Log)
            Current().Log->push_back(line);
    }

    static int GetVersion() {
        Record("GetVersion");
        return 1;
    }
    static int Init() {
        Record("Init");
        return 1;
    }
    static int PlayWhiteMove(const char*) { return 0; }
    static int PlayBlackMove(const char*) { return 0; }
    static int UseSan(unsigned char) { return 0; }
    static int RegisterScan(EboardCallback cb) {
        Record("RegisterScanFunc");
        Current().Scan = cb;
        return 0;
    }
    static int RegisterWhite(EboardCallback cb) {
        Record("RegisterWhiteMoveInputFunc");
        Current().White = cb;
        return 0;
    }
    static int RegisterBlack(EboardCallback cb) {
        Record("RegisterBlackMoveInputFunc");
        Current().Black = cb;
        return 0;
    }
    static int RegisterStable(EboardCallback cb) {
        Record("RegisterStableBoardFunc");
        Current().Stable = cb;
        return 0;
    }
    static int ShowDialog(int) { return 0; }
    static int HideDialog(int) { return 0; }
    static int DisplayClockMessage(const char*, int) { return 0; }

    // Every one of the twelve names, to the functions above.
    static std::map<std::string, void*> AllEntryPoints() {
        auto p = [](auto fn) { return reinterpret_cast<void*>(fn); };
        return {
            {"_DGTDLL_GetVersion", p(&GetVersion)},
            {"_DGTDLL_Init", p(&Init)},
            {"_DGTDLL_PlayWhiteMove", p(&PlayWhiteMove)},
            {"_DGTDLL_PlayBlackMove", p(&PlayBlackMove)},
            {"_DGTDLL_UseSAN", p(&UseSan)},
            {"_DGTDLL_RegisterScanFunc", p(&RegisterScan)},
            {"_DGTDLL_RegisterWhiteMoveInputFunc", p(&RegisterWhite)},
            {"_DGTDLL_RegisterBlackMoveInputFunc", p(&RegisterBlack)},
            {"_DGTDLL_RegisterStableBoardFunc", p(&RegisterStable)},
            {"_DGTDLL_ShowDialog", p(&ShowDialog)},
            {"_DGTDLL_HideDialog", p(&HideDialog)},
            {"_DGTDLL_DisplayClockMessage", p(&DisplayClockMessage)},
        };
    }

    static void Install(CallLog& log) { Current() = FakeEboardLibrary{&log}; }
    static void Uninstall() { Current() = FakeEboardLibrary{}; }
};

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
        FakeEboardLibrary::Install(Log);
        Loader.Library = &LibraryIdentity;
        Loader.EntryPoints = FakeEboardLibrary::AllEntryPoints();
    }
    void TearDown() override {
        FakeEboardLibrary::Uninstall();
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

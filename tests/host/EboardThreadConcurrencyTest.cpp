// The e-board library's own thread: start-up, the hand-over and the plugin button make every
// library call there, in the order they always had, and never wait for it; the dialog's tick
// goes on while a call blocks; closing ends the start-up's run while a call still blocks;
// callbacks that arrive once the program is ending return at once and touch nothing, not
// even a lock held by a thread the system has cut off.
#include "board/BoardWatch.h"
#include "AppTestSupport.h"
#include "FakeEboardLibrary.h"
#include "DialogTestFixture.h"

#include "eboard/EboardCalls.h"
#include "eboard/MoveReplay.h"
#include "eboard/PositionIntake.h"
#include "eboard/PromotionPicker.h"
#include "platform/headless/QueuedCallThread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace quorvel::test {
namespace {

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
constexpr auto kPatience = std::chrono::seconds(20);

FakeEboardLibrary& Library() {
    return FakeEboardLibrary::Current();
}

// The names of `calls` made on a thread other than `thread`.
std::vector<std::string> OffThread(const std::vector<FakeEboardLibrary::Call>& calls,
                                   std::thread::id thread) {
    std::vector<std::string> off;
    for (const auto& c : calls)
        if (c.Thread != thread)
            off.push_back(c.Name);
    return off;
}

// A loader that notes the thread it loads on.
class ThreadNotingLoader : public FakeLibraryLoader {
  public:
    using FakeLibraryLoader::FakeLibraryLoader;
    LibraryHandle Load(const std::u16string& fileName) override {
        LoadThread = std::this_thread::get_id();
        return FakeLibraryLoader::Load(fileName);
    }
    std::thread::id LoadThread;
};

// A stand-in dialog that runs `During` in place of its modal loop.
class ScriptedDialog : public AppDialog {
  public:
    ScriptedDialog(DgtShowDialogFn show, DgtHideDialogFn hide, DgtDisplayClockMessageFn clock,
                   std::function<void()> during)
        : Real(show, hide, clock), During(std::move(during)) {}
    CPellwickDlg* Window() override { return &Real; }
    std::intptr_t DoModal() override {
        if (During)
            During();
        return 1;
    }
    CPellwickDlg Real;

  private:
    std::function<void()> During;
};

// Start-up with the library on a thread of its own.
class EboardThreadConcurrencyStartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSharedState();
        ResetBoardWatch();
        Library().Reset();
        PlatformSeams seams;
        seams.Windows = &Windows;
        InstallPlatform(seams);
        Loader.Library = &LibraryIdentity;
        Loader.EntryPoints = FakeEboardLibrary::AllEntryPoints();
    }
    void TearDown() override {
        Library().InitGate.Open();
        Library().PlayGate.Open();
        EXPECT_TRUE(WaitForEboardCalls(kPatience));
        UseEboardCallThread(nullptr);
        UninstallPlatform();
        ResetSharedState();
        ResetBoardWatch();
    }
    // Runs start-up with a dialog that does `during` while it runs; InitInstance's result.
    bool Run(std::function<void()> during) {
        AppSeams seams;
        seams.Platform = &Platform;
        seams.Automation = &Automation;
        seams.Loader = &Loader;
        seams.LibraryThread = &Thread;
        seams.MakeDialog = [during](DgtShowDialogFn show, DgtHideDialogFn hide,
                                    DgtDisplayClockMessageFn clock) {
            return std::unique_ptr<AppDialog>(new ScriptedDialog(show, hide, clock, during));
        };
        CPellwickApp app(seams);
        const bool result = app.InitInstance();
        app.ExitInstance();
        return result;
    }

    HeadlessWindowBackend Windows;
    CallLog Log; // the platform's and the loader's steps (the main thread and, before the
                 // binding is handed over, the library's)
    FakeAppPlatform Platform{Log};
    FakeAutomationServer Automation{Log};
    ThreadNotingLoader Loader{Log};
    int LibraryIdentity = 0;
    QueuedCallThread Thread; // joined last: after the gates are open
};

TEST_F(EboardThreadConcurrencyStartupTest, DialogRunsWhileInitBlocksAndTheLibrarySeesTheSameOrder) {
    Library().InitGate.Close();
    bool initEndedBeforeTheDialogRan = true;
    Run([&] {
        // The dialog is up although the library's initialisation has not returned.
        ASSERT_TRUE(Library().WaitFor("Init", kPatience));
        const auto names = Library().Names();
        initEndedBeforeTheDialogRan =
            std::find(names.begin(), names.end(), "Init returns") != names.end();
        Library().InitGate.Open();
    });
    EXPECT_FALSE(initEndedBeforeTheDialogRan);
    ASSERT_TRUE(WaitForEboardCalls(kPatience));

    EXPECT_EQ(Library().Names(),
              (std::vector<std::string>{"GetVersion", "Init", "Init returns",
                                        "RegisterWhiteMoveInputFunc", "RegisterBlackMoveInputFunc",
                                        "RegisterScanFunc", "RegisterStableBoardFunc"}));
    EXPECT_EQ(OffThread(Library().Taken(), Thread.Id()), std::vector<std::string>{});
    EXPECT_EQ(Loader.LoadThread, Thread.Id());
    // The dialog got its three entry points and the slots the rest, as before.
    EXPECT_EQ(SharedState._DGTDLL_PlayWhiteMove.operator DgtPlayMoveFn(),
              &FakeEboardLibrary::PlayWhite);
    EXPECT_EQ(SharedState._DGTDLL_ShowDialog.operator DgtShowDialogFn(),
              &FakeEboardLibrary::ShowDialog);
}

TEST_F(EboardThreadConcurrencyStartupTest, WithoutALibraryTheDialogStillRuns) {
    Loader.Library = nullptr;
    bool ran = false;
    Run([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(Library().Names().empty());
    EXPECT_EQ(SharedState._DGTDLL_UseSAN.operator DgtUseSanFn(), nullptr);
    EXPECT_EQ(SharedState._DGTDLL_ShowDialog.operator DgtShowDialogFn(), nullptr);
}

TEST_F(EboardThreadConcurrencyStartupTest, CloseEndsTheRunWhileALibraryCallStillBlocks) {
    Library().PlayGate.Close();
    Run([] {
        // A hand-over whose play call never returns while the program closes.
        CallEboard([] {
            FakeEboardLibrary::UseSan(1);
            FakeEboardLibrary::PlayBlack("e5");
            FakeEboardLibrary::UseSan(0);
        });
        ASSERT_TRUE(Library().WaitFor("Black e5", kPatience));
    });
    // Start-up has ended, the call is still under way, and the program is ending.
    EXPECT_EQ(EboardCallsPending(), 1);
    EXPECT_TRUE(SharedState.ProcessEnding);
    EXPECT_EQ(Library().Names().back(), "Black e5");
}

TEST_F(EboardThreadConcurrencyStartupTest, CloseLetsAShortCallUnderWayEnd) {
    Run([] {
        CallEboard([] {
            FakeEboardLibrary::UseSan(1);
            FakeEboardLibrary::PlayBlack("e5");
            FakeEboardLibrary::UseSan(0);
        });
    });
    EXPECT_EQ(EboardCallsPending(), 0);
    EXPECT_EQ(Library().Names().back(), "UseSAN 0");
}

// Callbacks once the program is ending: each returns 0 at once, even with the lock it would
// otherwise take held by another thread, and changes nothing.
struct EndingCase {
    const char* Name;
    int (*Callback)(const char*);
    const char* Text;
};

class EboardThreadConcurrencyEndingTest : public SharedStateTest,
                                          public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EboardThreadConcurrencyEndingTest, CallbackReturnsAtOnceAndTouchesNothing) {
    SharedState.XMin = 100;
    SharedState.YMin = 100;
    SharedState.XMax = 900;
    SharedState.YMax = 900;
    SharedState.ScreenWidth = 1920;
    SharedState.ScreenHeight = 1080;
    SharedState.PlayerSide = 0;
    SharedState.Analyze = 1;
    SharedState.ProcessEnding = true;

    // Both locks a callback can take, held by a thread that never lets go before the
    // callback has returned: as when the system cut that thread off mid-call.
    std::promise<void> held;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread holder([&] {
        std::unique_lock<std::mutex> input = BeginReplayInput();
        SharedState.BoardSquares.Change([&](SharedPosition::Squares&) {
            held.set_value();
            released.wait();
        });
    });
    held.get_future().wait();

    auto call =
        std::async(std::launch::async, [&] { return GetParam().Callback(GetParam().Text); });
    const bool returned = call.wait_for(kPatience) == std::future_status::ready;
    release.set_value();
    holder.join();
    ASSERT_TRUE(returned) << "the callback waited for a lock";
    EXPECT_EQ(call.get(), 0);

    EXPECT_TRUE(Sink.Events().empty());
    EXPECT_EQ(SharedState.DgtMoveText.Get(), u"");
    EXPECT_FALSE(SharedState.BoardReady);
    EXPECT_EQ(SharedState.LastUserMove, 0u);
    EXPECT_EQ(SharedState.BoardSquares.Snapshot(), SharedPosition::Squares{});
}

INSTANTIATE_TEST_SUITE_P(Callbacks, EboardThreadConcurrencyEndingTest,
                         ::testing::Values(EndingCase{"WhiteMove", &WhiteMoveCallback, "Pe2-e4"},
                                           EndingCase{"BlackMove", &BlackMoveCallback, "Pe7-e5"},
                                           EndingCase{"Scan", &ScanCallback, kStart},
                                           EndingCase{"StableBoard", &StableBoardCallback, kStart}),
                         [](const auto& p) { return std::string(p.param.Name); });

// The dialog with the library on its own thread.
class EboardThreadConcurrencyDialogTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        Library().Reset();
        UseEboardCallThread(&Thread);
    }
    void TearDown() override {
        Library().InitGate.Open();
        Library().PlayGate.Open();
        EXPECT_TRUE(WaitForEboardCalls(kPatience));
        UseEboardCallThread(nullptr);
        DialogTest::TearDown();
    }
    void Tick() { ASSERT_TRUE(Window->FireTimer(kTickTimerId)); }

    QueuedCallThread Thread;
};

TEST_F(EboardThreadConcurrencyDialogTest, TickGoesOnWhileAHandOverBlocksAndHandsItOverOnce) {
    HeadlessWindow& w = Start(&FakeEboardLibrary::ShowDialog, &FakeEboardLibrary::HideDialog,
                              &FakeEboardLibrary::DisplayClockMessage);
    SharedState._DGTDLL_UseSAN = &FakeEboardLibrary::UseSan;
    SharedState._DGTDLL_PlayWhiteMove = &FakeEboardLibrary::PlayWhite;
    SharedState._DGTDLL_PlayBlackMove = &FakeEboardLibrary::PlayBlack;
    // A board known, so that the line goes back to the side once the library answers.
    WriteBoardRect([] {
        SharedState.XMin = 100;
        SharedState.YMin = 100;
        SharedState.XMax = 580;
        SharedState.YMax = 580;
    });
    StableBoardCallback(kStart);
    ASSERT_TRUE(w.Click(IDC_PLAY_BLACK));
    ASSERT_TRUE(w.Click(IDC_MOVE_ANALYSIS));
    Tick();

    Library().PlayGate.Close();
    {
        CSingleLock lock(*Dialog->StateLock);
        SharedState.AnalysisResult.Publish(ScreenReading{LitSquaresOfResult(u"W:e2e4"), u"W:e2e4"});
    }
    Tick();
    Tick(); // settled: handed over, its calls queued
    EXPECT_EQ(w.TextOf(IDC_ANALYSIS_TEXT), u"W:e2e4");
    ASSERT_TRUE(Library().WaitFor("White e4", kPatience));

    // The library holds its thread; the dialog's tick and the lock the worker needs do not
    // wait for it, and after a second the status line says why nothing crosses.
    while (EboardCallRunningFor() < kLibraryWaitShown)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(w.TextOf(IDC_STATUS), u"Waiting for the e-board library ...");
    auto worker = std::async(std::launch::async, [this] { CSingleLock lock(*Dialog->StateLock); });
    EXPECT_EQ(worker.wait_for(kPatience), std::future_status::ready);
    EXPECT_EQ(Library().Names(), (std::vector<std::string>{"UseSAN 1", "White e4"}));

    Library().PlayGate.Open();
    ASSERT_TRUE(WaitForEboardCalls(kPatience));
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(Library().Names(), (std::vector<std::string>{"UseSAN 1", "White e4", "UseSAN 0"}));
    EXPECT_EQ(OffThread(Library().Taken(), Thread.Id()), std::vector<std::string>{});
    EXPECT_EQ(w.TextOf(IDC_STATUS), u"You are playing BLACK.");
}

TEST_F(EboardThreadConcurrencyDialogTest, PluginButtonCallsTheLibraryOnItsThreadInOrder) {
    HeadlessWindow& w = Start(&FakeEboardLibrary::ShowDialog, &FakeEboardLibrary::HideDialog,
                              &FakeEboardLibrary::DisplayClockMessage);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(w.Click(IDC_PLUGIN));
    EXPECT_TRUE(Dialog->PluginShown);
    ASSERT_TRUE(WaitForEboardCalls(kPatience));
    EXPECT_EQ(Library().Names(),
              (std::vector<std::string>{"ShowDialog 1", "Clock E2 E4 1000", "HideDialog 0",
                                        "ShowDialog 1", "Clock E2 E4 1000"}));
    EXPECT_EQ(OffThread(Library().Taken(), Thread.Id()), std::vector<std::string>{});
}

} // namespace
} // namespace quorvel::test

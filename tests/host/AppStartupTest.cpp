/*
 * Runs the real CPellwickApp through start-up and shutdown against fakes for the platform, the
 * automation server, the library loader and the dialog. The fakes append their calls to one shared
 * log, so the order across different services can be checked as a single sequence. A test puts the
 * fakes into the situation it wants, calls Run, then compares the log with expected pieces joined
 * from the constants below. What the log cannot show, such as function pointers and the shared
 * state while the dialog runs, is kept in Seen.
 */
#include "AppTestSupport.h"

#include "app/PellwickApp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvel::test {
namespace {

// The start-up steps whose order matters: controls before sockets before OLE, the command
// line before any registration, the library bound and its callbacks registered before the
// dialog is constructed, the dialog destroyed before OLE and sockets end.
const CallLog kPrologue = {"InitCommonControls", "StartSockets 1.1", "StartOle", "CommandLine"};
// The "Find ..." entries between the load and GetVersion are left out because their order is free;
// EveryEntryPointLookedUpOnceBeforeUse checks them instead.
const CallLog kLibraryCalls = {"ExcludeCurrentDirectory",
                               "Load dgtebdll64.dll",
                               "GetVersion",
                               "Init",
                               "RegisterWhiteMoveInputFunc",
                               "RegisterBlackMoveInputFunc",
                               "RegisterScanFunc",
                               "RegisterStableBoardFunc"};
const CallLog kDialogRun = {"Dialog constructed", "DoModal", "Dialog destroyed"};
// "-- exit" is written by Run, not by the application. Starting with it proves that OLE and
// sockets are stopped by ExitInstance and not already by InitInstance.
const CallLog kShutdown = {"-- exit", "StopOle", "StopSockets"};

// Joins the pieces in the order given, so that a test can put its own short list between the
// shared constants.
CallLog Concat(std::initializer_list<CallLog> parts) {
    CallLog all;
    for (const CallLog& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

int Count(const CallLog& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// Every entry point is looked up once, in whatever order, after the load and before the
// first call into the library.
::testing::AssertionResult EveryEntryPointLookedUpOnceBeforeUse(const CallLog& log) {
    // If the load was never logged this is end(), every lookup then lies before it, and the check
    // fails as it should.
    const auto load = std::find(log.begin(), log.end(), "Load dgtebdll64.dll");
    const auto firstCall = std::find(log.begin(), log.end(), "GetVersion");
    for (const char* name : kDgtEntryPointNames) {
        const std::string entry = std::string("Find ") + name;
        // Counting first means that the find below cannot return end() and that the position it
        // gives is the only one.
        if (Count(log, entry) != 1)
            return ::testing::AssertionFailure() << entry << " seen " << Count(log, entry);
        const auto at = std::find(log.begin(), log.end(), entry);
        if (at < load || at > firstCall)
            return ::testing::AssertionFailure() << entry << " outside load .. first call";
    }
    return ::testing::AssertionSuccess();
}

class AppStartupTest : public FakeLibraryTest {
  protected:
    // Runs InitInstance and ExitInstance as the entry point does; the exit code.
    int Run(std::vector<std::u16string> arguments = {}) {
        // Must be set before InitInstance, which is where the command line is read.
        Platform.Arguments = std::move(arguments);
        AppSeams seams;
        seams.Platform = &Platform;
        seams.Automation = &Automation;
        seams.Loader = &Loader;
        // Notes the three pointers as the application hands them over. The dialog keeps references
        // to Log and Seen, which belong to the fixture and so outlive both the dialog and the
        // local app.
        seams.MakeDialog = [this](DgtShowDialogFn show, DgtHideDialogFn hide,
                                  DgtDisplayClockMessageFn clock) {
            Seen.Show = show;
            Seen.Hide = hide;
            Seen.Clock = clock;
            return std::unique_ptr<AppDialog>(new FakeDialog(Log, Seen, show, hide, clock));
        };
        CPellwickApp app(seams);
        // False is expected from every start, good or bad: the modal dialog has already run inside
        // InitInstance, so no message loop is to follow. Only the value of ExitInstance tells
        // success from failure.
        EXPECT_FALSE(app.InitInstance());
        Log.push_back("-- exit");
        return app.ExitInstance();
    }

    // Log lives in the base class and is therefore constructed before the fakes that take a
    // reference to it.
    FakeAppPlatform Platform{Log};
    FakeAutomationServer Automation{Log};
    // Not reset by Run, so its counters add up when one test starts the application several times.
    DialogObservation Seen;
};

TEST_F(AppStartupTest, NormalStartRegistersBindsRunsDialogAndShutsDown) {
    EXPECT_EQ(Run(), 0);
    // InOrder has to accept other entries in between: the lookups and RegisterForRestart are
    // logged too but not listed here.
    EXPECT_TRUE(InOrder(Log, Concat({kPrologue,
                                     {"WriteClassEntries", "RegisterTypeLibrary"},
                                     kLibraryCalls,
                                     kDialogRun,
                                     kShutdown})));
    EXPECT_TRUE(EveryEntryPointLookedUpOnceBeforeUse(Log));
    // Absent from kPrologue, so the order check alone would not notice it missing or doubled.
    EXPECT_EQ(Count(Log, "RegisterForRestart"), 1);
    EXPECT_EQ(Count(Log, "RegisterClassObjects"), 0);
}

TEST_F(AppStartupTest, DialogGetsThreeEntryPointsAndSlotsAreStoredBeforeItRuns) {
    SharedState.BoardReady = true; // a position delivered before the dialog exists
    Run();
    using L = FakeEboardLibrary;
    EXPECT_EQ(Seen.Show, &L::ShowDialog);
    EXPECT_EQ(Seen.Hide, &L::HideDialog);
    EXPECT_EQ(Seen.Clock, &L::DisplayClockMessage);
    // These come from the SharedState slots as DoModal found them, unlike the three above, which
    // were passed to the factory. ShowDialog has to arrive both ways.
    EXPECT_EQ(Seen.PlayWhiteAtRun, &L::PlayWhite);
    EXPECT_EQ(Seen.PlayBlackAtRun, &L::PlayBlack);
    EXPECT_EQ(Seen.UseSanAtRun, &L::UseSan);
    EXPECT_EQ(Seen.ShowSlotAtRun, &L::ShowDialog);
    // The observation starts as true and the flag was set to true above, so false here means that
    // start-up cleared it before the dialog ran.
    EXPECT_FALSE(Seen.BoardReadyAtRun);
    EXPECT_FALSE(Seen.LibraryMissingAtRun);
    EXPECT_EQ(Seen.Constructed, 1);
    EXPECT_EQ(Seen.Runs, 1);
    EXPECT_EQ(Seen.Destroyed, 1);
}

TEST_F(AppStartupTest, DialogIsMainWindowOnlyWhileItRuns) {
    EXPECT_EQ(GetMainDialog(), nullptr);
    Run();
    // Read inside DoModal, the only moment at which the main window is expected to be set.
    EXPECT_NE(Seen.MainDialogAtRun, nullptr);
    EXPECT_EQ(GetMainDialog(), nullptr);
}

TEST_F(AppStartupTest, WithoutLibraryDialogRunsAndEverySlotIsNull) {
    // Undoes what SetUp installed, so the load is still attempted and logged but yields no
    // library.
    Loader.Library = nullptr;
    SharedState._DGTDLL_UseSAN = &FakeEboardLibrary::UseSan; // must be overwritten
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(InOrder(Log, Concat({kPrologue,
                                     {"ExcludeCurrentDirectory", "Load dgtebdll64.dll"},
                                     kDialogRun,
                                     kShutdown})));
    // rfind with position 0 matches only at the start of the entry, which makes it a prefix test.
    // Without a library not a single lookup may be tried.
    EXPECT_EQ(std::count_if(Log.begin(), Log.end(),
                            [](const std::string& e) { return e.rfind("Find ", 0) == 0; }),
              0);
    EXPECT_EQ(Seen.Show, nullptr);
    EXPECT_EQ(Seen.Hide, nullptr);
    EXPECT_EQ(Seen.Clock, nullptr);
    EXPECT_EQ(Seen.PlayWhiteAtRun, nullptr);
    EXPECT_EQ(Seen.PlayBlackAtRun, nullptr);
    EXPECT_EQ(Seen.UseSanAtRun, nullptr);
    EXPECT_TRUE(Seen.LibraryMissingAtRun);
}

// The parameter is the one command-line switch passed to Run. The values mix both prefixes, "/"
// and "-", and different letter case.
class AppEmbeddedTest : public AppStartupTest,
                        public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(AppEmbeddedTest, RegistersRunningClassFactoryRunsDialogAndRevokesBeforeOleEnds) {
    EXPECT_EQ(Run({GetParam()}), 0);
    // The revoke belongs after the exit marker and before StopOle, since class objects have to be
    // withdrawn while OLE is still running.
    EXPECT_TRUE(
        InOrder(Log, Concat({kPrologue,
                             {"RegisterClassObjects"},
                             kLibraryCalls,
                             kDialogRun,
                             {"-- exit", "RevokeClassObjects", "StopOle", "StopSockets"}})));
    EXPECT_EQ(Count(Log, "WriteClassEntries"), 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, AppEmbeddedTest,
                         ::testing::Values(u"/Embedding", u"-Automation", u"-embedding"));

class AppRegisterTest : public AppStartupTest,
                        public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(AppRegisterTest, WritesEntriesAndEndsWithoutLibraryOrDialog) {
    EXPECT_EQ(Run({GetParam()}), 0);
    // Sockets and OLE are already started when the switch is acted on, so this short start must go
    // through the full shutdown as well.
    EXPECT_TRUE(
        InOrder(Log, Concat({kPrologue, {"WriteClassEntries", "RegisterTypeLibrary"}, kShutdown})));
    EXPECT_EQ(Count(Log, "Load dgtebdll64.dll"), 0);
    EXPECT_EQ(Seen.Constructed, 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, AppRegisterTest,
                         ::testing::Values(u"/Register", u"/Regserver", u"-RegisterPerUser",
                                           u"/regserverperuser"));

class AppUnregisterTest : public AppStartupTest,
                          public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(AppUnregisterTest, RemovesEntriesAndEndsWithoutLibraryOrDialog) {
    EXPECT_EQ(Run({GetParam()}), 0);
    EXPECT_TRUE(InOrder(
        Log, Concat({kPrologue, {"RemoveClassEntries", "UnregisterTypeLibrary"}, kShutdown})));
    EXPECT_EQ(Count(Log, "Load dgtebdll64.dll"), 0);
    // Guards against the switch being taken for its opposite, whose name it contains.
    EXPECT_EQ(Count(Log, "WriteClassEntries"), 0);
    EXPECT_EQ(Seen.Constructed, 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, AppUnregisterTest,
                         ::testing::Values(u"/Unregister", u"-Unregserver", u"/UnregisterPerUser",
                                           u"-UNREGSERVERPERUSER"));

// One Quorvel at a time: a second normal start shows the running one and ends, loading no
// library and opening no dialog; the automation and registration switches start as before.
struct InstanceCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits
    // only.
    const char* Name;
    std::vector<std::u16string> Arguments;
    bool AnotherRunning;
    bool Claimed;    // the start asked for the one-instance claim
    bool ShowsOther; // and, refused, brought the running one forward
    bool LoadsLibrary;
    // Compared with both the runs and the constructions, so a dialog that is made but never run
    // fails the case.
    int DialogRuns;
};

class AppInstanceTest : public AppStartupTest,
                        public ::testing::WithParamInterface<InstanceCase> {};

TEST_P(AppInstanceTest, OnlyTheFirstNormalStartRuns) {
    const InstanceCase& c = GetParam();
    Platform.AnotherRunning = c.AnotherRunning;
    EXPECT_EQ(Run(c.Arguments), 0);
    // Starts with a switch must not even ask for the claim, whether or not another instance runs.
    EXPECT_EQ(Count(Log, "ClaimOnlyInstance"), c.Claimed ? 1 : 0);
    EXPECT_EQ(Count(Log, "ShowRunningInstance"), c.ShowsOther ? 1 : 0);
    EXPECT_EQ(Count(Log, "Load dgtebdll64.dll"), c.LoadsLibrary ? 1 : 0);
    EXPECT_EQ(Seen.Runs, c.DialogRuns);
    EXPECT_EQ(Seen.Constructed, c.DialogRuns);
    EXPECT_TRUE(InOrder(Log, kShutdown));
}

// After the arguments come AnotherRunning, Claimed, ShowsOther, LoadsLibrary and DialogRuns.
// "Second" reads true, true, true, false, 0: the claim is asked for and refused, the running
// instance is shown, and nothing is loaded or opened, yet the exit code is still 0.
INSTANTIATE_TEST_SUITE_P(
    Starts, AppInstanceTest,
    ::testing::Values(
        InstanceCase{"First", {}, false, true, false, true, 1},
        InstanceCase{"Second", {}, true, true, true, false, 0},
        InstanceCase{"SecondEmbedded", {u"/Embedding"}, true, false, false, true, 1},
        InstanceCase{"SecondAutomated", {u"-Automation"}, true, false, false, true, 1},
        InstanceCase{"RegisterWhileRunning", {u"/RegisterPerUser"}, true, false, false, false, 0}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(AppStartupTest, EmbeddingTakesPrecedenceOverUnregister) {
    // The unregister switch stands first, so an application that simply obeyed the first switch
    // would fail here.
    Run({u"/Unregister", u"/Embedding"});
    EXPECT_EQ(Seen.Runs, 1);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "RemoveClassEntries"), 0);
}

TEST_F(AppStartupTest, FailedRegistrationIsSilentOnNormalStartButFailsRegisterSwitch) {
    Automation.Works = false;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Seen.Runs, 1);
    // Looks for any entry beginning with "Message", which is how a message shown to the user
    // appears in the log.
    for (const std::string& line : Log) {
        EXPECT_NE(line.rfind("Message", 0), 0u) << line;
    }

    Log.clear();
    EXPECT_EQ(Run({u"/Register"}), 1);
    Log.clear();
    EXPECT_EQ(Run({u"/Unregister"}), 1);
    // Still the single run of the normal start; neither switch opened a dialog.
    EXPECT_EQ(Seen.Runs, 1);
}

// A start-up service that fails: its message, then only what was started is stopped; no
// dialog is made.
struct ServiceFailure {
    const char* Name;
    bool SocketsWork;
    bool OleWorks;
    // The complete log, not a selection from it.
    CallLog Log;
};

class AppStartupFailureTest : public AppStartupTest,
                              public ::testing::WithParamInterface<ServiceFailure> {};

TEST_P(AppStartupFailureTest, ShowsItsMessageAndStopsWhatWasStarted) {
    const ServiceFailure& f = GetParam();
    Platform.SocketsWork = f.SocketsWork;
    Platform.OleWorks = f.OleWorks;
    EXPECT_EQ(Run(), 1);
    // Equality instead of InOrder, so an extra entry fails too. That is what proves that a service
    // which did not start is not stopped, and that the command line is not read after a failure.
    EXPECT_EQ(Log, f.Log);
    EXPECT_EQ(Seen.Constructed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Services, AppStartupFailureTest,
    ::testing::Values(
        // Ends before OLE.
        ServiceFailure{"Sockets",
                       false,
                       true,
                       {"InitCommonControls", "RegisterForRestart", "StartSockets 1.1",
                        "LoadString 103", "Message Windows sockets initialization failed.",
                        "-- exit"}},
        // The message with its two blanks; sockets only are stopped.
        ServiceFailure{"Ole",
                       true,
                       false,
                       {"InitCommonControls", "RegisterForRestart", "StartSockets 1.1", "StartOle",
                        "LoadString 100",
                        "Message OLE initialization failed.  Make sure that the OLE "
                        "libraries are the correct version.",
                        "-- exit", "StopSockets"}}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(AppStartupTest, FailureMessageComesFromStringTableWhenPresent) {
    Platform.SocketsWork = false;
    // 103 is the number the sockets failure asks for, as "LoadString 103" in the case above shows;
    // with an entry present, its text replaces the built-in message.
    Platform.Strings[103] = u"Localised sockets text";
    Run();
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "Message Localised sockets text"), 1);
}

TEST_F(AppStartupTest, NoDialogWhenItCannotBeConstructed) {
    AppSeams seams;
    seams.Platform = &Platform;
    seams.Automation = &Automation;
    seams.Loader = &Loader;
    // Run always supplies a working dialog, so the seams are set up by hand here with a factory
    // that returns null.
    seams.MakeDialog = [](DgtShowDialogFn, DgtHideDialogFn, DgtDisplayClockMessageFn) {
        return std::unique_ptr<AppDialog>();
    };
    CPellwickApp app(seams);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.ExitInstance(), 1);
    // The loader offered the whole library, yet after the failed start neither an entry point nor
    // a main window may be left behind.
    EXPECT_EQ(SharedState._DGTDLL_UseSAN, nullptr);
    EXPECT_EQ(GetMainDialog(), nullptr);
}

} // namespace
} // namespace quorvel::test

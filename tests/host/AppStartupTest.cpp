#include "AppTestSupport.h"

#include "app/PellwickApp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvel::test {
namespace {

const CallLog kPrologue = {"InitCommonControls 8 255", "RegisterForRestart", "StartSockets 1.1",
                           "StartOle", "CommandLine"};

CallLog Concat(std::initializer_list<CallLog> parts) {
    CallLog all;
    for (const CallLog& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

CallLog LibraryStart() {
    CallLog l = {"ExcludeCurrentDirectory", "Load dgtebdll64.dll"};
    for (const char* name : kDgtEntryPointNames)
        l.push_back(std::string("Find ") + name);
    CallLog calls = {"GetVersion",
                     "Init",
                     "RegisterWhiteMoveInputFunc",
                     "RegisterBlackMoveInputFunc",
                     "RegisterScanFunc",
                     "RegisterStableBoardFunc"};
    l.insert(l.end(), calls.begin(), calls.end());
    return l;
}

const CallLog kDialogRun = {"Dialog constructed", "DoModal", "Dialog destroyed"};

class AppStartupTest : public FakeLibraryTest {
  protected:
    // Runs InitInstance and ExitInstance as the entry point does; the exit code.
    int Run(std::vector<std::u16string> arguments = {}) {
        Platform.Arguments = std::move(arguments);
        AppSeams seams;
        seams.Platform = &Platform;
        seams.Automation = &Automation;
        seams.Loader = &Loader;
        seams.MakeDialog = [this](DgtShowDialogFn show, DgtHideDialogFn hide,
                                  DgtDisplayClockMessageFn clock) {
            Seen.Show = show;
            Seen.Hide = hide;
            Seen.Clock = clock;
            SharedState._DGTDLL_ShowDialog = show;
            SharedState.BoardReady = false;
            return std::unique_ptr<AppDialog>(new FakeDialog(Log, Seen));
        };
        CPellwickApp app(seams);
        EXPECT_FALSE(app.InitInstance());
        Log.push_back("-- exit");
        return app.ExitInstance();
    }

    FakeAppPlatform Platform{Log};
    FakeAutomationServer Automation{Log};
    DialogObservation Seen;
};

TEST_F(AppStartupTest, NormalStartRegistersBindsRunsDialogAndShutsDown) {
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Log, Concat({kPrologue,
                           {"WriteClassEntries", "RegisterTypeLibrary"},
                           LibraryStart(),
                           kDialogRun,
                           {"-- exit", "StopOle", "StopSockets"}}));
}

TEST_F(AppStartupTest, DialogGetsThreeEntryPointsAndSlotsAreStoredBeforeItRuns) {
    SharedState.BoardReady = true; // a position delivered before the dialog exists
    Run();
    using L = FakeEboardLibrary;
    EXPECT_EQ(Seen.Show, &L::ShowDialog);
    EXPECT_EQ(Seen.Hide, &L::HideDialog);
    EXPECT_EQ(Seen.Clock, &L::DisplayClockMessage);
    EXPECT_EQ(Seen.PlayWhiteAtRun, &L::PlayWhiteMove);
    EXPECT_EQ(Seen.PlayBlackAtRun, &L::PlayBlackMove);
    EXPECT_EQ(Seen.UseSanAtRun, &L::UseSan);
    EXPECT_EQ(Seen.ShowSlotAtRun, &L::ShowDialog);
    EXPECT_FALSE(Seen.BoardReadyAtRun);
    EXPECT_EQ(Seen.Constructed, 1);
    EXPECT_EQ(Seen.Runs, 1);
    EXPECT_EQ(Seen.Destroyed, 1);
}

TEST_F(AppStartupTest, DialogIsMainWindowOnlyWhileItRuns) {
    EXPECT_EQ(GetMainDialog(), nullptr);
    Run();
    EXPECT_NE(Seen.MainDialogAtRun, nullptr);
    EXPECT_EQ(GetMainDialog(), nullptr);
}

TEST_F(AppStartupTest, WithoutLibraryDialogRunsAndEverySlotIsNull) {
    Loader.Library = nullptr;
    SharedState._DGTDLL_UseSAN = &FakeEboardLibrary::UseSan; // must be overwritten
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Log, Concat({kPrologue,
                           {"WriteClassEntries", "RegisterTypeLibrary"},
                           {"ExcludeCurrentDirectory", "Load dgtebdll64.dll"},
                           kDialogRun,
                           {"-- exit", "StopOle", "StopSockets"}}));
    EXPECT_EQ(Seen.Show, nullptr);
    EXPECT_EQ(Seen.Hide, nullptr);
    EXPECT_EQ(Seen.Clock, nullptr);
    EXPECT_EQ(Seen.PlayWhiteAtRun, nullptr);
    EXPECT_EQ(Seen.PlayBlackAtRun, nullptr);
    EXPECT_EQ(Seen.UseSanAtRun, nullptr);
}

class AppEmbeddedTest : public AppStartupTest,
                        public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(AppEmbeddedTest, RegistersRunningClassFactoryRunsDialogAndRevokesBeforeOleEnds) {
    EXPECT_EQ(Run({GetParam()}), 0);
    EXPECT_EQ(Log, Concat({kPrologue,
                           {"RegisterClassObjects"},
                           LibraryStart(),
                           kDialogRun,
                           {"-- exit", "RevokeClassObjects", "StopOle", "StopSockets"}}));
}

INSTANTIATE_TEST_SUITE_P(Switches, AppEmbeddedTest,
                         ::testing::Values(u"/Embedding", u"-Automation", u"-embedding"));

class AppRegisterTest : public AppStartupTest,
                        public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(AppRegisterTest, WritesEntriesAndEndsWithoutLibraryOrDialog) {
    EXPECT_EQ(Run({GetParam()}), 0);
    EXPECT_EQ(Log, Concat({kPrologue,
                           {"WriteClassEntries", "RegisterTypeLibrary"},
                           {"-- exit", "StopOle", "StopSockets"}}));
    EXPECT_EQ(Seen.Constructed, 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, AppRegisterTest,
                         ::testing::Values(u"/Register", u"/Regserver", u"-RegisterPerUser",
                                           u"/regserverperuser"));

class AppUnregisterTest : public AppStartupTest,
                          public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(AppUnregisterTest, RemovesEntriesAndEndsWithoutLibraryOrDialog) {
    EXPECT_EQ(Run({GetParam()}), 0);
    EXPECT_EQ(Log, Concat({kPrologue,
                           {"RemoveClassEntries", "UnregisterTypeLibrary"},
                           {"-- exit", "StopOle", "StopSockets"}}));
    EXPECT_EQ(Seen.Constructed, 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, AppUnregisterTest,
                         ::testing::Values(u"/Unregister", u"-Unregserver", u"/UnregisterPerUser",
                                           u"-UNREGSERVERPERUSER"));

TEST_F(AppStartupTest, EmbeddingTakesPrecedenceOverUnregister) {
    Run({u"/Unregister", u"/Embedding"});
    EXPECT_EQ(Seen.Runs, 1);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "RemoveClassEntries"), 0);
}

TEST_F(AppStartupTest, FailedRegistrationIsSilentOnNormalStartButFailsRegisterSwitch) {
    Automation.Works = false;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Seen.Runs, 1);
    for (const std::string& line : Log)
        EXPECT_NE(line.rfind("Message", 0), 0u) << line;

    Log.clear();
    EXPECT_EQ(Run({u"/Register"}), 1);
    Log.clear();
    EXPECT_EQ(Run({u"/Unregister"}), 1);
    EXPECT_EQ(Seen.Runs, 1);
}

TEST_F(AppStartupTest, SocketsFailureShowsMessageAndEndsBeforeOle) {
    Platform.SocketsWork = false;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Log, (CallLog{"InitCommonControls 8 255", "RegisterForRestart", "StartSockets 1.1",
                            "LoadString 103", "Message Windows sockets initialization failed.",
                            "-- exit"}));
    EXPECT_EQ(Seen.Constructed, 0);
}

TEST_F(AppStartupTest, OleFailureShowsMessageWithTwoBlanksAndStopsSocketsOnly) {
    Platform.OleWorks = false;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Log, (CallLog{"InitCommonControls 8 255", "RegisterForRestart", "StartSockets 1.1",
                            "StartOle", "LoadString 100",
                            "Message OLE initialization failed.  Make sure that the OLE "
                            "libraries are the correct version.",
                            "-- exit", "StopSockets"}));
}

TEST_F(AppStartupTest, FailureMessageComesFromStringTableWhenPresent) {
    Platform.SocketsWork = false;
    Platform.Strings[103] = u"Localised sockets text";
    Run();
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "Message Localised sockets text"), 1);
}

TEST_F(AppStartupTest, NoDialogWhenItCannotBeConstructed) {
    AppSeams seams;
    seams.Platform = &Platform;
    seams.Automation = &Automation;
    seams.Loader = &Loader;
    seams.MakeDialog = [](DgtShowDialogFn, DgtHideDialogFn, DgtDisplayClockMessageFn) {
        return std::unique_ptr<AppDialog>();
    };
    CPellwickApp app(seams);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.ExitInstance(), 1);
    EXPECT_EQ(SharedState._DGTDLL_UseSAN, nullptr);
    EXPECT_EQ(GetMainDialog(), nullptr);
}

} // namespace
} // namespace quorvel::test

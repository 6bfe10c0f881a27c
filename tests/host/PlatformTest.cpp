/*
 * Checks that each platform seam stops the process with its own name when used before it is
 * installed, and that installed seams are handed back as the same objects until the platform is
 * uninstalled.
 */
#include "platform/Platform.h"

#include "platform/headless/MemoryRegistry.h"
#include "platform/headless/RecordingInputSink.h"

#include <gtest/gtest.h>

namespace quorvel::test {
namespace {

class PlatformDeathTest : public ::testing::Test {
  protected:
    // This style runs each death test in a freshly started process, which avoids forking while
    // other threads may be running.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override { UninstallPlatform(); }
};

// Each seam names itself when it is used before the platform is installed.
TEST_F(PlatformDeathTest, EverySeamUsedBeforeInstallStopsWithItsName) {
    UninstallPlatform();
    EXPECT_DEATH(Windows(), "window backend is used before the platform is installed");
    EXPECT_DEATH(Input(), "input sink is used before");
    EXPECT_DEATH(MouseHooks(), "mouse hook is used before");
    EXPECT_DEATH(UserRegistry(), "registry is used before");
    EXPECT_DEATH(Capture(), "screen capture is used before");
}

TEST_F(PlatformDeathTest, InstalledSeamsAreServedAndAMissingOneStillStops) {
    RecordingInputSink sink;
    MemoryRegistry registry;
    // Seams left unset stay null, so the mouse hook still stops after the install.
    PlatformSeams seams;
    seams.Input = &sink;
    seams.UserRegistry = &registry;
    InstallPlatform(seams);
    EXPECT_EQ(&Input(), &sink);
    EXPECT_EQ(&UserRegistry(), &registry);
    EXPECT_DEATH(MouseHooks(), "mouse hook");

    UninstallPlatform();
    EXPECT_EQ(InstalledPlatform().Input, nullptr);
    EXPECT_DEATH(Input(), "input sink");
}

} // namespace
} // namespace quorvel::test

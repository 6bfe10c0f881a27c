/*
 * Checks the two-way link between a dialog and its automation proxy, together with the application
 * lock that a proxy holds while it lives. Each test joins the two, destroys or replaces one side,
 * and then looks at both pointers and at the lock count. The last test goes through a whole
 * application run, where a default-constructed proxy has to find the main dialog by itself.
 */
#include "AppTestSupport.h"

#include "state/AppLock.h"
#include "ui/PellwickDlgAutoProxy.h"
#include "ui/PellwickDlg.h"

#include <gtest/gtest.h>

#include <memory>

namespace quorvel::test {
namespace {

class AutoProxyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSharedState();
        // The count belongs to the process, so the tests compare against this starting value and
        // not against zero.
        LocksBefore = AppLockCount();
    }
    void TearDown() override { ResetSharedState(); }

    // Declared before Dialog, so it is constructed first and destroyed last, and the dialog lives
    // wholly within the backend's lifetime.
    ScopedWindowBackend Backend;
    CPellwickDlg Dialog{nullptr, nullptr, nullptr};
    int LocksBefore = 0;
};

TEST_F(AutoProxyTest, AttachesToDialogAndDetachesOnDestruction) {
    {
        CPellwickDlgAutoProxy proxy(&Dialog);
        EXPECT_EQ(proxy.Dialog, &Dialog);
        EXPECT_EQ(Dialog.AutoProxy, &proxy);
        EXPECT_EQ(AppLockCount(), LocksBefore + 1);
    }
    EXPECT_EQ(Dialog.AutoProxy, nullptr);
    EXPECT_EQ(AppLockCount(), LocksBefore);
}

TEST_F(AutoProxyTest, WithoutDialogHoldsOnlyTheLock) {
    auto proxy = std::make_unique<CPellwickDlgAutoProxy>(nullptr);
    EXPECT_EQ(proxy->Dialog, nullptr);
    EXPECT_EQ(AppLockCount(), LocksBefore + 1);
    proxy.reset();
    EXPECT_EQ(AppLockCount(), LocksBefore);
    // The fixture's dialog exists all along, so this shows that an explicit null is not replaced
    // by some dialog at hand.
    EXPECT_EQ(Dialog.AutoProxy, nullptr);
}

TEST_F(AutoProxyTest, DialogDestroyedFirstClearsTheProxy) {
    auto dialog = std::make_unique<CPellwickDlg>(nullptr, nullptr, nullptr);
    auto proxy = std::make_unique<CPellwickDlgAutoProxy>(dialog.get());
    dialog.reset();
    EXPECT_EQ(proxy->Dialog, nullptr);
    proxy.reset(); // must not reach the destroyed dialog
    EXPECT_EQ(AppLockCount(), LocksBefore);
}

TEST_F(AutoProxyTest, NewerProxyTakesOverAndOlderOneLetsGo) {
    auto first = std::make_unique<CPellwickDlgAutoProxy>(&Dialog);
    auto second = std::make_unique<CPellwickDlgAutoProxy>(&Dialog);
    EXPECT_EQ(Dialog.AutoProxy, second.get());
    EXPECT_EQ(first->Dialog, nullptr);
    // The older proxy has already lost its link, so its destructor may give up its lock but must
    // not clear the pointer that now names the newer one.
    first.reset();
    EXPECT_EQ(Dialog.AutoProxy, second.get());
    second.reset();
    EXPECT_EQ(Dialog.AutoProxy, nullptr);
    EXPECT_EQ(AppLockCount(), LocksBefore);
}

TEST_F(AutoProxyTest, UnbalancedUnlockNeverGoesBelowZero) {
    while (AppLockCount() > 0)
        UnlockApp();
    UnlockApp();
    EXPECT_EQ(AppLockCount(), 0);
    // Had the extra unlock taken the count to -1, this lock would give 0 and not 1.
    LockApp();
    EXPECT_EQ(AppLockCount(), 1);
    UnlockApp();
}

// A dialog whose run creates a proxy as a client would, through the default
// constructor, and lets it go before the run ends.
class ProxyCreatingDialog : public AppDialog {
  public:
    explicit ProxyCreatingDialog(bool& attached) : Attached(attached) {}
    CPellwickDlg* Window() override { return &Dialog; }
    std::intptr_t DoModal() override {
        CPellwickDlgAutoProxy proxy;
        Attached = Dialog.AutoProxy == &proxy && proxy.Dialog == &Dialog;
        return 1;
    }
    CPellwickDlg Dialog{nullptr, nullptr, nullptr};
    // A reference to the test's local, because the application owns the dialog and destroys it
    // before the result is read.
    bool& Attached;
};

TEST_F(AutoProxyTest, ProxyCreatedWhileAppRunsAttachesToMainDialogOnly) {
    CallLog log;
    FakeAppPlatform platform(log);
    FakeAutomationServer automation(log);
    FakeLibraryLoader loader(log);
    bool attached = false;
    AppSeams seams;
    seams.Platform = &platform;
    seams.Automation = &automation;
    seams.Loader = &loader;
    seams.MakeDialog = [&attached](DgtShowDialogFn, DgtHideDialogFn, DgtDisplayClockMessageFn) {
        return std::unique_ptr<AppDialog>(new ProxyCreatingDialog(attached));
    };
    CPellwickApp app(seams);
    app.InitInstance();
    app.ExitInstance();
    EXPECT_TRUE(attached);
    EXPECT_EQ(AppLockCount(), LocksBefore);

    // Outside a run there is no main dialog to attach to.
    CPellwickDlgAutoProxy late;
    EXPECT_EQ(late.Dialog, nullptr);
}

} // namespace
} // namespace quorvel::test

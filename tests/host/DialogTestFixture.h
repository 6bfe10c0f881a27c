// Fixture for tests of the main dialog: the headless window backend with the program's
// own resource script, an in-memory registry, a headless mouse hook and a capture start
// that keeps the parameter blocks, all installed for one test; one journal records
// the calls of all three in order.
#pragma once

#include "TestSupport.h"
#include "common/Text.h"
#include "platform/WindowBackend.h"
#include "platform/MouseHook.h"
#include "platform/Registry.h"
#include "platform/headless/HeadlessMouseHook.h"
#include "platform/headless/FakeScreen.h"
#include "platform/headless/HeadlessWindowBackend.h"
#include "platform/headless/MemoryRegistry.h"
#include "res/resource.h"
#include "settings/RegistryStore.h"
#include "recognition/CaptureWorker.h"
#include "ui/PellwickDlg.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::test {

inline std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

class DialogTest : public SharedStateTest {
  protected:
    void SetUp() override {
        SharedStateTest::SetUp();
        ASSERT_TRUE(Windows.LoadResourceScript(QUORVEL_SOURCE_DIR "/res/quorvel.rc",
                                               QUORVEL_SOURCE_DIR "/res/resource.h"));
        Windows.Journal = &Journal;
        Store.Journal = &Journal;
        Hooks.Journal = &Journal;
        // Changes a copy of the seams already installed, so those not named here keep their values
        // when it is installed.
        PlatformSeams seams = InstalledPlatform();
        seams.Windows = &Windows;
        seams.UserRegistry = &Store;
        seams.MouseHooks = &Hooks;
        seams.Capture = &Screen;
        InstallPlatform(seams);
        // Returns an empty handle, so no worker runs; a test reads what would have been captured
        // from Started.
        SetCaptureWorkerStart([this](std::unique_ptr<CaptureParams> params) {
            Journal.push_back("capture start");
            Started.push_back(std::move(params));
            return std::unique_ptr<CaptureWorkerHandle>();
        });
        ::testing::internal::CaptureStdout(); // the registry's status lines
    }
    void TearDown() override {
        // The dialog goes first, while the fakes are still installed, so calls made by its
        // destructor still reach them.
        Dialog.reset();
        ::testing::internal::GetCapturedStdout();
        // The lambda captured this fixture and must not stay installed after it is gone.
        SetCaptureWorkerStart({});
        SharedStateTest::TearDown();
    }

    // Constructs the dialog and runs its start as Windows would (WM_INITDIALOG).
    HeadlessWindow& Start(DgtShowDialogFn show = nullptr, DgtHideDialogFn hide = nullptr,
                          DgtDisplayClockMessageFn clock = nullptr) {
        Dialog = std::make_unique<CPellwickDlg>(show, hide, clock);
        Window = Windows.Open(*Dialog);
        EXPECT_NE(Window, nullptr);
        return *Window;
    }

    // Stores four bytes, lowest first: 258 becomes 2, 1, 0, 0 and -2 becomes FE FF FF FF.
    void PutInt(const std::u16string& name, std::int32_t value, std::uint32_t type = kRegBinary) {
        const auto bits = static_cast<std::uint32_t>(value);
        Store.Put(kSettingsKey, name,
                  StoredValue{Bytes({int(bits & 0xFF), int((bits >> 8) & 0xFF),
                                     int((bits >> 16) & 0xFF), int(bits >> 24)}),
                              type});
    }
    // Stores UTF-16 with the low byte first and a two-byte terminator, so an empty text still
    // gives two bytes.
    void PutText(const std::u16string& name, const std::u16string& text) {
        std::vector<std::uint8_t> bytes;
        for (char16_t c : text) {
            bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
        Store.Put(kSettingsKey, name, StoredValue{bytes, kRegBinary});
    }
    // Empty when the value is absent or not four bytes long; the stored type is not checked.
    std::optional<std::int32_t> StoredInt(const std::u16string& name) const {
        const auto v = Store.Get(kSettingsKey, name);
        if (!v || v->Bytes.size() != 4)
            return std::nullopt;
        // The top byte is widened to unsigned before the shift, which keeps negative values
        // intact: FE FF FF FF reads as -2.
        return static_cast<std::int32_t>(v->Bytes[0] | (v->Bytes[1] << 8) | (v->Bytes[2] << 16) |
                                         (std::uint32_t{v->Bytes[3]} << 24));
    }
    // Entries of the journal that start with `prefix`.
    std::vector<std::string> JournalOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : Journal)
            if (e.rfind(prefix, 0) == 0)
                out.push_back(e);
        return out;
    }

    // Declared ahead of the fakes that point to it, so it is destroyed after them.
    std::vector<std::string> Journal;
    HeadlessWindowBackend Windows;
    MemoryRegistry Store;
    HeadlessMouseHook Hooks;
    FakeScreen Screen; // plain grey until a test paints it
    std::vector<std::unique_ptr<CaptureParams>> Started;
    std::unique_ptr<CPellwickDlg> Dialog;
    // Not owned; null until Start has run.
    HeadlessWindow* Window = nullptr;
};

} // namespace quorvel::test

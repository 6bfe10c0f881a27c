// The registry value store through the real registry API: HKCU\SOFTWARE\Quorvel, round
// trips, values written by other means, oversized values. The key is removed after
// each test.
#include "platform/Platform.h"
#include "platform/win32/Win32Registry.h"
#include "settings/RegistryStore.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

// Checks the registry store from both ends: what it writes is read back raw through the Win32 API,
// and raw values are planted for it to read, so the byte layout is tested as well as the round
// trip. Each test starts without the key and with a platform whose registry is the fixture's Api.
// Standard output is captured from SetUp to TearDown, so a test that takes the captured text must
// start a new capture before it ends.
class RegistryWin : public ::testing::Test {
  protected:
    void SetUp() override {
        // The result is ignored because the key may not exist. Anything the current user already
        // had under it is deleted too.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\Quorvel");
        PlatformSeams seams;
        // The seam points at a fixture member, so TearDown uninstalls the platform while Api still
        // exists.
        seams.UserRegistry = &Api;
        InstallPlatform(seams);
        ::testing::internal::CaptureStdout();
    }
    void TearDown() override {
        ::testing::internal::GetCapturedStdout();
        UninstallPlatform();
        RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\Quorvel");
    }
    // The raw value as the API reports it.
    std::vector<BYTE> Raw(const wchar_t* name, DWORD* type = nullptr) {
        unique_hkey key;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Quorvel", 0, KEY_READ, key.put()) !=
            ERROR_SUCCESS)
            return {};
        DWORD size = 0;
        // The first query passes no buffer and only learns the size; the second fetches the bytes.
        // A missing key or value gives an empty vector.
        if (RegQueryValueExW(key.get(), name, nullptr, type, nullptr, &size) != ERROR_SUCCESS)
            return {};
        std::vector<BYTE> bytes(size);
        RegQueryValueExW(key.get(), name, nullptr, type, bytes.data(), &size);
        return bytes;
    }
    void PutRaw(const wchar_t* name, DWORD type, const std::vector<BYTE>& bytes) {
        unique_hkey key;
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Quorvel", 0, nullptr, 0, KEY_WRITE,
                                  nullptr, key.put(), nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key.get(), name, 0, type, bytes.data(),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }
    Win32Registry Api;
    CWnd Owner;
};

TEST_F(RegistryWin, TextAndIntegerRoundTripAsBinary) {
    WriteTextValue(Owner, u"Preset0.Name", u"abc");
    WriteIntValue(Owner, u"Preset0.XMin", 749);
    WriteIntValue(Owner, u"WINDOW.POS.X", -1);
    // Each write prints one message with no separator. Taking the text ends the capture, so it is
    // restarted for TearDown.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Success writing to Registry.Success writing to Registry."
              "Success writing to Registry.");
    ::testing::internal::CaptureStdout();
    DWORD type = 0;
    // Text is stored as little-endian UTF-16 with its terminator: three letters make 4 units, 8
    // bytes. Likewise 749 is 0x02ED, stored as ED 02 00 00.
    EXPECT_EQ(Raw(L"Preset0.Name", &type), (std::vector<BYTE>{0x61, 0, 0x62, 0, 0x63, 0, 0, 0}));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(Raw(L"Preset0.XMin"), (std::vector<BYTE>{0xED, 0x02, 0, 0}));
    EXPECT_EQ(Raw(L"WINDOW.POS.X"), (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF}));

    std::u16string name;
    std::int32_t x = 0, pos = 0;
    ReadTextValue(Owner, u"Preset0.Name", name);
    ReadIntValue(Owner, u"Preset0.XMin", x);
    ReadIntValue(Owner, u"WINDOW.POS.X", pos);
    EXPECT_EQ(name, u"abc");
    EXPECT_EQ(x, 749);
    EXPECT_EQ(pos, -1);
}

TEST_F(RegistryWin, MissingValuesAndTheKeyCreatedByARead) {
    std::int32_t value = 1;
    ReadIntValue(Owner, u"WINDOW.POS.Y", value);
    EXPECT_EQ(value, 1);
    // A missing text empties its destination, whereas a missing integer leaves the 1 in place.
    std::u16string text = u"old";
    ReadTextValue(Owner, u"Preset4.Name", text);
    EXPECT_EQ(text, u"");
    unique_hkey key;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Quorvel", 0, KEY_READ, key.put()),
              ERROR_SUCCESS);
}

TEST_F(RegistryWin, DwordIsReadByteForByte) {
    // A REG_DWORD holds the same four little-endian bytes as the store's own binary form.
    PutRaw(L"Preset1.XMin", REG_DWORD, {0xED, 0x02, 0, 0});
    std::int32_t value = 0;
    ReadIntValue(Owner, u"Preset1.XMin", value);
    EXPECT_EQ(value, 749);
}

TEST_F(RegistryWin, OversizedValuesNeverOverrunTheirDestination) {
    PutRaw(L"Long", REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8});
    // Guard directly follows Value, so writing all eight bytes would change it. Value stays 77,
    // which shows that the oversized integer is refused whole, not cut to four bytes.
    struct {
        std::int32_t Value = 77;
        std::int32_t Guard = 0x5A5A5A5A;
    } slot;
    ReadIntValue(Owner, u"Long", slot.Value);
    EXPECT_EQ(slot.Value, 77);
    EXPECT_EQ(slot.Guard, 0x5A5A5A5A);

    std::vector<BYTE> text;
    // The 300 letters and terminator take 602 bytes, yet 255 units come back. The last is index
    // 254, and 254 % 26 = 20 gives 'u'.
    for (int i = 0; i < 300; ++i)
        text.insert(text.end(), {static_cast<BYTE>('a' + i % 26), 0});
    text.insert(text.end(), {0, 0});
    PutRaw(L"LongText", REG_BINARY, text);
    std::u16string read;
    ReadTextValue(Owner, u"LongText", read);
    ASSERT_EQ(read.size(), 255u);
    EXPECT_EQ(read[0], u'a');
    EXPECT_EQ(read[254], static_cast<char16_t>(u'a' + 254 % 26));
}

TEST_F(RegistryWin, Text254UnitsReadsBackWhole) {
    // With its terminator this text takes 255 units, or 510 bytes, and must lose nothing.
    const std::u16string text(254, u'q');
    WriteTextValue(Owner, u"T", text);
    std::u16string read;
    ReadTextValue(Owner, u"T", read);
    EXPECT_EQ(read, text);
}

} // namespace
} // namespace quorvel

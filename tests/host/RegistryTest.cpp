// The registry value store over the in-memory registry: encodings, limits, missing and
// oversized values, the status line and the error box.
#include "DialogTestFixture.h"

namespace quorvel::test {
namespace {

// Runs the value store functions against the in-memory Store and the recorded message boxes of the
// dialog fixture. GoogleTest allows one stdout capture at a time, so the capture is passed between
// the base fixture and each test.
class RegistryTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        ::testing::internal::GetCapturedStdout(); // each test captures its own lines
    }
    // Hands the base TearDown a running capture, the state in which its SetUp had left things. A
    // test must therefore have ended its own capture by now.
    void TearDown() override {
        ::testing::internal::CaptureStdout();
        DialogTest::TearDown();
    }
    // A missing value and a value without bytes both come back empty. A test that needs to tell
    // them apart asks Store.Get itself.
    std::vector<std::uint8_t> Stored(const std::u16string& name) const {
        const auto v = Store.Get(kSettingsKey, name);
        return v ? v->Bytes : std::vector<std::uint8_t>{};
    }
    // The owner of the error box.
    CWnd Owner{reinterpret_cast<WindowHandle>(0x5150)};
};

TEST_F(RegistryTest, TextsAreUtf16WithOneZeroUnit) {
    ::testing::internal::CaptureStdout();
    WriteTextValue(Owner, u"Preset0.Name", u"abc");
    WriteTextValue(Owner, u"Preset1.Name", u"");
    WriteTextValue(Owner, u"Preset2.Name", u"\u00e9\u4e2d");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Success writing to Registry.Success writing to Registry."
              "Success writing to Registry.");
    // Three characters give eight bytes: two for each, low byte first, and two for the closing
    // zero unit.
    EXPECT_EQ(Stored(u"Preset0.Name"), Bytes({0x61, 0, 0x62, 0, 0x63, 0, 0, 0}));
    EXPECT_EQ(Store.Get(kSettingsKey, u"Preset0.Name")->Type, kRegBinary);
    EXPECT_EQ(Stored(u"Preset1.Name"), Bytes({0, 0}));
    EXPECT_EQ(Stored(u"Preset2.Name"), Bytes({0xE9, 0x00, 0x2D, 0x4E, 0, 0}));
}

TEST_F(RegistryTest, IntegersAreFourLittleEndianBytes) {
    ::testing::internal::CaptureStdout();
    WriteIntValue(Owner, u"WINDOW.POS.X", 749);
    WriteIntValue(Owner, u"WINDOW.POS.Y", -1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Success writing to Registry.Success writing to Registry.");
    // 749 is 0x02ED, so the low byte 0xED comes first and the upper two bytes are zero.
    EXPECT_EQ(Stored(u"WINDOW.POS.X"), Bytes({0xED, 0x02, 0x00, 0x00}));
    EXPECT_EQ(Stored(u"WINDOW.POS.Y"), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Store.Get(kSettingsKey, u"WINDOW.POS.X")->Type, kRegBinary);
}

TEST_F(RegistryTest, EveryAccessOpensItsOwnKeyAndClosesIt) {
    std::int32_t value = 0;
    std::u16string text;
    ::testing::internal::CaptureStdout();
    WriteIntValue(Owner, u"A", 1);
    WriteTextValue(Owner, u"B", u"b");
    ::testing::internal::GetCapturedStdout();
    ReadIntValue(Owner, u"A", value);
    ReadTextValue(Owner, u"B", text);
    ASSERT_EQ(Store.Openings.size(), 4u);
    // The order of the calls above: two writes, then two reads. A write asks for write access only
    // and a read for read access only, so no key is shared between them.
    const RegistryAccess expected[] = {RegistryAccess::Write, RegistryAccess::Write,
                                       RegistryAccess::Read, RegistryAccess::Read};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Store.Openings[i].SubKey, u"SOFTWARE\\Quorvel");
        EXPECT_EQ(Store.Openings[i].Access, expected[i]);
    }
    EXPECT_EQ(Store.Closes, 4);
    EXPECT_EQ(Store.OpenKeys(), 0u);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(text, u"b");
}

TEST_F(RegistryTest, MissingValues) {
    std::int32_t value = 1;
    // A missing integer leaves the caller's variable alone, so a default set beforehand survives.
    // A missing text clears the string instead, and neither shows an error box.
    ReadIntValue(Owner, u"WINDOW.POS.X", value);
    EXPECT_EQ(value, 1);
    std::u16string text = u"old";
    ReadTextValue(Owner, u"Preset0.Name", text);
    EXPECT_EQ(text, u"");
    EXPECT_TRUE(Store.KeyExists(kSettingsKey)); // the first read creates the key
    EXPECT_EQ(Store.ValueCount(kSettingsKey), 0u);
    EXPECT_TRUE(Windows.MessageBoxes.empty());
}

TEST_F(RegistryTest, IntegersAreTakenByteForByteWhateverTheirType) {
    Store.Put(kSettingsKey, u"Dword", StoredValue{Bytes({0xED, 0x02, 0, 0}), kRegDword});
    Store.Put(kSettingsKey, u"Short", StoredValue{Bytes({0x34, 0x12}), kRegBinary});
    Store.Put(kSettingsKey, u"Empty", StoredValue{{}, kRegBinary});
    Store.Put(kSettingsKey, u"Long", StoredValue{Bytes({1, 2, 3, 4, 5, 6, 7, 8}), kRegBinary});
    std::int32_t value = 0;
    ReadIntValue(Owner, u"Dword", value);
    EXPECT_EQ(value, 749);
    // A recognisable pattern shows which bytes are replaced: 34 12 overwrites the low half 0xCCDD
    // and the high half 0xAABB stays, giving 0xAABB1234.
    value = static_cast<std::int32_t>(0xAABBCCDDu);
    ReadIntValue(Owner, u"Short", value); // only the low-order bytes change
    EXPECT_EQ(static_cast<std::uint32_t>(value), 0xAABB1234u);
    ReadIntValue(Owner, u"Empty", value);
    EXPECT_EQ(static_cast<std::uint32_t>(value), 0xAABB1234u);
    value = 77;
    ReadIntValue(Owner, u"Long", value); // did not fit: left as it was
    EXPECT_EQ(value, 77);
}

// Text of n units running from A to Z and round again, so a shifted or wrongly cut result differs
// from the expected one. Each unit is below 0x80, which lets a test write its high byte as zero.
std::u16string Units(std::size_t n) {
    std::u16string s;
    for (std::size_t i = 0; i < n; ++i)
        s.push_back(static_cast<char16_t>(u'A' + i % 26));
    return s;
}

struct TextCase {
    const char* Name;
    std::size_t Units; // of text stored
    bool Terminated;
    std::size_t Expected; // units read back
};

// Takes its parameter through WithParamInterface because the fixture already brings the GoogleTest
// base class with it.
class TextLimitTest : public RegistryTest, public ::testing::WithParamInterface<TextCase> {};

// Unlike an integer that is too long, a text that is too long is not dropped: its first 255 units
// are returned.
TEST_P(TextLimitTest, ReadsAtMost255Units) {
    const TextCase& c = GetParam();
    std::vector<std::uint8_t> bytes;
    for (char16_t u : Units(c.Units)) {
        bytes.push_back(static_cast<std::uint8_t>(u));
        bytes.push_back(0);
    }
    if (c.Terminated)
        bytes.insert(bytes.end(), {0, 0});
    Store.Put(kSettingsKey, u"Text", StoredValue{bytes, kRegBinary});
    std::u16string text = u"old";
    ReadTextValue(Owner, u"Text", text);
    EXPECT_EQ(text, Units(c.Expected));
}

// The sizes sit around the limit. 254 units with a terminator and 255 without both take 510 bytes,
// 255 with one take 512, and all three read back in full. 600 units are cut to 255 with or without
// a terminator.
INSTANTIATE_TEST_SUITE_P(Sizes, TextLimitTest,
                         ::testing::Values(TextCase{"Units254", 254, true, 254},
                                           TextCase{"Units255Terminated", 255, true,
                                                    255}, // 512 bytes: did not fit
                                           TextCase{"Units255Unterminated", 255, false, 255},
                                           TextCase{"Units600", 600, true, 255},
                                           TextCase{"Units600Unterminated", 600, false, 255},
                                           TextCase{"Empty", 0, true, 0}),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(RegistryTest, TextEndsAtItsFirstZeroUnit) {
    // The second unit is zero, so the b stored after it is not part of the text.
    Store.Put(kSettingsKey, u"Text",
              StoredValue{Bytes({0x61, 0, 0, 0, 0x62, 0, 0, 0}), kRegBinary});
    // Three bytes are one and a half units: 0x62 is the low byte of a second unit whose high byte
    // is not stored.
    Store.Put(kSettingsKey, u"Odd", StoredValue{Bytes({0x61, 0, 0x62}), kRegBinary});
    std::u16string text;
    ReadTextValue(Owner, u"Text", text);
    EXPECT_EQ(text, u"a");
    ReadTextValue(Owner, u"Odd", text); // the odd byte meets the cleared buffer's zero
    EXPECT_EQ(text, u"ab");
}

TEST_F(RegistryTest, WriteRoundTrips) {
    ::testing::internal::CaptureStdout();
    // 254 units and a negative number check that length and sign survive both directions.
    WriteTextValue(Owner, u"T", Units(254));
    WriteIntValue(Owner, u"I", -123456);
    ::testing::internal::GetCapturedStdout();
    std::u16string text;
    std::int32_t value = 0;
    ReadTextValue(Owner, u"T", text);
    ReadIntValue(Owner, u"I", value);
    EXPECT_EQ(text, Units(254));
    EXPECT_EQ(value, -123456);
}

TEST_F(RegistryTest, KeyThatCannotBeOpenedShowsTheErrorBoxEachTime) {
    Store.FailOpen = true;
    // Put fills the store directly and works despite FailOpen. The 9 lets the test see that the
    // failed write of 5 changed nothing and that the failed read did not deliver it.
    Store.Put(kSettingsKey, u"I", StoredValue{Bytes({9, 0, 0, 0}), kRegBinary});
    ::testing::internal::CaptureStdout();
    WriteIntValue(Owner, u"I", 5);
    WriteTextValue(Owner, u"T", u"x");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    std::int32_t value = 3;
    ReadIntValue(Owner, u"I", value);
    EXPECT_EQ(value, 3);
    std::u16string text = u"old";
    ReadTextValue(Owner, u"T", text);
    // The text is cleared even though the key never opened, while the integer above kept its 3.
    EXPECT_EQ(text, u"");
    // Two writes and two reads, each with its own box; an earlier failure does not silence the
    // later ones.
    ASSERT_EQ(Windows.MessageBoxes.size(), 4u);
    for (const RecordedMessageBox& box : Windows.MessageBoxes) {
        EXPECT_EQ(box.Owner, Owner.GetSafeHwnd());
        EXPECT_EQ(box.Text, u"error");
        EXPECT_EQ(box.Caption, u"");
        EXPECT_EQ(box.Type, MbOk);
    }
    EXPECT_EQ(Stored(u"I"), Bytes({9, 0, 0, 0}));
    EXPECT_FALSE(Store.Get(kSettingsKey, u"T"));
}

// Here the key opens and only storing the value fails. That path prints a line instead of showing
// a box, and it still has to close the key.
TEST_F(RegistryTest, FailedStoreReportsOnStandardOutputOnly) {
    Store.FailStore = true;
    ::testing::internal::CaptureStdout();
    WriteIntValue(Owner, u"I", 5);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Error writing to Registry.");
    EXPECT_TRUE(Windows.MessageBoxes.empty());
    EXPECT_EQ(Store.OpenKeys(), 0u);
}

TEST_F(RegistryTest, DialogErrorBoxIsOwnedByTheDialog) {
    HeadlessWindow& w = Start();
    // Set after Start so that the failure is in force for the write below and not while the dialog
    // starts.
    Store.FailOpen = true;
    Dialog->WriteIntValue(u"I", 1);
    ASSERT_FALSE(Windows.MessageBoxes.empty());
    // Looks at the newest box, so the test does not depend on how many were shown before it.
    EXPECT_EQ(Windows.MessageBoxes.back().Owner, w.Handle());
    EXPECT_EQ(Windows.MessageBoxes.back().Text, u"error");
}

} // namespace
} // namespace quorvel::test

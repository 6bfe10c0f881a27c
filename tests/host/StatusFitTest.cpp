// Every text the program writes to the status line fits the status box of the dialog's own
// template at 100, 125 and 150 %, measured with the dialog font's metrics the headless
// backend reports (GDI's, checked under Wine by tests/win/StatusFitWinTest.cpp).
#include "platform/headless/HeadlessFontMetrics.h"
#include "platform/headless/HeadlessWindowBackend.h"
#include "res/resource.h"
#include "tests/StatusLineTexts.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace quorvel::test {
namespace {

// The status box's width in dialog units, from the resource script.
std::int32_t StatusBoxUnits() {
    HeadlessWindowBackend backend;
    if (!backend.LoadResourceScript(QUORVEL_SOURCE_DIR "/res/quorvel.rc",
                                    QUORVEL_SOURCE_DIR "/res/resource.h"))
        return 0;
    const DialogTemplate* dialog = backend.Template(IDD_QUORVEL_DIALOG);
    if (dialog == nullptr)
        return 0;
    for (const ControlTemplate& control : dialog->Controls)
        if (control.Id == IDC_STATUS)
            return control.Width;
    return 0;
}

class StatusFitTest : public ::testing::TestWithParam<int> {};

TEST_P(StatusFitTest, EveryStatusTextFitsTheBox) {
    const std::int32_t units = StatusBoxUnits();
    ASSERT_EQ(units, 163);
    const DialogFontMetrics& font = HeadlessDialogFont(GetParam());
    ASSERT_EQ(font.Dpi, GetParam());
    const int room = EditTextRoom(font, units);
    for (const StatusLineText& t : StatusLineTexts()) {
        const int width = TextWidth(font, t.Text);
        std::printf("[ figure ] %3d dpi %-22s %3d of %d px\n", font.Dpi, t.Name.c_str(), width,
                    room);
        EXPECT_LE(width, room) << t.Name << " at " << font.Dpi << " dpi";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, StatusFitTest, ::testing::Values(96, 120, 144),
                         [](const auto& p) { return std::to_string(p.param) + "dpi"; });

// The measure is the sum of the advances, scales with the font, and tells a text too long:
// the line a player once saw cut at 100 %.
TEST(StatusFitMeasureTest, WidthsAddUpAndALongLineDoesNotFit) {
    const DialogFontMetrics& font = HeadlessDialogFont(96);
    EXPECT_EQ(TextWidth(font, u""), 0);
    EXPECT_EQ(TextWidth(font, u"iW"),
              font.Advances['i' - kFontFirstChar] + font.Advances['W' - kFontFirstChar]);
    // Outside the table: counted as the widest character, never as nothing.
    EXPECT_GE(TextWidth(font, u"\u00e9"), TextWidth(font, u"W"));
    const std::u16string cut = u"No chess board found on the screen: nothing changed.";
    EXPECT_GT(TextWidth(font, cut), EditTextRoom(font, 163));
    EXPECT_LT(TextWidth(font, cut), TextWidth(HeadlessDialogFont(144), cut));
    EXPECT_LT(EditTextRoom(font, 163), EditTextRoom(HeadlessDialogFont(120), 163));
}

} // namespace
} // namespace quorvel::test

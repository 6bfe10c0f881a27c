// "Find": the board located on the whole (fake) screen, written to SharedState and the
// dialog as a calibration writes it; the dialog's own window left out; the button, the
// system menu item and the status line.
#include "DialogTestFixture.h"

#include "board/FindBoard.h"
#include "platform/headless/FakeScreen.h"

#include <gtest/gtest.h>

#include <string>

#ifndef QUORVEL_NO_PROBE
#include "ProbeCore.h"
#endif

namespace quorvel::test {
namespace {

constexpr std::uint32_t kLight = 0x00B5D9F0;
constexpr std::uint32_t kDark = 0x00638AB5;
constexpr std::uint32_t kBlueLight = 0x00FBECD8;
constexpr std::uint32_t kBlueDark = 0x00CFAF86;

// A board with pieces (two blobs over the middle of the outer ranks' squares) at (x, y) of
// the screen image.
void DrawBoard(ImageBuffer& image, std::int32_t x, std::int32_t y, std::int32_t size,
               std::uint32_t light = kLight, std::uint32_t dark = kDark) {
    const std::int32_t s = size / 8;
    for (std::int32_t row = 0; row < 8; ++row) {
        for (std::int32_t col = 0; col < 8; ++col) {
            image.FillRect(x + col * s, y + row * s, s, s, (row + col) % 2 == 0 ? light : dark);
            if (row < 2 || row > 5)
                image.FillRect(x + col * s + s / 4, y + row * s + s / 8, s / 2, s - s / 4,
                               row < 2 ? 0x00202020 : 0x00F0F0F0);
        }
    }
}

void Grey(ImageBuffer& image) {
    image.FillRect(0, 0, image.Width(), image.Height(), 0x00404040);
}

class BoardSearchTest : public SharedStateTest {
  protected:
    void Use(FakeScreen& screen) {
        PlatformSeams seams = InstalledPlatform();
        seams.Capture = &screen;
        InstallPlatform(seams);
    }
};

TEST_F(BoardSearchTest, ScreenPixelsCountFromTheVirtualScreensOrigin) {
    // A second monitor left of the primary one: the virtual screen starts at x = -1920.
    FakeScreen screen(ScreenRect{-1920, -120, 3840, 1200});
    screen.Paint([](ImageBuffer& s) {
        Grey(s);
        DrawBoard(s, 300, 200, 640);
    });
    Use(screen);
    const BoardSearchOutcome outcome = SearchScreenForBoard(ScreenRect{});
    ASSERT_TRUE(outcome.Captured);
    ASSERT_TRUE(outcome.Location.Found);
    EXPECT_EQ(outcome.Location.X, -1620);
    EXPECT_EQ(outcome.Location.Y, 80);
    ASSERT_EQ(outcome.Location.Boards.size(), 1u);
    EXPECT_EQ(outcome.Location.Boards[0].X, -1620);

    ASSERT_TRUE(ApplyFoundBoard(outcome));
    EXPECT_EQ(SharedState.XMin, -1620);
    EXPECT_EQ(SharedState.YMin, 80);
    EXPECT_EQ(SharedState.XMax, -980);
    EXPECT_EQ(SharedState.YMax, 720);
    EXPECT_EQ(SharedState.Color1, kLight);
    EXPECT_EQ(SharedState.Color2, kDark);
    EXPECT_EQ(BoardSearchStatusText(outcome), u"Board found: 640 x 640 at -1620, 80.");
    EXPECT_EQ(screen.SurfacesMade, 1);
    EXPECT_EQ(screen.Copies, 1);
}

TEST_F(BoardSearchTest, TheExcludedWindowIsNotSearched) {
    FakeScreen screen(ScreenRect{0, 0, 1600, 900});
    screen.Paint([](ImageBuffer& s) {
        Grey(s);
        DrawBoard(s, 100, 100, 560);
        DrawBoard(s, 800, 100, 560, kBlueLight, kBlueDark);
    });
    Use(screen);
    // Both: two boards of one size.
    BoardSearchOutcome outcome = SearchScreenForBoard(ScreenRect{});
    EXPECT_FALSE(outcome.Location.Found);
    EXPECT_TRUE(outcome.Location.Ambiguous);
    EXPECT_EQ(BoardSearchStatusText(outcome), u"Two boards of the same size: nothing changed.");
    // A window over the left one (a board drawn in the dialog, or the dialog over a board)
    // leaves the right one.
    outcome = SearchScreenForBoard(ScreenRect{60, 40, 700, 700});
    ASSERT_TRUE(outcome.Location.Found);
    EXPECT_EQ(outcome.Location.X, 800);
    EXPECT_EQ(outcome.Location.Color1, kBlueLight);
    // A window covering a corner of the right board only: it is still seen (most of its
    // squares show), the left one is gone.
    outcome = SearchScreenForBoard(ScreenRect{0, 0, 700, 700});
    ASSERT_TRUE(outcome.Location.Found);
    EXPECT_EQ(outcome.Location.X, 800);
}

TEST_F(BoardSearchTest, NothingFoundChangesNothing) {
    FakeScreen screen(ScreenRect{0, 0, 1280, 720});
    screen.Paint([](ImageBuffer& s) {
        Grey(s);
        DrawBoard(s, 100, 100, 400);
    });
    Use(screen);
    SharedState.XMin = 1;
    SharedState.YMin = 2;
    SharedState.XMax = 3;
    SharedState.YMax = 4;
    SharedState.Color1 = 5;
    SharedState.Color2 = 6;
    const BoardSearchOutcome outcome = SearchScreenForBoard(ScreenRect{90, 90, 420, 420});
    EXPECT_TRUE(outcome.Captured);
    EXPECT_FALSE(outcome.Location.Found);
    EXPECT_FALSE(ApplyFoundBoard(outcome));
    EXPECT_EQ(SharedState.XMin, 1);
    EXPECT_EQ(SharedState.YMax, 4);
    EXPECT_EQ(SharedState.Color1, 5u);
    EXPECT_EQ(SharedState.Color2, 6u);
    EXPECT_EQ(BoardSearchStatusText(outcome), u"No board on the screen: nothing changed.");
}

TEST_F(BoardSearchTest, AFailedCopyIsNoSearch) {
    FakeScreen screen(ScreenRect{0, 0, 1280, 720});
    screen.Paint([](ImageBuffer& s) { DrawBoard(s, 100, 100, 400); });
    screen.FailCopies = true;
    Use(screen);
    const BoardSearchOutcome outcome = SearchScreenForBoard(ScreenRect{});
    EXPECT_FALSE(outcome.Captured);
    EXPECT_FALSE(outcome.Location.Found);
    EXPECT_FALSE(ApplyFoundBoard(outcome));
    EXPECT_EQ(BoardSearchStatusText(outcome), u"The screen could not be read: nothing changed.");
}

TEST_F(BoardSearchTest, AnEmptyVirtualScreenIsNotCopied) {
    FakeScreen screen(ScreenRect{0, 0, 0, 0});
    Use(screen);
    const BoardSearchOutcome outcome = SearchScreenForBoard(ScreenRect{});
    EXPECT_FALSE(outcome.Captured);
    EXPECT_EQ(screen.SurfacesMade, 0);
}

#ifndef QUORVEL_NO_PROBE
TEST_F(BoardSearchTest, FindsTheBoardOfARenderedScreen) {
    ImageBuffer fixture;
    std::string error;
    ASSERT_TRUE(probe::LoadPngImage(QUORVEL_SOURCE_DIR "/tests/fixtures/screens/"
                                                       "screen09-2560x1440-cg-brown-1000-black-"
                                                       "italian.png",
                                    fixture, error))
        << error;
    FakeScreen screen(ScreenRect{0, 0, 2560, 1440});
    screen.Paint([&](ImageBuffer& s) {
        const ImagePixelReader in(fixture.View());
        for (std::int32_t y = 0; y < s.Height(); ++y)
            for (std::int32_t x = 0; x < s.Width(); ++x)
                s.SetPixel(x, y, in.ReadPixel(x, y));
    });
    Use(screen);
    const BoardSearchOutcome outcome = SearchScreenForBoard(ScreenRect{});
    ASSERT_TRUE(outcome.Location.Found);
    EXPECT_EQ(outcome.Location.X, 700);
    EXPECT_EQ(outcome.Location.Y, 220);
    EXPECT_EQ(outcome.Location.W, 1000);
    EXPECT_EQ(outcome.Location.Color1, 0x00B5D9F0u);
    EXPECT_EQ(outcome.Location.Color2, 0x0090ADC0u);
}
#endif

// The dialog: the button and the system menu item.
class FindBoardDialogTest : public DialogTest {
  protected:
    // The dialog's window away from the board unless a test puts it elsewhere.
    HeadlessWindow& StartAwayFromTheBoard() {
        HeadlessWindow& w = Start();
        w.Rect = WindowRect{1500, 600, 1800, 1050};
        return w;
    }
    void PaintBoard(std::int32_t x, std::int32_t y, std::int32_t size) {
        Screen.Paint([&](ImageBuffer& s) {
            Grey(s);
            DrawBoard(s, x, y, size);
        });
    }
};

TEST_F(FindBoardDialogTest, TheButtonSetsTheRectangleAndColoursAsACalibrationWould) {
    PaintBoard(301, 155, 640);
    HeadlessWindow& w = StartAwayFromTheBoard();
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    ASSERT_TRUE(w.Click(IDC_FIND));
    EXPECT_EQ(SharedState.XMin, 301);
    EXPECT_EQ(SharedState.YMin, 155);
    EXPECT_EQ(SharedState.XMax, 941);
    EXPECT_EQ(SharedState.YMax, 795);
    EXPECT_EQ(SharedState.Color1, kLight);
    EXPECT_EQ(SharedState.Color2, kDark);
    EXPECT_EQ(Dialog->DlgXMin, 301);
    EXPECT_EQ(Dialog->DlgYMax, 795);
    EXPECT_EQ(Dialog->DlgColor1, kLight);
    EXPECT_EQ(Dialog->DlgColor2, kDark);
    EXPECT_EQ(w.TextOf(IDC_XMIN), u"301");
    EXPECT_EQ(w.TextOf(IDC_YMIN), u"155");
    EXPECT_EQ(w.TextOf(IDC_XMAX), u"941");
    EXPECT_EQ(w.TextOf(IDC_YMAX), u"795");
    EXPECT_EQ(w.TextOf(IDC_STATUS), u"Board found: 640 x 640 at 301, 155.");
    EXPECT_EQ(JournalOf("wait cursor").size(), 1u);
    EXPECT_EQ(Windows.WaitCursors, 0);
    // The next ticks keep the note, and publish the found colours, not older ones.
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    EXPECT_EQ(w.TextOf(IDC_STATUS), u"Board found: 640 x 640 at 301, 155.");
    EXPECT_EQ(SharedState.Color1, kLight);
    EXPECT_EQ(Dialog->DlgXMin, 301);
    // Nothing is stored before "Save"; "Save" keeps it in the preset.
    EXPECT_NE(StoredInt(u"Preset0.XMin").value_or(0), 301);
    ASSERT_TRUE(w.Click(IDC_SAVE));
    EXPECT_EQ(StoredInt(u"Preset0.XMin"), 301);
    EXPECT_EQ(StoredInt(u"Preset0.YMin"), 155);
    EXPECT_EQ(StoredInt(u"Preset0.XMax"), 941);
    EXPECT_EQ(StoredInt(u"Preset0.YMax"), 795);
    EXPECT_EQ(StoredInt(u"Preset0.Color1"), static_cast<std::int32_t>(kLight));
    EXPECT_EQ(StoredInt(u"Preset0.Color2"), static_cast<std::int32_t>(kDark));
}

TEST_F(FindBoardDialogTest, TheSystemMenuItemDoesTheSame) {
    PaintBoard(500, 300, 480);
    HeadlessWindow& w = StartAwayFromTheBoard();
    bool listed = false;
    for (const SystemMenuItem& item : w.SystemMenu)
        listed = listed || (item.Command == IDM_FINDBOARD && item.Text == u"&Find the board");
    EXPECT_TRUE(listed);
    w.SysCommand(IDM_FINDBOARD);
    EXPECT_EQ(SharedState.XMin, 500);
    EXPECT_EQ(SharedState.XMax, 980);
    EXPECT_EQ(w.TextOf(IDC_STATUS), u"Board found: 480 x 480 at 500, 300.");
    // The low four bits are the system's own.
    PaintBoard(200, 100, 560);
    w.SysCommand(IDM_FINDBOARD | 0x3);
    EXPECT_EQ(SharedState.XMin, 200);
}

TEST_F(FindBoardDialogTest, TheDialogNeverFindsItself) {
    PaintBoard(150, 150, 480);
    HeadlessWindow& w = Start();
    w.Rect = WindowRect{100, 100, 700, 700}; // over the board
    Dialog->DlgXMin = 11;
    Dialog->DlgColor1 = 0x111111;
    ASSERT_TRUE(w.FireTimer(kTickTimerId)); // publishes the colours in use
    const std::int32_t xMin = SharedState.XMin;
    ASSERT_TRUE(w.Click(IDC_FIND));
    EXPECT_EQ(SharedState.XMin, xMin);
    EXPECT_EQ(SharedState.Color1, 0x111111u);
    EXPECT_EQ(w.TextOf(IDC_STATUS), u"No board on the screen: nothing changed.");
    // Moved off the board, the dialog finds it.
    w.Rect = WindowRect{1200, 100, 1500, 550};
    ASSERT_TRUE(w.Click(IDC_FIND));
    EXPECT_EQ(SharedState.XMin, 150);
}

TEST_F(FindBoardDialogTest, AFailedCopyKeepsWhatIsInUse) {
    PaintBoard(300, 200, 480);
    Screen.FailCopies = true;
    HeadlessWindow& w = StartAwayFromTheBoard();
    Dialog->DlgColor1 = 0x111111;
    Dialog->DlgColor2 = 0x222222;
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    ASSERT_TRUE(w.Click(IDC_FIND));
    EXPECT_EQ(SharedState.Color1, 0x111111u);
    EXPECT_EQ(SharedState.Color2, 0x222222u);
    EXPECT_EQ(w.TextOf(IDC_STATUS), u"The screen could not be read: nothing changed.");
    ASSERT_TRUE(w.FireTimer(kTickTimerId));
    EXPECT_EQ(SharedState.Color1, 0x111111u);
}

TEST_F(FindBoardDialogTest, APendingCornerCaptureGivesWay) {
    PaintBoard(300, 200, 480);
    HeadlessWindow& w = StartAwayFromTheBoard();
    ASSERT_TRUE(w.Click(IDC_SET)); // the instructions box, then a minimise is posted
    w.DeliverPosted();
    ASSERT_EQ(SharedState.CalibrationState, CalibrationStep::WaitingForTopLeft);
    w.SysCommand(IDM_FINDBOARD); // from the minimised window's menu
    EXPECT_EQ(SharedState.CalibrationState, CalibrationStep::Idle);
    EXPECT_EQ(SharedState.XMin, 300);
    ASSERT_FALSE(w.Posted.empty());
    EXPECT_EQ(w.Posted.back().Message, WmSysCommand);
    EXPECT_EQ(w.Posted.back().WParam, ScRestore);
    // A left press now is no corner.
    ASSERT_TRUE(Hooks.Fire(0, WmLButtonDown, 10, 10));
    EXPECT_EQ(SharedState.CalibrationState, CalibrationStep::Idle);
    EXPECT_EQ(SharedState.XMin, 300);
}

} // namespace
} // namespace quorvel::test

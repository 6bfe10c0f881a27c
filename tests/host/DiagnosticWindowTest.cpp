// "What Quorvel sees" as a user meets it: the system menu item opens the window (once; again
// it brings it forward) and the worker's tap with it, closing closes both, a newer board is
// drawn and an unchanged one is not, the picture shows the board with its grid and verdicts
// on the right pixels, the figures say the reading and the dispatch's words, the window
// draws while another thread holds StateLock, and "Save image" writes a PNG that decodes
// into the report folder under a name made of the time only.
#include "DialogTestFixture.h"
#include "platform/headless/MemoryUserFiles.h"
#include "recognition/DiagnosticPicture.h"
#include "recognition/DiagnosticTap.h"
#include "recognition/LookedRead.h"
#include "ui/DiagnosticDlg.h"

#include <gtest/gtest.h>

#ifndef QUORVEL_NO_PROBE
#include "ProbeCore.h"
#endif

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace quorvel::test {
namespace {

constexpr std::uint32_t kLight = 0x00B5D9F0; // 0x00BBGGRR
constexpr std::uint32_t kDark = 0x006388B5;
constexpr std::uint32_t kTint = 0x0069F7F7;

// A 480-pixel board, white at the bottom, with e2 and e4 tinted (a move e2-e4).
ImageBuffer MovedBoard(bool moved = true) {
    ImageBuffer board(480, 480);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            board.FillRect(column * 60, row * 60, 60, 60, (row + column) % 2 == 0 ? kLight : kDark);
    if (moved) {
        board.FillRect(4 * 60, 6 * 60, 60, 60, kTint);
        board.FillRect(4 * 60, 4 * 60, 60, 60, kTint);
    }
    return board;
}

std::uint32_t PixelAt(const ImageBuffer& picture, std::int32_t x, std::int32_t y) {
    return ImagePixelReader(picture.View()).ReadPixel(x, y);
}

class DiagnosticWindowTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        PlatformSeams seams = InstalledPlatform();
        seams.Files = &Files;
        InstallPlatform(seams);
        TheDiagnosticTap().Close();
    }
    void TearDown() override {
        DialogTest::TearDown();
        TheDiagnosticTap().Close();
    }
    // The main dialog started, and its "What Quorvel sees..." chosen.
    HeadlessWindow& OpenWindow() {
        HeadlessWindow& main = Start();
        main.SysCommand(IDM_DIAGNOSTIC);
        const std::vector<HeadlessWindow*> open = Windows.LiveWindowsOf(IDD_DIAGNOSTIC);
        EXPECT_EQ(open.size(), 1u);
        return *open.front();
    }
    CDiagnosticDlg& Diag() { return *Dialog->Diagnostic; }
    void Offer(const ImageBuffer& board, std::int32_t side = 0) {
        TheDiagnosticTap().Offer(board.View(), side, kLight, kDark);
    }
    const ImageBuffer& Shown(HeadlessWindow& w) { return w.Control(IDC_DIAG_PICTURE)->Picture; }

    MemoryUserFiles Files;
};

TEST_F(DiagnosticWindowTest, MenuItemOpensOneWindowAndTheTapClosingClosesBoth) {
    HeadlessWindow& w = OpenWindow();
    EXPECT_TRUE(w.Modeless);
    EXPECT_EQ(w.Owner, Dialog->GetSafeHwnd());
    EXPECT_EQ(w.Caption, u"What Quorvel sees");
    EXPECT_TRUE(TheDiagnosticTap().IsOpen());
    EXPECT_EQ(w.Timers, (std::map<std::uintptr_t, unsigned>{{kDiagnosticTimerId, 100}}));
    EXPECT_EQ(w.TextOf(IDC_DIAG_STATUS), kDiagnosticWaiting);
    // Beside the main dialog, not over it.
    WindowRect main;
    ASSERT_TRUE(Dialog->GetWindowRect(main));
    EXPECT_GE(w.Rect.Left, main.Right);

    // Chosen again: the same window, brought forward.
    Window->SysCommand(IDM_DIAGNOSTIC);
    EXPECT_EQ(Windows.LiveWindowsOf(IDD_DIAGNOSTIC).size(), 1u);
    EXPECT_EQ(w.BroughtToFront, 1);

    // "Close": the window goes, and the tap with it.
    ASSERT_TRUE(w.Click(IdCancel));
    EXPECT_TRUE(w.Destroyed);
    EXPECT_FALSE(TheDiagnosticTap().IsOpen());
    EXPECT_FALSE(Diag().IsWindowOpen());

    // Opened again after a close, then closed by its close box.
    Window->SysCommand(IDM_DIAGNOSTIC);
    const std::vector<HeadlessWindow*> again = Windows.LiveWindowsOf(IDD_DIAGNOSTIC);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again.front(), &w);
    EXPECT_TRUE(TheDiagnosticTap().IsOpen());
    again.front()->Close();
    EXPECT_TRUE(again.front()->Destroyed);
    EXPECT_FALSE(TheDiagnosticTap().IsOpen());
}

TEST_F(DiagnosticWindowTest, ClosingTheMainDialogClosesTheWindowAndTheTap) {
    HeadlessWindow& w = OpenWindow();
    ASSERT_TRUE(TheDiagnosticTap().IsOpen());
    Window->Close();
    EXPECT_TRUE(w.Destroyed);
    EXPECT_FALSE(TheDiagnosticTap().IsOpen());
}

TEST_F(DiagnosticWindowTest, OnlyANewerBoardOrNewDispatchWordsAreDrawn) {
    HeadlessWindow& w = OpenWindow();
    const HeadlessControl& picture = *w.Control(IDC_DIAG_PICTURE);
    ASSERT_TRUE(w.FireTimer(kDiagnosticTimerId));
    EXPECT_EQ(Diag().Draws(), 0); // nothing read yet
    EXPECT_EQ(picture.PictureShows, 0);
    EXPECT_EQ(w.TextOf(IDC_DIAG_STATUS), kDiagnosticWaiting);

    Offer(MovedBoard(false));
    ASSERT_TRUE(w.FireTimer(kDiagnosticTimerId));
    EXPECT_EQ(Diag().Draws(), 1);
    EXPECT_EQ(picture.PictureShows, 1);
    EXPECT_EQ(w.TextOf(IDC_DIAG_STATUS), u"");
    EXPECT_EQ(PixelAt(picture.Picture, 4 * 300 / 8 + 18, 6 * 300 / 8 + 4), kLight); // e2 plain

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(w.FireTimer(kDiagnosticTimerId));
    EXPECT_EQ(Diag().Draws(), 1); // the same board: nothing drawn
    EXPECT_EQ(picture.PictureShows, 1);

    Offer(MovedBoard(true));
    ASSERT_TRUE(w.FireTimer(kDiagnosticTimerId));
    EXPECT_EQ(Diag().Draws(), 2);
    EXPECT_EQ(PixelAt(picture.Picture, 4 * 300 / 8 + 18, 6 * 300 / 8 + 10), kTint); // e2 lit

    // The dispatch judges the reading: drawn again with its words, once.
    Dialog->DispatchWords = u"Handed to the e-board: e4";
    ASSERT_TRUE(w.FireTimer(kDiagnosticTimerId));
    ASSERT_TRUE(w.FireTimer(kDiagnosticTimerId));
    EXPECT_EQ(Diag().Draws(), 3);
    EXPECT_NE(w.TextOf(IDC_DIAG_FIGURES).find(u"Handed to the e-board: e4"), std::u16string::npos);
}

// The window's picture is the diagnostic picture's board part at the area's size: grid lines
// at every square's edge, lit squares framed red, plain ones marked green, and the figures.
TEST_F(DiagnosticWindowTest, PictureShowsTheGridAndVerdictsOnTheRightPixels) {
    HeadlessWindow& w = OpenWindow();
    Offer(MovedBoard());
    ASSERT_TRUE(w.FireTimer(kDiagnosticTimerId));
    const ImageBuffer& shown = Shown(w);
    ASSERT_EQ(shown.Width(), kDiagnosticAreaSide);
    ASSERT_EQ(shown.Height(), kDiagnosticAreaSide);

    const ImageBuffer board = MovedBoard();
    const DiagnosticReading reading = ReadBoardSquares(board.View(), 0, kLight, kDark);
    const DiagnosticLayout layout = LayoutDiagnostic(480, 480, kDiagnosticAreaSide);
    const int step = reading.Grid.SquareStep;
    for (int k = 0; k <= 8; ++k) {
        const int at = std::min(layout.ToPictureX(k * step), layout.BoardWidth - 1);
        for (int along : {5, 150, 290}) {
            EXPECT_EQ(PixelAt(shown, at, along), kGridColour) << "column line " << k;
            EXPECT_EQ(PixelAt(shown, along, at), kGridColour) << "row line " << k;
        }
    }
    int lit = 0;
    for (const SquareVerdict& square : reading.Squares) {
        const int x0 = layout.ToPictureX(square.Column * step);
        const int y0 = layout.ToPictureY(square.Row * step);
        const int x1 = layout.ToPictureX((square.Column + 1) * step);
        const int y1 = layout.ToPictureY((square.Row + 1) * step);
        const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        SCOPED_TRACE(testing::Message() << "square " << square.Column << "," << square.Row);
        if (square.Lit) {
            ++lit;
            EXPECT_EQ(PixelAt(shown, x0 + 2, cy), kLitColour);
            EXPECT_EQ(PixelAt(shown, cx, cy), kTint);
        } else {
            EXPECT_EQ(PixelAt(shown, cx, cy), kPlainColour);
            EXPECT_NE(PixelAt(shown, x0 + 2, cy), kLitColour);
        }
    }
    EXPECT_EQ(lit, 2);
    EXPECT_TRUE(reading.Squares[6 * 8 + 4].Lit); // e2
    EXPECT_TRUE(reading.Squares[4 * 8 + 4].Lit); // e4

    const std::u16string figures = w.TextOf(IDC_DIAG_FIGURES);
    EXPECT_NE(figures.find(u"Colours: #F0D9B5  #B58863"), std::u16string::npos) << Narrow(figures);
    EXPECT_NE(figures.find(u"Lit squares: " + reading.LitNames), std::u16string::npos)
        << Narrow(figures);
    EXPECT_EQ(reading.LitNames.size(), 5u);
    EXPECT_NE(figures.find(u"Reading: " + reading.Reading), std::u16string::npos);
    EXPECT_NE(figures.find(u"Nothing handed to the e-board yet"), std::u16string::npos);

    // The saved picture keeps the board at its captured size, figures below it.
    EXPECT_EQ(Diag().SavedPicture().Height() > 480, true);
    EXPECT_EQ(PixelAt(Diag().SavedPicture(), 4 * 60 + 30, 6 * 60 + 30), kTint);
}

class DiagnosticWindowConcurrencyTest : public DiagnosticWindowTest {};

// The window takes no lock of the dialog's: it draws a new board while another thread holds
// StateLock the whole time.
TEST_F(DiagnosticWindowConcurrencyTest, DrawsWhileAnotherThreadHoldsStateLock) {
    HeadlessWindow& w = OpenWindow();
    Offer(MovedBoard());
    std::atomic<bool> held{false};
    std::atomic<bool> drawn{false};
    std::atomic<bool> drawnWhileHeld{false};
    std::thread holder([&] {
        Dialog->StateLock->Lock();
        held = true;
        // Holds it until the window has drawn, or for long enough that a window waiting on
        // the lock shows as "not drawn while held".
        for (int round = 0; round < 2000 && !drawn; ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        drawnWhileHeld = drawn.load();
        Dialog->StateLock->Unlock();
    });
    while (!held)
        std::this_thread::yield();
    ASSERT_TRUE(w.FireTimer(kDiagnosticTimerId));
    drawn = Diag().Draws() == 1;
    holder.join();
    EXPECT_TRUE(drawnWhileHeld);
    EXPECT_EQ(Shown(w).Width(), kDiagnosticAreaSide);
}

// The worker's thread offers boards, moved and plain in turn, while the window's timer takes
// and draws them: every picture shown is one whole board, never a mix of two.
TEST_F(DiagnosticWindowConcurrencyTest, DrawsWholeBoardsWhileTheWorkerOffersThem) {
    HeadlessWindow& w = OpenWindow();
    const ImageBuffer moved = MovedBoard(true);
    const ImageBuffer plain = MovedBoard(false);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 300; ++i)
            Offer(i % 2 == 0 ? moved : plain);
        done = true;
    });
    int mixed = 0;
    int rounds = 0;
    for (bool last = false; !last; ++rounds) {
        last = done.load();
        ASSERT_TRUE(w.FireTimer(kDiagnosticTimerId));
        const ImageBuffer& shown = Shown(w);
        if (shown.Width() == 0)
            continue;
        // e2 and e4 (column 4, rows 6 and 4) are tinted together or not at all.
        const std::uint32_t e2 = PixelAt(shown, 4 * 300 / 8 + 18, 6 * 300 / 8 + 10);
        const std::uint32_t e4 = PixelAt(shown, 4 * 300 / 8 + 18, 4 * 300 / 8 + 10);
        if ((e2 == kTint) != (e4 == kTint))
            ++mixed;
    }
    worker.join();
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(Diag().Draws(), 0);
    std::printf("[ figure ] %d timer rounds, %d drawings while 300 boards were offered\n", rounds,
                Diag().Draws());
}

TEST_F(DiagnosticWindowTest, SaveWritesThePictureAsAPngNamedByTheTime) {
    HeadlessWindow& w = OpenWindow();
    // Nothing read yet: nothing to write.
    ASSERT_TRUE(w.Click(IDC_DIAG_SAVE));
    EXPECT_EQ(Files.Writes, 0);
    EXPECT_EQ(w.TextOf(IDC_DIAG_STATUS), u"Nothing to save yet: no board has been read.");

    Offer(MovedBoard());
    ASSERT_TRUE(w.FireTimer(kDiagnosticTimerId));
    ASSERT_TRUE(w.Click(IDC_DIAG_SAVE));
    const std::u16string name = u"quorvel-sees-20270102-090507.png";
    ASSERT_EQ(Files.Files.count(name), 1u);
    EXPECT_EQ(w.TextOf(IDC_DIAG_STATUS), u"Saved: " + Files.Folder + u"\\" + name);
    const std::vector<std::uint8_t>& png = Files.Files[name];
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[0], 0x89);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png, EncodePng(Diag().SavedPicture()));

    // A second save in the same second does not overwrite the first.
    ASSERT_TRUE(w.Click(IDC_DIAG_SAVE));
    EXPECT_EQ(Files.Files.count(u"quorvel-sees-20270102-090507-2.png"), 1u);
    EXPECT_EQ(Files.Files.size(), 2u);

    Files.Fail = true;
    ASSERT_TRUE(w.Click(IDC_DIAG_SAVE));
    EXPECT_EQ(w.TextOf(IDC_DIAG_STATUS), u"Could not save the picture in %LOCALAPPDATA%\\Quorvel.");

#ifndef QUORVEL_NO_PROBE
    const std::string path = ::testing::TempDir() + "quorvel-sees-window-test.png";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
    }
    ImageBuffer decoded;
    std::string error;
    ASSERT_TRUE(probe::LoadPngImage(path, decoded, error)) << error;
    std::remove(path.c_str());
    const ImageBuffer& picture = Diag().SavedPicture();
    ASSERT_EQ(decoded.Width(), picture.Width());
    ASSERT_EQ(decoded.Height(), picture.Height());
    EXPECT_GE(decoded.Width(), 480);
    for (int y = 0; y < picture.Height(); y += 9)
        for (int x = 0; x < picture.Width(); x += 7)
            ASSERT_EQ(PixelAt(decoded, x, y), PixelAt(picture, x, y)) << x << "," << y;
#endif
}

#ifndef QUORVEL_NO_PROBE
// A site's board from the fixtures, black at the bottom: the window reads its move and frames
// its two squares.
TEST_F(DiagnosticWindowTest, FixtureOfASiteShowsItsMoveFramed) {
    ImageBuffer board;
    std::string error;
    ASSERT_TRUE(probe::LoadPngImage(std::string(QUORVEL_SOURCE_DIR) +
                                        "/tests/fixtures/boards/e4-cm-blue-512-black.png",
                                    board, error))
        << error;
    HeadlessWindow& w = OpenWindow();
    TheDiagnosticTap().Offer(board.View(), 1, 0xFBECD8, 0xCFAF86);
    ASSERT_TRUE(w.FireTimer(kDiagnosticTimerId));
    const std::u16string figures = w.TextOf(IDC_DIAG_FIGURES);
    EXPECT_NE(figures.find(u"Reading: W:e2e4"), std::u16string::npos) << Narrow(figures);
    EXPECT_NE(figures.find(u"Lit squares: e2 e4"), std::u16string::npos);
    EXPECT_NE(figures.find(u"(black at the bottom)"), std::u16string::npos);
    // Black at the bottom: the e-file is the fourth column from the left, e2 the second row.
    const ImageBuffer& shown = Shown(w);
    const DiagnosticLayout layout = LayoutDiagnostic(512, 512, kDiagnosticAreaSide);
    const DiagnosticReading reading = ReadBoardSquares(board.View(), 1, 0xFBECD8, 0xCFAF86);
    const int step = reading.Grid.SquareStep;
    for (int row : {1, 3}) {
        const int x0 = layout.ToPictureX(3 * step);
        const int cy = layout.ToPictureY(row * step + step / 2);
        EXPECT_EQ(PixelAt(shown, x0 + 2, cy), kLitColour) << "row " << row;
    }
    EXPECT_NE(PixelAt(shown, layout.ToPictureX(2 * step) + 2, layout.ToPictureY(step + step / 2)),
              kLitColour);
}

// A picture board (the site's metal, whose sheen the two colours take for a dozen lit
// squares): the window shows the worker's verdicts, read against the look it learned, not a
// reading of the colours of its own.
TEST_F(DiagnosticWindowTest, PictureBoardShowsTheWorkersVerdicts) {
    const std::string dir = std::string(QUORVEL_SOURCE_DIR) + "/tests/fixtures/pictures/";
    ImageBuffer start, board;
    std::string error;
    ASSERT_TRUE(probe::LoadPngImage(dir + "start-metal-cm-own-344-1_25-black.png", start, error))
        << error;
    ASSERT_TRUE(
        probe::LoadPngImage(dir + "opera-Rd1-83-metal-cm-own-344-1_25-black.png", board, error))
        << error;
    const std::int32_t w = board.Width();
    const probe::SampledColours sampled =
        probe::SampleCalibrationColours(probe::RectPixelReader(start, 0, 0, w, w), w);
    PlainLook look;
    WorkerVerdicts verdicts{true, u"", ScreenSquares{}};
    ReadWithLook(ImagePixelReader(start.View()), w, w, 1, sampled.Colour1, sampled.Colour2, true,
                 look, verdicts.Reading, verdicts.Squares);
    ReadWithLook(ImagePixelReader(board.View()), w, w, 1, sampled.Colour1, sampled.Colour2, false,
                 look, verdicts.Reading, verdicts.Squares);
    ASSERT_EQ(verdicts.Reading, u"W:h1d1"); // the page's move, Rd1
    const DiagnosticReading byColours =
        ReadBoardSquares(board.View(), 1, sampled.Colour1, sampled.Colour2);
    int colourLit = 0;
    for (const SquareVerdict& square : byColours.Squares)
        colourLit += square.Lit;
    ASSERT_GT(colourLit, 8); // what the window showed before

    HeadlessWindow& window = OpenWindow();
    TheDiagnosticTap().Offer(board.View(), 1, sampled.Colour1, sampled.Colour2, verdicts);
    ASSERT_TRUE(window.FireTimer(kDiagnosticTimerId));
    const std::u16string figures = window.TextOf(IDC_DIAG_FIGURES);
    EXPECT_NE(figures.find(u"Reading: W:h1d1"), std::u16string::npos) << Narrow(figures);
    EXPECT_NE(figures.find(u"Lit squares: h1 d1\r\n"), std::u16string::npos) << Narrow(figures);
}
#endif

// The window opens beside the dialog where the screen has room and off the board: over the
// board the worker would read the window as the board.
TEST(DiagnosticPlacement, BesideTheDialogOnTheScreenAndOffTheBoard) {
    struct Case {
        const char* Name;
        WindowRect Owner;
        WindowRect Board;
        WindowPosition Want;
    };
    const ScreenRect screen{0, 0, 1920, 1080};
    const std::int32_t width = 330, height = 520;
    const Case cases[] = {
        {"right of the dialog", {1, 1, 271, 431}, {800, 200, 1200, 600}, {279, 1}},
        {"the board right of the dialog: left of it",
         {700, 1, 970, 431},
         {978, 0, 1500, 500},
         {362, 1}},
        {"no room left or right: below", {1, 1, 271, 431}, {279, 0, 1919, 430}, {1, 439}},
        {"at the right edge: left of it",
         {1600, 100, 1870, 530},
         {100, 600, 500, 1000},
         {1262, 100}},
        {"no board set", {1, 1, 271, 431}, {0, 0, 0, 0}, {279, 1}},
        {"nowhere free: right of the dialog, in view",
         {1, 1, 271, 431},
         {0, 0, 1920, 1080},
         {279, 1}},
    };
    for (const Case& c : cases) {
        const WindowPosition at = PlaceDiagnosticWindow(c.Owner, width, height, c.Board, screen);
        EXPECT_EQ(at.X, c.Want.X) << c.Name;
        EXPECT_EQ(at.Y, c.Want.Y) << c.Name;
    }
}

TEST(DiagnosticFileName, IsTheTimeWithDigitsPaddedAndASuffixForLaterSaves) {
    struct Case {
        LocalTime Time;
        int Attempt;
        const char16_t* Name;
    };
    const Case cases[] = {
        {{2027, 1, 2, 9, 5, 7}, 1, u"quorvel-sees-20270102-090507.png"},
        {{2027, 12, 31, 23, 59, 59}, 1, u"quorvel-sees-20271231-235959.png"},
        {{2027, 1, 2, 9, 5, 7}, 2, u"quorvel-sees-20270102-090507-2.png"},
        {{2027, 1, 2, 9, 5, 7}, 9, u"quorvel-sees-20270102-090507-9.png"},
    };
    for (const Case& c : cases) {
        const std::u16string name = DiagnosticFileName(c.Time, c.Attempt);
        EXPECT_EQ(name, c.Name);
        EXPECT_TRUE(IsPlainReportName(name));
    }
}

TEST(ReportName, OnlyPlainNamesReachTheReportFolder) {
    for (const char16_t* name : {u"quorvel-sees-20270102-090507.png", u"a", u"x_y.png"})
        EXPECT_TRUE(IsPlainReportName(name)) << Narrow(name);
    for (const char16_t* name : {u"", u"..", u"..\\settings.png", u"a/b.png", u"C:x.png",
                                 u".hidden", u"a b.png", u"a\\b.png", u"\u00e9.png"})
        EXPECT_FALSE(IsPlainReportName(name)) << Narrow(name);
    EXPECT_FALSE(IsPlainReportName(std::u16string(101, u'a')));
}

// The line that names the saved file wraps, so a long profile path shows to its end (the
// "-2" of a second save in the same second included), and the window carries Quorvel's icon.
TEST_F(DiagnosticWindowTest, SavedPathShowsWholeAndTheWindowHasQuorvelsIcon) {
    Files.Folder = u"C:\\Users\\a-player-with-a-rather-long-account-name\\AppData\\Local\\Quorvel";
    HeadlessWindow& w = OpenWindow();
    EXPECT_EQ(w.BigIcon, Windows.LoadIconResource(IDR_MAINFRAME));
    EXPECT_EQ(w.SmallIcon, Windows.LoadIconResource(IDR_MAINFRAME));
    EXPECT_NE(w.BigIcon, nullptr);
    ASSERT_NE(w.Control(IDC_DIAG_STATUS), nullptr);
    EXPECT_TRUE(w.Control(IDC_DIAG_STATUS)->Wraps);

    Offer(MovedBoard());
    ASSERT_TRUE(w.FireTimer(kDiagnosticTimerId));
    ASSERT_TRUE(w.Click(IDC_DIAG_SAVE));
    ASSERT_TRUE(w.Click(IDC_DIAG_SAVE));
    EXPECT_EQ(w.TextOf(IDC_DIAG_STATUS),
              u"Saved: " + Files.Folder + u"\\quorvel-sees-20270102-090507-2.png");
}

// The figures in a player's words: colours red first, and what became of the move.
TEST_F(DiagnosticWindowTest, FiguresSayColoursAsSitesWriteThemAndTheHandOverInWords) {
    HeadlessWindow& w = OpenWindow();
    Offer(MovedBoard());
    Dialog->DispatchWords = u"Handed to the e-board: e4";
    ASSERT_TRUE(w.FireTimer(kDiagnosticTimerId));
    const std::u16string figures = w.TextOf(IDC_DIAG_FIGURES);
    // kLight 0x00B5D9F0 and kDark 0x006388B5 as the page's style sheet writes them.
    EXPECT_EQ(figures.find(u"Colours: #F0D9B5  #B58863   (white at the bottom)"), 0u)
        << Narrow(figures);
    EXPECT_EQ(figures.find(u"0x"), std::u16string::npos) << Narrow(figures);
    EXPECT_EQ(figures.find(u"Dispatch"), std::u16string::npos) << Narrow(figures);
    const std::u16string last = u"\r\nHanded to the e-board: e4";
    ASSERT_GE(figures.size(), last.size());
    EXPECT_EQ(figures.substr(figures.size() - last.size()), last) << Narrow(figures);
}

// What the window says of the dispatch: the last outcome that judged something; a tick that
// judged nothing new keeps it, and "already handed over" does not hide the hand-over.
TEST_F(DiagnosticWindowTest, DispatchWordsKeepTheLastJudgement) {
    Start();
    auto result = [](DispatchOutcome outcome, const char* move = "") {
        DispatchResult r;
        r.Outcome = outcome;
        for (int i = 0; i < 3 && move[i] != 0; ++i)
            r.MoveText[i] = move[i];
        return r;
    };
    EXPECT_EQ(Dialog->DispatchWords, u"");
    Dialog->NoteDispatch(result(DispatchOutcome::Nothing));
    EXPECT_EQ(Dialog->DispatchWords, u"");
    Dialog->NoteDispatch(result(DispatchOutcome::HandedOver, "Nf6"));
    EXPECT_EQ(Dialog->DispatchWords, u"Handed to the e-board: Nf6");
    Dialog->NoteDispatch(result(DispatchOutcome::Seen));
    Dialog->NoteDispatch(result(DispatchOutcome::Nothing));
    EXPECT_EQ(Dialog->DispatchWords, u"Handed to the e-board: Nf6");
    Dialog->NoteDispatch(result(DispatchOutcome::UsersOwnMove));
    EXPECT_EQ(Dialog->DispatchWords, u"Your own move: not handed to the e-board");
    Dialog->NoteDispatch(result(DispatchOutcome::Seen));
    EXPECT_EQ(Dialog->DispatchWords, u"Already handed to the e-board");
}

} // namespace
} // namespace quorvel::test

/*
 * Shows the newest board taken from the capture worker's tap and saves it as a PNG. Open opens the
 * tap and creates the window; from then on the timer calls Refresh, which moves a newer board into
 * Latest and calls Draw when the board or the dispatch's words changed. Draw makes two pictures
 * from Latest: one for the window, and Picture, which SaveImage later encodes without drawing
 * again. CloseWindow and the destructor can both close the tap, and TapOpened tells whether that
 * is still to be done.
 */
#include "ui/DiagnosticDlg.h"

#include "common/Text.h"
#include "platform/Platform.h"
#include "platform/ScreenCapture.h"
#include "recognition/DiagnosticPicture.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace quorvel {

namespace {

// The board part of a picture (its top-left BoardWidth x BoardHeight pixels).
ImageBuffer BoardPart(const ImageBuffer& picture, const DiagnosticLayout& layout) {
    // The layout may ask for more than the picture holds; the smaller size keeps the reads below
    // inside it. A board part 300 wide in a picture 280 wide copies 280 columns.
    const std::int32_t width = std::min(layout.BoardWidth, picture.Width());
    const std::int32_t height = std::min(layout.BoardHeight, picture.Height());
    ImageBuffer part(width, height);
    const ImagePixelReader reader(picture.View());
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            part.SetPixel(x, y, reader.ReadPixel(x, y));
    return part;
}

std::u16string JoinLines(const std::vector<std::string>& lines) {
    std::u16string text;
    for (const std::string& line : lines) {
        // The break goes in front of a line once there is text, so a single line gets none and
        // empty lines at the start vanish.
        if (!text.empty())
            text += u"\r\n";
        text += Widen(line);
    }
    return text;
}

} // namespace

std::u16string DiagnosticFileName(const LocalTime& time, int attempt) {
    char name[64];
    // The remainder holds the year to four digits: %04d sets only a minimum width and would print
    // a fifth.
    std::snprintf(name, sizeof name, "quorvel-sees-%04d%02d%02d-%02d%02d%02d",
                  static_cast<int>(time.Year % 10000), static_cast<int>(time.Month),
                  static_cast<int>(time.Day), static_cast<int>(time.Hour),
                  static_cast<int>(time.Minute), static_cast<int>(time.Second));
    std::string text = name;
    if (attempt > 1)
        text += "-" + std::to_string(attempt);
    return Widen(text + ".png");
}

CDiagnosticDlg::CDiagnosticDlg(CWnd* parent, std::function<std::u16string()> dispatchWords)
    : CDialog(IDD_DIAGNOSTIC, parent), DispatchWords(std::move(dispatchWords)) {}

CDiagnosticDlg::~CDiagnosticDlg() {
    // The window may have gone with its owner; the tap is closed either way.
    if (TapOpened)
        TheDiagnosticTap().Close();
    if (Handle != nullptr)
        KillTimer(kDiagnosticTimerId);
}

WindowPosition PlaceDiagnosticWindow(const WindowRect& owner, std::int32_t width,
                                     std::int32_t height, const WindowRect& board,
                                     const ScreenRect& screen) noexcept {
    constexpr std::int32_t gap = 8;
    // The order is the preference. With the owner from 100 to 500 across and a width of 300, the
    // first place starts at X 508 and the second at 100 - 8 - 300 = -208, which a screen starting
    // at 0 rules out.
    const WindowPosition candidates[] = {
        {owner.Right + gap, owner.Top},   {owner.Left - gap - width, owner.Top},
        {owner.Left, owner.Bottom + gap}, {owner.Left, owner.Top - gap - height},
        {board.Right + gap, board.Top},   {board.Left - gap - width, board.Top},
    };
    // A screen without width or height rules no place out; then the board alone decides.
    const bool measured = screen.Width > 0 && screen.Height > 0;
    for (const WindowPosition& p : candidates) {
        const bool onScreen = !measured || (p.X >= screen.X && p.Y >= screen.Y &&
                                            p.X + width <= screen.X + screen.Width &&
                                            p.Y + height <= screen.Y + screen.Height);
        // An empty board rectangle blocks no place. Otherwise being clear on one side is enough,
        // and touching counts as clear: a window at X 500 is off a board whose Right is 500.
        const bool offBoard = board.Right <= board.Left || board.Bottom <= board.Top ||
                              p.X >= board.Right || p.X + width <= board.Left ||
                              p.Y >= board.Bottom || p.Y + height <= board.Top;
        if (onScreen && offBoard)
            return p;
    }
    return KeepInView(candidates[0].X, candidates[0].Y, width, height, screen);
}

bool CDiagnosticDlg::Open(const WindowRect& board) {
    // A second call while the window is up keeps the first board rectangle and does not open the
    // tap again.
    if (Handle != nullptr)
        return true;
    Board = board;
    // The tap and Board must be ready before Create, because OnInitDialog places the window by
    // Board and makes the first Refresh.
    TheDiagnosticTap().Open();
    TapOpened = true;
    if (Create())
        return true;
    // Undone here, flag included, so that the destructor does not close the tap a second time.
    TheDiagnosticTap().Close();
    TapOpened = false;
    return false;
}

bool CDiagnosticDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    PictureBox.Attach(GetDlgItem(IDC_DIAG_PICTURE).GetSafeHwnd());
    WindowRect area;
    if (Backend().GetWindowRect(PictureBox.GetSafeHwnd(), area) && area.Right > area.Left &&
        area.Bottom > area.Top) {
        AreaWidth = area.Right - area.Left;
        AreaHeight = area.Bottom - area.Top;
    } else {
        AreaWidth = kDiagnosticAreaSide;
        AreaHeight = kDiagnosticAreaSide;
    }
    // Quorvel's icon, not the system's default, on the caption and in the task switcher.
    const IconRef icon = Backend().LoadIconResource(IDR_MAINFRAME);
    Backend().SetIcon(Handle, icon, true);
    Backend().SetIcon(Handle, icon, false);
    // Set before the first Refresh: Draw clears this text by comparing with it, so setting it
    // later would cover a board already shown.
    GetDlgItem(IDC_DIAG_STATUS).SetText(kDiagnosticWaiting);
    PlaceBesideOwner();
    SetTimer(kDiagnosticTimerId, kDiagnosticMilliseconds);
    // A board already in the tap is shown at once, not a timer period later.
    Refresh();
    return true;
}

void CDiagnosticDlg::PlaceBesideOwner() {
    WindowRect owner;
    WindowRect own;
    // Without an owner or either rectangle there is nothing to reckon from, and the window stays
    // where it was created.
    if (Parent == nullptr || !Parent->GetWindowRect(owner) || !GetWindowRect(own))
        return;
    const WindowPosition at = PlaceDiagnosticWindow(
        owner, own.Right - own.Left, own.Bottom - own.Top, Board, Capture().VirtualScreen());
    MoveWindowTo(at.X, at.Y);
}

bool CDiagnosticDlg::Refresh() {
    if (Handle == nullptr)
        return false;
    // The function may be empty, and calling an empty std::function throws.
    const std::u16string words = DispatchWords ? DispatchWords() : std::u16string();
    TappedBoard board;
    const bool newer = TheDiagnosticTap().TakeNewer(SeenCount, board);
    if (newer) {
        Latest = std::move(board);
        SeenCount = Latest.Count;
        HaveBoard = true;
    }
    // Words alone draw nothing before the first board. After it, either a newer board or changed
    // words is enough: the same board with new words is drawn again from Latest.
    if (!HaveBoard || (!newer && words == ShownWords))
        return false;
    ShownWords = words;
    Draw();
    return true;
}

void CDiagnosticDlg::Draw() {
    const ImageView board = Latest.Board.View();
    DiagnosticReading reading =
        ReadBoardSquares(board, Latest.Side, Latest.Colour1, Latest.Colour2);
    // The worker's own verdicts, learned look and all, where it gave them.
    if (Latest.Verdicts.Known)
        TakeWorkerVerdicts(reading, Latest.Side, Latest.Verdicts.Reading, Latest.Verdicts.Squares);
    reading.Placement = Latest.Placement;
    reading.Differing = Latest.Placement.DiffersFrom(Latest.Eboard);
    const DiagnosticFigures figures{Latest.Colour1, Latest.Colour2, Latest.Side, ShownWords};

    // The window: the board part, as large as the area allows.
    const std::int32_t side = std::min(AreaWidth, AreaHeight);
    // The drawing holds the figures too, but the window takes only its board part, since the
    // figures go as text into a control of their own.
    const ImageBuffer shown = DrawDiagnosticPicture(board, reading, figures, side);
    PictureBox.ShowPicture(
        BoardPart(shown, LayoutDiagnostic(board.Width, board.Height, side)).View());
    GetDlgItem(IDC_DIAG_FIGURES).SetText(JoinLines(DiagnosticLines(reading, figures)));

    // The file: the board at its captured size, the figures drawn in.
    const std::int32_t savedSide =
        std::min(std::max(board.Width, board.Height), kDiagnosticSavedSide);
    // Drawn afresh instead of scaling the window's picture. A board of 1000 x 990 is saved with
    // side 800, one of 400 x 400 with side 400.
    Picture = DrawDiagnosticPicture(board, reading, figures, savedSide);
    // Only the waiting text is cleared, so a "Saved:" line stays while new boards are drawn.
    if (GetDlgItem(IDC_DIAG_STATUS).GetText() == kDiagnosticWaiting)
        GetDlgItem(IDC_DIAG_STATUS).SetText(u"");
    ++DrawCount;
}

void CDiagnosticDlg::SaveImage() {
    CWnd status = GetDlgItem(IDC_DIAG_STATUS);
    // Picture has no width until the first Draw.
    if (Picture.Width() == 0) {
        status.SetText(u"Nothing to save yet: no board has been read.");
        return;
    }
    const std::vector<std::uint8_t> png = EncodePng(Picture);
    UserFiles& files = Files();
    // Read once, so that the attempts below share one time and differ only in their suffix.
    const LocalTime now = files.Now();
    std::u16string path;
    ReportWrite outcome = ReportWrite::Failed;
    if (!png.empty()) {
        // Only a name already taken leads to another attempt; success or any other failure ends
        // the loop. With all nine names taken, the outcome stays Exists and the user is told that
        // saving failed, as when the PNG came out empty.
        for (int attempt = 1; attempt <= 9; ++attempt) {
            outcome = files.WriteReportFile(DiagnosticFileName(now, attempt), png, path);
            if (outcome != ReportWrite::Exists)
                break;
        }
    }
    if (outcome == ReportWrite::Written)
        status.SetText(u"Saved: " + path);
    else
        status.SetText(u"Could not save the picture in %LOCALAPPDATA%\\Quorvel.");
}

bool CDiagnosticDlg::OnCommand(int id, unsigned notifyCode) {
    if (id == IDC_DIAG_SAVE && notifyCode == BnClicked) {
        SaveImage();
        return true;
    }
    return false;
}

void CDiagnosticDlg::OnTimer(std::uintptr_t id) {
    if (id == kDiagnosticTimerId)
        Refresh();
}

void CDiagnosticDlg::OnOK() {
    // Enter in the window: nothing to confirm, and the window stays.
}

void CDiagnosticDlg::OnCancel() {
    // Escape, "Close" and the close box.
    CloseWindow();
}

// The timer stops first, so no tick refreshes a window being taken down, and the picture box lets
// go of its control before DestroyWindow destroys it. Latest is dropped, but Picture keeps the
// last drawing.
void CDiagnosticDlg::CloseWindow() {
    KillTimer(kDiagnosticTimerId);
    if (TapOpened) {
        TheDiagnosticTap().Close();
        TapOpened = false;
    }
    PictureBox.ShowPicture(ImageView{});
    PictureBox.Detach();
    HaveBoard = false;
    Latest = TappedBoard{};
    DestroyWindow();
}

} // namespace quorvel

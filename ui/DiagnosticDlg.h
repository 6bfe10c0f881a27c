// CDiagnosticDlg: "What Quorvel sees" (resource 103), a small modeless window owned by the
// main dialog and opened from its system menu. It shows the board as the capture worker last
// read it, scaled to fit, with the recogniser's grid and each square's verdict drawn over it,
// and below it the figures (the reference colours, the reading, the lit squares, what the
// dispatch made of it). "Save image" writes that picture with the figures drawn in as a PNG
// into the report folder beside the settings (platform/UserFiles.h), named by the time.
//
// While the window is open the worker's DiagnosticTap is open; closed, the tap is closed and
// the window costs nothing. Its own 100 ms timer takes the newest board from the tap and
// draws again only when a newer board came or the dispatch's words changed.
//
// UI thread only. It never takes StateLock: the board comes through the tap's own lock, the
// dispatch's words from the main dialog's member (UI thread), and the drawing holds no lock.
// The object may outlive its window (closed by the user); the main dialog owns it.
#pragma once

#include "framework/Dialog.h"
#include "platform/UserFiles.h"
#include "recognition/DiagnosticTap.h"
#include "ui/WindowPlacement.h"

#include <cstdint>
#include <functional>
#include <string>

namespace quorvel {

class CDiagnosticDlg : public CDialog {
  public:
    // dispatchWords: what the dispatch made of the last reading, asked on each refresh.
    CDiagnosticDlg(CWnd* parent, std::function<std::u16string()> dispatchWords);
    ~CDiagnosticDlg() override;
    CDiagnosticDlg(const CDiagnosticDlg&) = delete;
    CDiagnosticDlg& operator=(const CDiagnosticDlg&) = delete;

    // Creates the window and opens the tap; false when the window could not be made. The
    // window opens beside the main dialog, off `board` (the board rectangle, screen pixels)
    // where the screen has room: over the board it would be read as part of it.
    bool Open(const WindowRect& board = WindowRect{});
    bool IsWindowOpen() const { return Handle != nullptr; }
    // The timer's work: takes a newer board, and draws and shows it when there is one (or
    // the dispatch's words changed). Returns whether it drew.
    bool Refresh();
    // "Save image".
    void SaveImage();

    // The picture as Save writes it (board, grid, verdicts and figures); empty before the
    // first board.
    const ImageBuffer& SavedPicture() const { return Picture; }
    int Draws() const { return DrawCount; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, unsigned notifyCode) override;
    void OnTimer(std::uintptr_t id) override;

  private:
    void PlaceBesideOwner();
    void Draw();
    void CloseWindow();

    std::function<std::u16string()> DispatchWords;
    CPictureBox PictureBox;
    std::int32_t AreaWidth = 0; // the picture control's size, measured before it shows one
    std::int32_t AreaHeight = 0;
    WindowRect Board; // kept off while placing the window
    bool TapOpened = false;
    bool HaveBoard = false;
    TappedBoard Latest;
    std::uint32_t SeenCount = 0;
    std::u16string ShownWords;
    ImageBuffer Picture;
    int DrawCount = 0;
};

inline constexpr std::uintptr_t kDiagnosticTimerId = 1;
inline constexpr unsigned kDiagnosticMilliseconds = 100;
// The picture area when the backend cannot measure it.
inline constexpr std::int32_t kDiagnosticAreaSide = 300;
// The saved picture keeps the board at its captured size, up to this side.
inline constexpr std::int32_t kDiagnosticSavedSide = 800;
inline constexpr char16_t kDiagnosticWaiting[] =
    u"Waiting for a board: it is read while \"Move Analysis\" is on and a side is chosen.";

// Where a window of width x height opens: the first of right of the owner, left of it, below
// it, above it, right of the board and left of the board that lies whole on the screen and
// off the board; else right of the owner, kept in view. 8 pixels apart.
WindowPosition PlaceDiagnosticWindow(const WindowRect& owner, std::int32_t width,
                                     std::int32_t height, const WindowRect& board,
                                     const ScreenRect& screen) noexcept;

// The saved file's name for a moment: quorvel-sees-YYYYMMDD-HHMMSS.png, with "-2" to "-9"
// before the extension for further saves in the same second (attempt 1 has none).
std::u16string DiagnosticFileName(const LocalTime& time, int attempt);

} // namespace quorvel

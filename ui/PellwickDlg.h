// CPellwickDlg: the main dialog (resource 102) and the control loop. Constructed and run
// on the UI thread; every handler, the 100 ms tick and the low-level mouse hook run
// there. The dialog owns StateLock through a shared_ptr; the capture worker's
// CaptureParams holds another, so a worker that outlives the dialog never uses a
// destroyed lock.
//
// For the program's start-up (WinMain / CPellwickApp):
//   1. install the platform first: on Windows call InstallWin32Platform(hInstance)
//      (platform/win32/Win32Platform.h), which installs the window backend, the
//      registry and the mouse hook API; the dialog's constructor already loads the icon;
//   2. construct CPellwickDlg dlg(show, hide, clock) (each entry point may be null), then
//      fill the UseSAN / PlayWhiteMove / PlayBlackMove slots of SharedState;
//   3. std::intptr_t code = dlg.DoModal();  // IdOk (1), IdCancel (2), or -1 on failure
//   4. destroy the dialog before the process ends.
// The capture worker is started through StartCaptureWorker (recognition/CaptureWorker.h) at
// the end of the dialog's start, and stopped and joined when the dialog is destroyed.
// GetMainDialog names the dialog while the application runs it (for automation objects).
#pragma once

#include "ui/PellwickDlgAutoProxy.h"
#include "board/PlaceBoard.h"
#include "ui/DiagnosticDlg.h"
#include "eboard/OpponentDispatch.h"
#include "platform/EboardLibrary.h"
#include "recognition/CaptureWorker.h"
#include "framework/Dialog.h"
#include "settings/Presets.h"
#include "state/CriticalSection.h"
#include "state/SharedState.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quorvel {

class CPellwickDlg : public CDialog {
  public:
    CPellwickDlg(DgtShowDialogFn show, DgtHideDialogFn hide, DgtDisplayClockMessageFn clock);
    ~CPellwickDlg() override;
    CPellwickDlg(const CPellwickDlg&) = delete;
    CPellwickDlg& operator=(const CPellwickDlg&) = delete;

    CPellwickDlgAutoProxy* AutoProxy = nullptr;
    IconRef IconHandle = nullptr;
    std::int32_t DlgXMin = 0;
    std::int32_t DlgXMax = 0;
    std::int32_t DlgYMin = 0;
    std::int32_t DlgYMax = 0;
    Colour DlgColor1 = 0;
    Colour DlgColor2 = 0;
    bool PluginShown = false;
    std::u16string StatusText;
    std::int32_t AnalyzeModeCheck = 0;
    std::int32_t DragAndDropCheck = 0;
    CComboBox PresetCombo;
    std::vector<BoardInfo> Presets;
    std::int32_t CurrentPreset = -1;
    CButton PlayWhiteButton;
    CButton PlayBlackButton;
    std::int32_t SkipFirstCheck = 0;
    std::shared_ptr<CCriticalSection> StateLock;
    std::u16string AnalysisText;
    std::vector<ScreenReading> ResultHistory; // oldest first, at most two after a tick
    std::int32_t MoveAnalysisCheck = 0;
    CButton SetButton;
    std::u16string DgtMoveShown;
    // Check box 1031 "Click the promotion picker".
    std::int32_t PromotionPickerCheck = 0;
    DispatchMemory Dispatch; // what the opponent move dispatch keeps between ticks
    std::unique_ptr<CaptureWorkerHandle> Worker; // stopped and joined by the destructor
    std::u16string StatusNote; // a calibration's or a search's outcome, shown for a while
    int StatusNoteTicks = 0;
    // A notice that asks the player to act (a kept move dropped, a reading that disagrees,
    // two moves that fit): shown until the next move crosses or a button is pressed.
    std::u16string HeldNotice;
    std::uint64_t HeldAtCrossing = 0;
    std::uint32_t OpponentMovesHandedOver = 0;
    std::uint32_t SettledSeen = 0; // the count of the worker's settled reading last taken in
    // While the board is lost (ui/FollowBoard.h): ticks until the next search, and what the
    // last search found.
    int FollowCountdown = 0;
    std::u16string FollowStatus;
    // "What Quorvel sees": its window (null until first opened), and what the dispatch made
    // of the last reading it judged, in the window's words.
    std::unique_ptr<CDiagnosticDlg> Diagnostic;
    std::u16string DispatchWords;
    DispatchOutcome LastDispatchOutcome = DispatchOutcome::Nothing;
    // "Set" (ui/SetCommand.h): the place it started from, kept for Escape, and whether Escape
    // is held for the dialog while the corners are awaited.
    BoardRect PlaceBeforeSet;
    bool SetCancelKeyHeld = false;

    // Registry value store (settings/RegistryStore.h), owned by this dialog's window.
    void WriteTextValue(const std::u16string& name, const std::u16string& value);
    void WriteIntValue(const std::u16string& name, std::int32_t value);
    void ReadIntValue(const std::u16string& name, std::int32_t& destination);
    void ReadTextValue(const std::u16string& name, std::u16string& destination);

    // Presets.
    void LoadPresets();
    void ApplySelectedPreset();
    void StoreCurrentPreset();
    void UpdateSkipFirstDGT();
    // The "Click the promotion picker" box was clicked: the replay uses it at once; the
    // preset takes it on "Save".
    void UpdatePromotionPicker();
    void SavePresets(int index);

    // The control loop: the WM_TIMER handler.
    void TimerTick(std::uintptr_t timerId);

    // Handlers.
    void OnPlayWhite();
    void OnPlayBlack();
    void OnStop();
    void OnPluginToggle();
    void OnAbout();
    // The system menu's "What Quorvel sees...": opens the window, or brings it forward.
    void OnDiagnostic();
    // Keeps a dispatch's outcome for the diagnostic window. Ticks that judge nothing new keep
    // the last words, and "already handed over" does not replace the hand-over itself.
    void NoteDispatch(const DispatchResult& dispatch);
    // Saves the position, removes the hook, kills the timer; returns false (and hides
    // the window) while an automation proxy holds the dialog.
    bool ExitCheck();
    // Shows `text` in the status line for the next few seconds, in place of the side.
    void ShowStatusNote(const std::u16string& text);
    // Shows `text` in the status line until the next move crosses (the user's replayed or the
    // opponent's handed over) or a button is pressed.
    void HoldStatusNotice(const std::u16string& text);
    // The moves that have crossed so far, in either direction.
    std::uint64_t MovesCrossed() const noexcept;
    // The board's placement changed from the dialog: PlaceBoard (board/PlaceBoard.h) writes
    // `parts` of it into SharedState and tells the watch `news`, and the boxes show the parts
    // written. Returns the whole placement as written.
    BoardPlacement SetBoardPlacement(const BoardPlacement& placement, PlacementParts parts,
                                     WatchNews news);
    // The boxes (DlgXMin ... DlgColor2) take `parts` of `placement`; nothing else changes.
    void ShowPlacement(const BoardPlacement& placement, PlacementParts parts);
    // The worker's wake-up (and each tick): hands a newly settled opponent move to the
    // library at once.
    void TakeInSettledResult();

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, unsigned notifyCode) override;
    void OnTimer(std::uintptr_t id) override;
    bool OnSysCommand(unsigned command, std::intptr_t lParam) override;
    void OnClose() override;
    bool OnPaint() override;
    IconRef OnQueryDragIcon() override;
    // Monitors changed: absolute mouse coordinates follow the new virtual screen.
    void OnDisplayChange() override;
    bool OnAppMessage(unsigned message) override;
    bool OnHotKey(int id) override;

  private:
    void ChooseSide(std::int32_t side);
    void RestoreWindowPosition();
    // Tick steps that later subsystems fill in.
    void RefineCorners();
};

// The dialog that the running application shows, or null before and after its run.
// UI thread only.
CPellwickDlg* GetMainDialog() noexcept;
void SetMainDialog(CPellwickDlg* dialog) noexcept;

inline constexpr std::uintptr_t kTickTimerId = 1;
inline constexpr unsigned kTickMilliseconds = 100;
// The quick intake of the capture worker's settled results, while a side is chosen and
// "Move Analysis" is on: the worker posts this to the dialog as it settles a result, so a
// move crosses without waiting for two 100 ms ticks.
inline constexpr unsigned kSettledMessage = WmApp + 1;
inline constexpr int kStatusNoteTicks = 50; // five seconds
// A library call running this long is said in the status line.
inline constexpr std::chrono::milliseconds kLibraryWaitShown{1000};
// The status line's own texts: the side chosen, none yet, the library not ready, busy.
inline constexpr char16_t kPlayingWhiteText[] = u"You are playing WHITE.";
inline constexpr char16_t kPlayingBlackText[] = u"You are playing BLACK.";
inline constexpr char16_t kChooseColourText[] = u"Please choose your color.";
inline constexpr char16_t kInitializingText[] = u"Initializing ...";
inline constexpr char16_t kLibraryWaitText[] = u"Waiting for the e-board library ...";
// The status line in place of "Initializing ..." when start-up could not load the e-board
// library (SharedState.EboardLibraryMissing): what is missing and where it goes.
inline constexpr char16_t kNoLibraryStatus[] = u"No dgtebdll64.dll: put it beside quorvel.exe.";
// The status line while the board rectangle cannot hold a board (board/BoardWatch.h).
inline constexpr char16_t kNoBoardKnownText[] = u"No board known: use Find or Set.";
// The status line after "Save": which preset now holds the place, by its number in the list
// (1 to 5) and its name, a long name cut so that the line fits its box.
std::u16string SavedPresetText(std::int32_t index, const std::u16string& name);
inline constexpr std::size_t kSavedNameShown = 13;

} // namespace quorvel

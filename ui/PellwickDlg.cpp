/*
 * Runs the main window: presets, the choice of side, the capture worker, the e-board library's
 * dialog and the closing steps. OnInitDialog puts the window in order and starts the worker last;
 * the worker's notice comes back as a posted message, which OnAppMessage takes in on the UI
 * thread. Button presses arrive through OnCommand, system menu items through OnSysCommand. The
 * dialog shares SharedState with the rest of the program, and its ways of closing pass through
 * ExitCheck, which decides whether the dialog may really end.
 */
#include "ui/PellwickDlg.h"

#include "eboard/EboardCalls.h"
#include "platform/MouseHook.h"
#include "platform/Platform.h"
#include "res/resource.h"
#include "settings/RegistryStore.h"
#include "ui/AboutDlg.h"
#include "eboard/DispatchVerdict.h"
#include "recognition/CaptureWorker.h"
#include "board/CornerCapture.h"
#include "board/SquareInput.h"
#include "eboard/NewGame.h"
#include "ui/FindBoardCommand.h"
#include "ui/SetCommand.h"
#include "ui/WindowPlacement.h"

namespace quorvel {

namespace {
// Points to the dialog without owning it; null until SetMainDialog is called.
CPellwickDlg* MainDialog = nullptr;
}

CPellwickDlg* GetMainDialog() noexcept {
    return MainDialog;
}
void SetMainDialog(CPellwickDlg* dialog) noexcept {
    MainDialog = dialog;
}

// The three entry points of the e-board library may be null: OnInitDialog disables the plugin
// button without show, and OnPluginToggle copes without hide or clock. StateLock is made here
// because the capture parameters need it later.
CPellwickDlg::CPellwickDlg(DgtShowDialogFn show, DgtHideDialogFn hide,
                           DgtDisplayClockMessageFn clock)
    : CDialog(IDD_QUORVEL_DIALOG) {
    IconHandle = LoadIconResource(IDR_MAINFRAME);
    StateLock = std::make_shared<CCriticalSection>();
    SharedState._DGTDLL_ShowDialog = show;
    SharedState._DGTDLL_HideDialog = hide;
    SharedState._DGTDLL_DisplayClockMessage = clock;
    SharedState.BoardReady = false;
}

CPellwickDlg::~CPellwickDlg() {
    // Stopped and joined first: the worker never outlives the dialog that started it.
    Worker.reset();
    Diagnostic.reset();
    // The proxy can outlive the dialog, so its pointer back is cleared.
    if (AutoProxy != nullptr)
        AutoProxy->Dialog = nullptr;
}

// Ties control ids to members, in the direction dx asks for. The text and check members are
// copies: a value changed in code shows in its control only after UpdateData(false), as
// FindBoardFromDialog does.
void CPellwickDlg::DoDataExchange(CDataExchange& dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_XMIN, DlgXMin);
    DDX_Text(dx, IDC_YMIN, DlgYMin);
    DDX_Text(dx, IDC_XMAX, DlgXMax);
    DDX_Text(dx, IDC_YMAX, DlgYMax);
    DDX_Text(dx, IDC_STATUS, StatusText);
    DDX_Check(dx, IDC_ANALYZE_MODE, AnalyzeModeCheck);
    DDX_Check(dx, IDC_DRAG_AND_DROP, DragAndDropCheck);
    DDX_Control(dx, IDC_PRESET, PresetCombo);
    DDX_Control(dx, IDC_PLAY_WHITE, PlayWhiteButton);
    DDX_Control(dx, IDC_PLAY_BLACK, PlayBlackButton);
    DDX_Check(dx, IDC_SKIP_FIRST, SkipFirstCheck);
    DDX_Text(dx, IDC_ANALYSIS_TEXT, AnalysisText);
    DDX_Check(dx, IDC_MOVE_ANALYSIS, MoveAnalysisCheck);
    DDX_Control(dx, IDC_SET, SetButton);
    DDX_Text(dx, IDC_DGT_MOVE, DgtMoveShown);
    DDX_Check(dx, IDC_PROMOTION_PICKER, PromotionPickerCheck);
}

// The base call comes first because the steps below use the controls. The preset is applied and
// the screens are measured before the worker starts.
bool CPellwickDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    WindowBackend& backend = Backend();
    if (backend.HasSystemMenu(Handle)) {
        // A string missing from the resources leaves its menu item out, rather than adding one
        // without words.
        const std::u16string find = LoadStringResource(IDS_FINDBOARD);
        if (!find.empty()) {
            backend.AppendSystemMenuSeparator(Handle);
            backend.AppendSystemMenuItem(Handle, IDM_FINDBOARD, find);
        }
        const std::u16string sees = LoadStringResource(IDS_DIAGNOSTIC);
        if (!sees.empty())
            backend.AppendSystemMenuItem(Handle, IDM_DIAGNOSTIC, sees);
        const std::u16string about = LoadStringResource(IDS_ABOUTBOX);
        if (!about.empty()) {
            backend.AppendSystemMenuSeparator(Handle);
            backend.AppendSystemMenuItem(Handle, IDM_ABOUTBOX, about);
        }
    }
    backend.SetIcon(Handle, IconHandle, true);
    backend.SetIcon(Handle, IconHandle, false);

    // Without the hook the dialog still opens after the message; the null handle then tells
    // ExitCheck that there is nothing to remove.
    SharedState.MouseHook = MouseHooks().Install(&CornerHookProc);
    if (SharedState.MouseHook == nullptr)
        backend.ShowMessageBox(nullptr, u"Failed to install hook!", u"Error", MbIconError);

    LoadPresets();
    for (const BoardInfo& preset : Presets)
        PresetCombo.AddString(preset.Name);
    PresetCombo.SetCurSel(0);
    // Called directly, because a selection made from code sends no CbnSelChange on Windows.
    ApplySelectedPreset();

    GetDlgItem(IDC_STOP).EnableWindow(false);
    SetTimer(kTickTimerId, kTickMilliseconds);
    RestoreWindowPosition();

    // All monitors, not the primary one alone: a board may lie on any of them.
    MeasureVirtualScreen();
    if (SharedState._DGTDLL_ShowDialog == nullptr)
        GetDlgItem(IDC_PLUGIN).EnableWindow(false);
    // -1 means that no side is chosen; ChooseSide sets 0 for white and 1 for black.
    SharedState.PlayerSide = -1;

    auto params = std::make_unique<CaptureParams>(MakeCaptureParams(StateLock));
    // Meant for the worker's thread, so it captures the window handle by value and only posts a
    // message; it touches neither the dialog nor its controls.
    params->SettledNotice = [window = GetSafeHwnd()]() noexcept {
        Windows().PostFromAnyThread(window, kSettledMessage);
    };
    Worker = StartCaptureWorker(std::move(params));
    return true;
}

void CPellwickDlg::RestoreWindowPosition() {
    std::int32_t y = 1;
    std::int32_t x = 1;
    ReadIntValue(u"WINDOW.POS.Y", y);
    ReadIntValue(u"WINDOW.POS.X", x);
    WindowRect rect;
    if (GetWindowRect(rect)) {
        // The stored place may lie on a monitor since removed, so it is brought into view by the
        // window's own size. If the window cannot be measured, the position is used as read.
        const WindowPosition shown = KeepInView(x, y, rect.Right - rect.Left,
                                                rect.Bottom - rect.Top, Capture().VirtualScreen());
        x = shown.X;
        y = shown.Y;
    }
    MoveWindowTo(x, y);
}

bool CPellwickDlg::OnCommand(int id, unsigned notifyCode) {
    struct Entry {
        unsigned Notify;
        int Id;
        void (CPellwickDlg::*Handler)();
    };
    static const Entry kMessageMap[] = {
        {BnClicked, IDC_PLAY_WHITE, &CPellwickDlg::OnPlayWhite},
        {BnClicked, IDC_PLAY_BLACK, &CPellwickDlg::OnPlayBlack},
        {CbnSelChange, IDC_PRESET, &CPellwickDlg::ApplySelectedPreset},
        {BnClicked, IDC_PLUGIN, &CPellwickDlg::OnPluginToggle},
        {BnClicked, IDC_SAVE, &CPellwickDlg::StoreCurrentPreset},
        {BnClicked, IDC_STOP, &CPellwickDlg::OnStop},
        {BnClicked, IDC_SKIP_FIRST, &CPellwickDlg::UpdateSkipFirstDGT},
        {BnClicked, IDC_PROMOTION_PICKER, &CPellwickDlg::UpdatePromotionPicker},
    };
    // A button pressed: the player has acted on a held notice.
    if (notifyCode == BnClicked)
        HeldNotice.clear();
    // These two commands are free functions taking the dialog, so they cannot stand in the table
    // of member pointers below.
    if (id == IDC_SET && notifyCode == BnClicked) {
        SetBoardFromDialog(*this);
        return true;
    }
    if (id == IDC_FIND && notifyCode == BnClicked) {
        FindBoardFromDialog(*this);
        return true;
    }
    for (const Entry& entry : kMessageMap) {
        // Id and notification must both match: a combo box sends several notifications under one
        // id, and only CbnSelChange applies a preset.
        if (entry.Id == id && entry.Notify == notifyCode) {
            (this->*entry.Handler)();
            return true;
        }
    }
    return false;
}

void CPellwickDlg::OnTimer(std::uintptr_t id) {
    TimerTick(id);
}

bool CPellwickDlg::OnAppMessage(unsigned message) {
    if (message != kSettledMessage)
        return false;
    TakeInSettledResult();
    return true;
}

// Starts a game for one side. Both side buttons stay disabled until OnStop, so changing sides goes
// through a stop, which starts a new game as well.
void CPellwickDlg::ChooseSide(std::int32_t side) {
    StartNewGame();
    SharedState.PlayerSide = side;
    // With the skip box checked two skips are pending, otherwise none; set on every choice, so
    // that none is left over from the game before.
    SharedState.PendingSkips = SkipFirstCheck != 0 ? 2 : 0;
    PlayWhiteButton.EnableWindow(false);
    PlayBlackButton.EnableWindow(false);
    GetDlgItem(IDC_STOP).EnableWindow(true);
}

void CPellwickDlg::OnPlayWhite() {
    ChooseSide(0);
}
void CPellwickDlg::OnPlayBlack() {
    ChooseSide(1);
}

void CPellwickDlg::OnStop() {
    StartNewGame();
    SharedState.PlayerSide = -1;
    PlayWhiteButton.EnableWindow(true);
    PlayBlackButton.EnableWindow(true);
    GetDlgItem(IDC_STOP).EnableWindow(false);
}

void CPellwickDlg::OnPluginToggle() {
    // Copied to locals so that the queued calls carry the pointers themselves and read neither
    // SharedState nor the dialog on the library's thread.
    const DgtShowDialogFn show = SharedState._DGTDLL_ShowDialog;
    const DgtHideDialogFn hide = SharedState._DGTDLL_HideDialog;
    const DgtDisplayClockMessageFn clock = SharedState._DGTDLL_DisplayClockMessage;
    if (show == nullptr)
        return;
    // Without a hide entry point every press shows the library's dialog again, in case
    // the user closed it by other means.
    // The calls go to the library's thread, where its dialog lives; the button flips at
    // once, and a second press is queued behind the first.
    if (!PluginShown || hide == nullptr) {
        // With a hide entry point the presses go show, hide, show; without one, each press lands
        // here and shows again.
        PluginShown = true;
        CallEboard([show, clock] {
            show(1);
            if (clock != nullptr)
                clock("E2 E4", 1000);
        });
    } else {
        PluginShown = false;
        CallEboard([hide] { hide(0); });
    }
}

void CPellwickDlg::OnAbout() {
    CAboutDlg about(this);
    about.DoModal();
}

// One diagnostic window at a time: an open one comes to the front. An object whose window the user
// closed is replaced by a new one.
void CPellwickDlg::OnDiagnostic() {
    if (Diagnostic != nullptr && Diagnostic->IsWindowOpen()) {
        Diagnostic->BringToFront();
        return;
    }
    // The lambda holds this dialog's pointer, so Diagnostic must not outlive it; the destructor
    // resets it.
    Diagnostic = std::make_unique<CDiagnosticDlg>(this, [this] { return DispatchWords; });
    if (!Diagnostic->Open(WindowRect{DlgXMin, DlgYMin, DlgXMax, DlgYMax}))
        Diagnostic.reset();
}

// Keeps the words for the diagnostic window and counts the moves handed over. Seen right after
// HandedOver is dropped, so that the handover's words stay readable: HandedOver, Seen, Nothing
// leaves its words and adds one to the count.
void CPellwickDlg::NoteDispatch(const DispatchResult& dispatch) {
    if (dispatch.Outcome == DispatchOutcome::Nothing)
        return;
    if (dispatch.Outcome == DispatchOutcome::Seen &&
        LastDispatchOutcome == DispatchOutcome::HandedOver)
        return;
    LastDispatchOutcome = dispatch.Outcome;
    DispatchWords = DispatchVerdictText(dispatch);
    if (dispatch.Outcome == DispatchOutcome::HandedOver)
        ++OpponentMovesHandedOver;
}

bool CPellwickDlg::OnSysCommand(unsigned command, std::intptr_t) {
    // Windows uses the low four bits of a system command itself, so they are masked off: 0x0013
    // compares as 0x0010. An item's id must therefore have those bits zero, or it would never
    // match.
    if ((command & 0xFFF0u) == IDM_DIAGNOSTIC) {
        OnDiagnostic();
        return true;
    }
    if ((command & 0xFFF0u) == IDM_ABOUTBOX) {
        OnAbout();
        return true;
    }
    if ((command & 0xFFF0u) == IDM_FINDBOARD) {
        FindBoardFromDialog(*this);
        return true;
    }
    return false;
}

bool CPellwickDlg::OnPaint() {
    // Only the minimised window is painted here; false leaves the rest to the usual painting.
    if (!IsIconic())
        return false;
    Backend().PaintMinimisedIcon(Handle, IconHandle);
    return true;
}

IconRef CPellwickDlg::OnQueryDragIcon() {
    return IconHandle;
}

void CPellwickDlg::OnDisplayChange() {
    // Monitors may have been added, removed or resized, which makes the measurement from
    // OnInitDialog stale.
    MeasureVirtualScreen();
}

// The steps before closing: stores the window's position, removes the mouse hook, stops the tick
// and closes the diagnostic window. True lets the caller end the dialog.
bool CPellwickDlg::ExitCheck() {
    WindowRect rect;
    if (GetWindowRect(rect)) {
        WriteIntValue(u"WINDOW.POS.Y", rect.Top);
        WriteIntValue(u"WINDOW.POS.X", rect.Left);
    }
    // Cleared once removed, so that a refused close followed by a later one does not
    // remove it twice.
    if (void* hook = SharedState.MouseHook) {
        MouseHooks().Remove(hook);
        SharedState.MouseHook = nullptr;
    }
    KillTimer(kTickTimerId);
    Diagnostic.reset();
    // While a proxy is attached the dialog must live on for it: the window is only hidden, and
    // false stops the caller from ending it.
    if (AutoProxy != nullptr) {
        ShowWindow(SwHide);
        return false;
    }
    return true;
}

void CPellwickDlg::OnClose() {
    // Ends the dialog directly: going through OnCancel would run the exit step twice.
    if (ExitCheck())
        EndDialog(IdCancel);
}

void CPellwickDlg::OnOK() {
    // Enter while a preset's name is typed saves that preset, as its "Save" would: the
    // default button closes only when clicked, or on Enter elsewhere.
    if (PresetCombo.HasFocusWithin()) {
        // OnCommand does this for a clicked "Save"; Enter does not pass through there, so it is
        // done here.
        HeldNotice.clear();
        StoreCurrentPreset();
        return;
    }
    if (ExitCheck())
        CDialog::OnOK();
}

void CPellwickDlg::OnCancel() {
    if (ExitCheck())
        CDialog::OnCancel();
}

void CPellwickDlg::WriteTextValue(const std::u16string& name, const std::u16string& value) {
    // The quorvel:: prefix is needed: inside the class the plain name finds this member, which
    // hides the free function of the same name. The same holds for the three below.
    quorvel::WriteTextValue(*this, name, value);
}
void CPellwickDlg::WriteIntValue(const std::u16string& name, std::int32_t value) {
    quorvel::WriteIntValue(*this, name, value);
}
void CPellwickDlg::ReadIntValue(const std::u16string& name, std::int32_t& destination) {
    quorvel::ReadIntValue(*this, name, destination);
}
void CPellwickDlg::ReadTextValue(const std::u16string& name, std::u16string& destination) {
    quorvel::ReadTextValue(*this, name, destination);
}

} // namespace quorvel

// CDialog: a dialog built from a resource template and run modally (DoModal) or modelessly
// (Create, until DestroyWindow or the object's end), with data exchange
// between its controls and members and routing of window messages to member handlers.
// One object per run, used on the UI thread only. The backend calls WindowProc for every
// message of the dialog's window; WindowProc never lets an exception out (a handler that
// throws counts as "not handled").
#pragma once

#include "framework/Wnd.h"

#include <cstdint>
#include <string>

namespace quorvel {

class CDialog;

// One pass of data exchange. SaveAndValidate true: controls into members.
class CDataExchange {
  public:
    CDataExchange(CDialog& dialog, bool saveAndValidate)
        : Dialog(dialog), SaveAndValidate(saveAndValidate) {}
    CDialog& Dialog;
    const bool SaveAndValidate;
    bool Failed = false; // a control could not be read; the rest of the pass is skipped
};

// Integer in decimal. A text that is not one whole 32-bit decimal number fails the pass
// and leaves the member unchanged.
void DDX_Text(CDataExchange& dx, int id, std::int32_t& value);
void DDX_Text(CDataExchange& dx, int id, std::u16string& value);
// Check state (0, 1 or 2).
void DDX_Check(CDataExchange& dx, int id, std::int32_t& value);
// Binds a wrapper to the control; both directions.
void DDX_Control(CDataExchange& dx, int id, CWnd& control);

// Parses a whole decimal 32-bit number with optional surrounding blanks and sign.
bool ParseDecimal(const std::u16string& text, std::int32_t& value);
std::u16string FormatDecimal(std::int32_t value);

class CDialog : public CWnd, public DialogWindowClient {
  public:
    explicit CDialog(int templateId, CWnd* parent = nullptr)
        : TemplateId(templateId), Parent(parent) {}
    // Destroys a window still attached (a modeless dialog); a modal run has ended its
    // window before DoModal returns.
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    int GetTemplateId() const { return TemplateId; }

    // Runs the dialog modally; returns its end code (IdOk, IdCancel, ...) or -1.
    std::intptr_t DoModal();
    void EndDialog(std::intptr_t result);
    // Creates the window modelessly, owned by the parent, and returns at once; false when it
    // could not be created (or a window is already attached).
    bool Create();
    // Destroys a modeless dialog's window; no message reaches the object after it. May be
    // called from one of the dialog's own handlers.
    void DestroyWindow();

    // TRUE: controls into members; FALSE: members into controls. Returns false when a
    // control could not be read (members from that one on keep their values).
    bool UpdateData(bool saveAndValidate = true);

    // What the window backend calls.
    int DialogTemplateId() const noexcept override;
    void OnWindowAttached(WindowHandle window) noexcept override;
    void OnWindowDetached(WindowHandle window) noexcept override;
    // Message routing (the message map); the backend's dialog procedure calls this.
    MessageResult WindowProc(unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam) noexcept override;

  protected:
    virtual void DoDataExchange(CDataExchange& dx);
    // Binds the controls and shows the members. Returns true to give the focus to the
    // first tab stop.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // A control notification other than OK/Cancel. Returns false when unhandled.
    virtual bool OnCommand(int id, unsigned notifyCode);
    virtual void OnTimer(std::uintptr_t id);
    // Returns false to let the system handle the command.
    virtual bool OnSysCommand(unsigned command, std::intptr_t lParam);
    // Default: end the dialog with IdCancel.
    virtual void OnClose();
    // Returns false for the default painting.
    virtual bool OnPaint();
    // Returns the icon shown while dragging a minimised window, or null for the default.
    virtual IconRef OnQueryDragIcon();
    // The desktop changed (monitors added, removed, moved or resized). Default: nothing.
    virtual void OnDisplayChange();
    // A key registered with RegisterHotKey (WindowBackend) was pressed. False when unhandled.
    virtual bool OnHotKey(int id);
    // One of the program's own messages (WmApp and above). Returns false when unhandled.
    virtual bool OnAppMessage(unsigned message);

    const int TemplateId;
    CWnd* Parent;
};

} // namespace quorvel

// CAboutDlg: the About box (resource 100), opened modally from the main dialog's system
// menu on the UI thread. No behaviour of its own.
#pragma once

#include "framework/Dialog.h"

namespace quorvel {

class CAboutDlg : public CDialog {
  public:
    explicit CAboutDlg(CWnd* parent = nullptr);
    ~CAboutDlg() override;
};

} // namespace quorvel

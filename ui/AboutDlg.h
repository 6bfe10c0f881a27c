// CAboutDlg: the About box (resource 100), opened modally from the main dialog's system
// menu on the UI thread. Its one behaviour: the line with the program's version, read from
// the version resource as the box opens, so that it never differs from the files'.
#pragma once

#include "framework/Dialog.h"

#include <string>

namespace quorvel {

class CAboutDlg : public CDialog {
  public:
    explicit CAboutDlg(CWnd* parent = nullptr);
    ~CAboutDlg() override;

  protected:
    bool OnInitDialog() override;
};

// "Quorvel, Version 0.8.0" for "0.8.0"; "Quorvel" without a version.
std::u16string AboutVersionText(const std::u16string& version);

} // namespace quorvel

/*
 * Fills in the About box: OnInitDialog lets the base class set up the window, writes the text
 * AboutVersionText builds, and returns the base's focus answer.
 */
#include "ui/AboutDlg.h"

#include "res/resource.h"

namespace quorvel {

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}
CAboutDlg::~CAboutDlg() = default;

std::u16string AboutVersionText(const std::u16string& version) {
    return version.empty() ? u"Quorvel" : u"Quorvel, Version " + version;
}

bool CAboutDlg::OnInitDialog() {
    const bool focus = CDialog::OnInitDialog();
    GetDlgItem(IDC_ABOUT_VERSION).SetText(AboutVersionText(Backend().ProgramVersion()));
    return focus;
}

} // namespace quorvel

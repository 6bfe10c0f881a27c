/*
 * Builds a modal dialog from the IDD_ABOUTBOX template under the given parent.
 */
#include "ui/AboutDlg.h"

#include "res/resource.h"

namespace quorvel {

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}
CAboutDlg::~CAboutDlg() = default;

} // namespace quorvel

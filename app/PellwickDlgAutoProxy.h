// CPellwickDlgAutoProxy: the automation object a client creates through the class
// factory; it holds the running main dialog so that closing the dialog only hides it
// while a client is attached. Lives on the UI thread; the dialog and the proxy clear
// each other's pointer when either goes away.
#pragma once

namespace quorvel {

class CPellwickDlg;

class CPellwickDlgAutoProxy {
  public:
    CPellwickDlg* Dialog = nullptr;
};

} // namespace quorvel

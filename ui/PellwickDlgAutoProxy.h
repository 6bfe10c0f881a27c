// CPellwickDlgAutoProxy: the automation object a client creates through the class
// factory; it holds the running main dialog so that closing the dialog only hides it
// while a client is attached. Created and destroyed on the UI thread (the COM object
// that wraps it lives in the main thread's apartment). While it lives it holds the
// application lock. The dialog and the proxy clear each other's pointer when either
// goes away.
#pragma once

namespace quorvel {

class CPellwickDlg;

class CPellwickDlgAutoProxy {
  public:
    // Attaches to the running main dialog, if any.
    CPellwickDlgAutoProxy();
    // Attaches to `mainWindow` when it is not null.
    explicit CPellwickDlgAutoProxy(CPellwickDlg* mainWindow);
    ~CPellwickDlgAutoProxy();
    CPellwickDlgAutoProxy(const CPellwickDlgAutoProxy&) = delete;
    CPellwickDlgAutoProxy& operator=(const CPellwickDlgAutoProxy&) = delete;

    CPellwickDlg* Dialog = nullptr;
};

} // namespace quorvel

#include "ui/PellwickDlgAutoProxy.h"

#include "state/AppLock.h"
#include "ui/PellwickDlg.h"

namespace quorvel {

CPellwickDlgAutoProxy::CPellwickDlgAutoProxy() : CPellwickDlgAutoProxy(GetMainDialog()) {}

CPellwickDlgAutoProxy::CPellwickDlgAutoProxy(CPellwickDlg* mainWindow) {
    LockApp();
    if (mainWindow != nullptr) {
        // One back-pointer only: an older proxy lets go, so that no proxy keeps a
        // pointer the dialog will not clear.
        if (mainWindow->AutoProxy != nullptr)
            mainWindow->AutoProxy->Dialog = nullptr;
        Dialog = mainWindow;
        Dialog->AutoProxy = this;
    }
}

CPellwickDlgAutoProxy::~CPellwickDlgAutoProxy() {
    // A dialog already gone has cleared Dialog itself.
    if (Dialog != nullptr && Dialog->AutoProxy == this)
        Dialog->AutoProxy = nullptr;
    UnlockApp();
}

} // namespace quorvel

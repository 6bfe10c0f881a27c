// MakeMainDialog: the program's DialogFactory, which builds the real CPellwickDlg for
// start-up. The window backend must be installed before it is called. UI thread only.
#pragma once

#include "app/PellwickApp.h"

namespace quorvel {

std::unique_ptr<AppDialog> MakeMainDialog(DgtShowDialogFn show, DgtHideDialogFn hide,
                                          DgtDisplayClockMessageFn clock);

} // namespace quorvel

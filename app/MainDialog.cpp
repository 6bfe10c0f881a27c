/*
 * Wraps a CPellwickDlg, held by value, in the AppDialog interface and forwards the modal run to
 * it.
 */
#include "app/MainDialog.h"

#include "ui/PellwickDlg.h"

namespace quorvel {

namespace {

class MainDialog : public AppDialog {
  public:
    MainDialog(DgtShowDialogFn show, DgtHideDialogFn hide, DgtDisplayClockMessageFn clock)
        : Dialog(show, hide, clock) {}
    // Points into this object, so it is valid only as long as the MainDialog lives.
    CPellwickDlg* Window() override { return &Dialog; }
    std::intptr_t DoModal() override { return Dialog.DoModal(); }

  private:
    CPellwickDlg Dialog;
};

} // namespace

std::unique_ptr<AppDialog> MakeMainDialog(DgtShowDialogFn show, DgtHideDialogFn hide,
                                          DgtDisplayClockMessageFn clock) {
    return std::make_unique<MainDialog>(show, hide, clock);
}

} // namespace quorvel

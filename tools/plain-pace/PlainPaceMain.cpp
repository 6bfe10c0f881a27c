// quorvel-plain.exe: the program at a plain pace, for tools/bench.sh to measure the program's
// own pace against: a full copy every pass, 10 ms apart, results taken in by the 100 ms tick
// alone. The same program otherwise (the same start-up, dialog and resources); never shipped.
#include "platform/win32/Win32AppMain.h"
#include "recognition/CaptureWorker.h"
#include "ui/QuickIntake.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    quorvel::CaptureWorker::Pace pace;
    pace.FullEveryPass = true;
    pace.PauseAfterChange = 10;
    pace.PauseWhenStill = 10;
    pace.PauseUserToMove = 10;
    pace.PauseBoardUnseen = 10;
    quorvel::SetCaptureWorkerPace(pace);
    quorvel::SetQuickIntake(false);
    return quorvel::RunQuorvel(instance);
}

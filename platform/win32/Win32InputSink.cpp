#include "platform/win32/Win32InputSink.h"

#include <windows.h>

namespace quorvel {

namespace {

void SendMouse(int dx, int dy, DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.mouseData = 0;
    // Without VIRTUALDESK the system maps 0..65535 onto the primary monitor only, and a
    // board on another monitor would be clicked at the primary one's edge.
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    input.mi.time = 0;
    input.mi.dwExtraInfo = 0;
    SendInput(1, &input, sizeof(INPUT));
}

} // namespace

void Win32InputSink::MoveAbsolute(int dx, int dy) {
    SendMouse(dx, dy, MOUSEEVENTF_MOVE);
}
void Win32InputSink::LeftDown(int dx, int dy) {
    SendMouse(dx, dy, MOUSEEVENTF_LEFTDOWN);
}
void Win32InputSink::LeftUp(int dx, int dy) {
    SendMouse(dx, dy, MOUSEEVENTF_LEFTUP);
}
void Win32InputSink::Pause(int milliseconds) {
    Sleep(static_cast<DWORD>(milliseconds));
}

} // namespace quorvel

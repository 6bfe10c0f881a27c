// Plain types and message numbers of the framework layer. Handles are opaque pointers
// that only the installed window backend understands; the numbers are the system's own
// values, so a backend can pass messages through unchanged. No platform header here.
#pragma once

#include <cstdint>

namespace quorvel {

using WindowHandle = void*; // a window or a control; null means none
using IconRef = void*;      // an icon loaded from the program's resources

struct WindowRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

// Messages routed to dialogs.
enum : unsigned {
    WmClose = 0x0010,
    WmPaint = 0x000F,
    WmQueryDragIcon = 0x0037,
    WmDisplayChange = 0x007E, // a monitor was added, removed, moved or resized
    WmInitDialog = 0x0110,
    WmCommand = 0x0111,
    WmSysCommand = 0x0112,
    WmTimer = 0x0113,
    WmLButtonDown = 0x0201,
    WmHotKey = 0x0312, // a key registered with RegisterHotKey was pressed
    WmApp = 0x8000,    // the first of the program's own messages
};

// Virtual key codes.
enum : unsigned {
    VkEscape = 0x1B,
};

// Notification codes carried in the high word of a WM_COMMAND wParam.
enum : unsigned {
    BnClicked = 0,
    CbnSelChange = 1,
};

// WM_SYSCOMMAND commands (the low four bits are the system's own).
enum : unsigned {
    ScMinimize = 0xF020,
    ScRestore = 0xF120,
};

// Dialog end codes and command ids of the standard buttons.
enum : int {
    IdOk = 1,
    IdCancel = 2,
};

// Message box types.
enum : unsigned {
    MbOk = 0x0000,
    MbIconError = 0x0010,
    MbIconInformation = 0x0040,
};

// ShowWindow commands.
enum : int {
    SwHide = 0,
    SwShow = 5,
};

// Check states.
enum : int {
    BstUnchecked = 0,
    BstChecked = 1,
};

// Builds a WM_COMMAND wParam from a control id and a notification code.
constexpr std::uintptr_t MakeCommandParam(int id, unsigned notify) noexcept {
    return (static_cast<std::uintptr_t>(notify & 0xFFFFu) << 16) |
           (static_cast<std::uintptr_t>(id) & 0xFFFFu);
}

} // namespace quorvel

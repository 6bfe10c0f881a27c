// The Win32 CallThread: a thread with a message queue that waits for posted calls and for
// window messages at once (MsgWaitForMultipleObjectsEx), runs the calls in order and
// dispatches the messages between them.
//
// StartWin32CallThread starts one on any thread and returns at once (the queue exists
// before it returns). The object and its thread live until the process ends.
#pragma once

#include "platform/CallThread.h"

namespace quorvel {

// Null only when Windows refuses a thread.
CallThread* StartWin32CallThread();

} // namespace quorvel

#include "platform/win32/Win32CallThread.h"

#include <windows.h>

#include <deque>
#include <mutex>
#include <utility>

namespace quorvel {

namespace {

class Win32CallThread final : public CallThread {
  public:
    bool Start() {
        // Auto-reset: one wake-up per batch of posts is enough, the thread drains the queue.
        Wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (Wake == nullptr)
            return false;
        HANDLE thread = CreateThread(nullptr, 0, &Win32CallThread::Run, this, 0, nullptr);
        if (thread == nullptr)
            return false;
        CloseHandle(thread);
        return true;
    }

    void Post(std::function<void()> call) override {
        {
            std::lock_guard<std::mutex> guard(Mutex);
            Calls.push_back(std::move(call));
        }
        SetEvent(Wake);
    }

  private:
    static DWORD WINAPI Run(void* parameter) noexcept {
        static_cast<Win32CallThread*>(parameter)->Loop();
        return 0;
    }

    void Loop() noexcept {
        for (;;) {
            // Whatever the library's windows need first, then one call; the queue is looked
            // at again after every call so that messages never wait behind a long batch.
            PumpMessages();
            std::function<void()> call;
            {
                std::lock_guard<std::mutex> guard(Mutex);
                if (!Calls.empty()) {
                    call = std::move(Calls.front());
                    Calls.pop_front();
                }
            }
            if (call) {
                try {
                    call();
                } catch (...) {
                }
                continue;
            }
            MsgWaitForMultipleObjectsEx(1, &Wake, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
    }

    static void PumpMessages() noexcept {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A quit posted by outside code is not ours to act on: the thread stays.
            if (message.message == WM_QUIT)
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    HANDLE Wake = nullptr;
    std::mutex Mutex;
    std::deque<std::function<void()>> Calls;
};

} // namespace

CallThread* StartWin32CallThread() {
    // Never destroyed: the thread may sit in a call until the process ends.
    auto* thread = new Win32CallThread();
    if (!thread->Start())
        return nullptr;
    return thread;
}

} // namespace quorvel

// A CallThread for tests: a std::thread that runs posted calls one at a time, in order.
// Unlike the program's, it is joined when destroyed, after the calls already posted have
// run, so a test that blocks a call must release it first. Post from any thread.
#pragma once

#include "platform/CallThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace quorvel {

class QueuedCallThread final : public CallThread {
  public:
    QueuedCallThread() : Worker([this] { Run(); }) {}
    ~QueuedCallThread() override {
        {
            std::lock_guard<std::mutex> guard(Mutex);
            Stopping = true;
        }
        Wake.notify_all();
        Worker.join();
    }
    QueuedCallThread(const QueuedCallThread&) = delete;
    QueuedCallThread& operator=(const QueuedCallThread&) = delete;

    void Post(std::function<void()> call) override {
        {
            std::lock_guard<std::mutex> guard(Mutex);
            Calls.push_back(std::move(call));
        }
        Wake.notify_all();
    }

    std::thread::id Id() const { return Worker.get_id(); }

  private:
    void Run() {
        std::unique_lock<std::mutex> lock(Mutex);
        for (;;) {
            Wake.wait(lock, [this] { return Stopping || !Calls.empty(); });
            if (Calls.empty())
                return;
            std::function<void()> call = std::move(Calls.front());
            Calls.pop_front();
            lock.unlock();
            try {
                call();
            } catch (...) {
            }
            lock.lock();
        }
    }

    std::mutex Mutex;
    std::condition_variable Wake;
    std::deque<std::function<void()>> Calls;
    bool Stopping = false;
    std::thread Worker; // last: started once the members above exist
};

} // namespace quorvel

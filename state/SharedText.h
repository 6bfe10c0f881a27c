// SharedText: a text replaced on one thread and copied on another (the e-board's last move
// text, written by the library's callback and shown by the dialog).
//
// Threads: any; both sides hold the text's own small lock only for the copy, never while
// calling out, so the library's thread never waits for StateLock.
#pragma once

#include <mutex>
#include <string>

namespace quorvel {

// A text replaced on one thread and copied on another; both sides hold the text's own
// lock only for the copy, never while calling out.
class SharedText {
  public:
    void Set(const std::u16string& text) {
        std::lock_guard<std::mutex> guard(Mutex);
        Text = text;
    }
    std::u16string Get() const {
        std::lock_guard<std::mutex> guard(Mutex);
        return Text;
    }

  private:
    mutable std::mutex Mutex;
    std::u16string Text;
};

} // namespace quorvel

// CallThread: one thread of its own that runs posted calls one at a time, in the order they
// were posted, and between calls dispatches the window messages of that thread, so that an
// outside library which makes windows there (its own dialog) keeps them alive.
//
// Post may be called from any thread and never waits for a call to run. A call must not
// throw; one that does is dropped there. The thread is never joined and its object is
// never destroyed by the program: a call may block for as long as the outside code likes,
// and the process may end in the middle of one.
#pragma once

#include <functional>

namespace quorvel {

class CallThread {
  public:
    virtual ~CallThread() = default;
    virtual void Post(std::function<void()> call) = 0;
};

} // namespace quorvel

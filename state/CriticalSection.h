// CCriticalSection: the one lock of the program (StateLock). Non-recursive: no path
// takes it twice. Lock and Unlock may be called from any thread; the owner (the main
// dialog) creates it, and anyone who must outlive the owner holds a shared_ptr to it.
#pragma once

#include <mutex>

namespace quorvel {

class CCriticalSection {
  public:
    void Lock() { Mutex.lock(); }
    void Unlock() { Mutex.unlock(); }

  private:
    std::mutex Mutex;
};

// Scope guard for CCriticalSection.
class CSingleLock {
  public:
    explicit CSingleLock(CCriticalSection& section) : Section(section) { Section.Lock(); }
    ~CSingleLock() { Section.Unlock(); }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

  private:
    CCriticalSection& Section;
};

} // namespace quorvel

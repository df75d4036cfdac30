#pragma once

#include <thread>

namespace koyo {

// One piece of start-up work done on a second thread ahead of the main
// thread, which later finds it done: the result lives in a library's own
// state (fontconfig's configuration, Qt's session bus connection), shared by
// the threads. Where the system gives no thread the work is left undone, and
// the library does it on the main thread when it is first needed, as it
// would without the warm-up. Wait() before the main thread relies on the
// work; the destructor waits too.
class WarmUpThread {
public:
    WarmUpThread() = default; // no work
    explicit WarmUpThread(void (*work)());
    ~WarmUpThread();
    WarmUpThread(WarmUpThread&&) = default;
    WarmUpThread& operator=(WarmUpThread&&) = delete;

    void Wait();

private:
    std::thread m_thread;
};

} // namespace koyo

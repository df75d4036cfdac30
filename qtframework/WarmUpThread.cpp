#include "qtframework/WarmUpThread.h"

#include <system_error>

namespace koyo {
namespace {

// No thread where the system gives none: the work is then done where it is
// first needed.
std::thread Started(void (*work)()) {
    try {
        return std::thread(work);
    } catch (const std::system_error&) {
        return {};
    }
}

} // namespace

WarmUpThread::WarmUpThread(void (*work)()) : m_thread(Started(work)) {}

WarmUpThread::~WarmUpThread() { Wait(); }

void WarmUpThread::Wait() {
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace koyo

#include "qtframework/SessionBusWarmUp.h"
#include "qtframework/WarmUpThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#ifdef KOYO_HAVE_QTDBUS
#include <QDBusConnection>
#endif

namespace koyo {
namespace {

std::atomic<int> g_done{0};

// The main thread relies on the work once it has waited, and an owner that
// ends while the work still runs waits for it: never a thread left running
// into the library's teardown.
TEST(WarmUpThreadTest, TheWorkIsDoneOnceWaitedForAndAtTheEnd) {
    g_done = 0;
    {
        WarmUpThread waited([] { ++g_done; });
        waited.Wait();
        EXPECT_EQ(g_done, 1);
    }
    {
        const WarmUpThread ended([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++g_done;
        });
    }
    EXPECT_EQ(g_done, 2);
    const WarmUpThread none; // no work: nothing to wait for
}

#ifdef KOYO_HAVE_QTDBUS
// During a start the status bar's first text asks for the bus on the main
// thread while the warm-up may still be connecting: both get the one
// connection (or both none, where no bus runs), and neither waits for ever.
TEST(SessionBusWarmUpTest, TheMainThreadAskingMeanwhileGetsTheSameConnection) {
    WarmUpThread warmUp = WarmUpSessionBus();
    const QDBusConnection asked = QDBusConnection::sessionBus();
    warmUp.Wait();
    const QDBusConnection after = QDBusConnection::sessionBus();
    EXPECT_EQ(asked.name(), after.name());
    EXPECT_EQ(asked.isConnected(), after.isConnected());
}
#endif

} // namespace
} // namespace koyo

#include "calendar/Clock.h"

#include <ctime>

namespace koyo {
namespace {

class SystemClock : public Clock {
public:
    DateTime Now() const override {
        std::time_t t = std::time(nullptr);
        std::tm local{};
#ifdef _WIN32
        localtime_s(&local, &t);
#else
        localtime_r(&t, &local);
#endif
        return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec);
    }
};

SystemClock g_systemClock;
Clock* g_clock = &g_systemClock;

} // namespace

Clock* SetClock(Clock* clock) {
    Clock* previous = g_clock;
    g_clock = clock ? clock : &g_systemClock;
    return previous;
}

DateTime Now() { return g_clock->Now(); }

} // namespace koyo

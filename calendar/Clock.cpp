/*
 * Supplies the current time through a replaceable clock, which by default reads the system's local
 * time.
 */
#include "calendar/Clock.h"

#include "base/Seam.h"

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
        // The tm structure counts years from 1900 and months from 0, DateTime from 0 and 1.
        return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec);
    }
};

using ClockSeam = Seam<Clock, SystemClock>;

} // namespace

Clock* SetClock(Clock* clock) { return ClockSeam::Set(clock); }

DateTime Now() { return ClockSeam::Current().Now(); }

} // namespace koyo

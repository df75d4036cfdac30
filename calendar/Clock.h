#pragma once

#include "calendar/DateTime.h"

namespace koyo {

// The one source of "now". Tests install a fixed clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

// Replaces the clock; nullptr restores the system's local time. Returns the previous one.
Clock* SetClock(Clock* clock);
// The current local date and time in whole seconds.
DateTime Now();

// A clock that stands still at a chosen time, for tests and tools.
class FixedClock : public Clock {
public:
    explicit FixedClock(DateTime now) : m_now(now) {}
    DateTime Now() const override { return m_now; }
    void Set(DateTime now) { m_now = now; }

private:
    DateTime m_now;
};

} // namespace koyo

#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace koyo {

// A length of time in whole seconds.
class DateTimeSpan {
public:
    DateTimeSpan() = default;
    DateTimeSpan(long days, int hours, int minutes, int seconds);
    static DateTimeSpan FromSeconds(std::int64_t seconds);

    // Whole days, truncated toward zero.
    long GetDays() const { return static_cast<long>(m_seconds / 86400); }
    std::int64_t GetTotalSeconds() const { return m_seconds; }

    auto operator<=>(const DateTimeSpan&) const = default;

private:
    std::int64_t m_seconds = 0;
};

// A local calendar date and time with a valid/invalid status, in whole seconds.
// Years 100 to 9999 of the Gregorian calendar can be held.
class DateTime {
public:
    enum class Status { Valid, Invalid };

    // An invalid value.
    DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The current local date and time, from the clock.
    static DateTime GetCurrentTime();
    // A value from an OLE Automation date (days since 1899-12-30); 0.0 and
    // values out of range give an invalid value.
    static DateTime FromOleDate(double oleDate);

    // Sets the value; a date or time that does not exist leaves it invalid.
    bool SetDateTime(int year, int month, int day, int hour, int minute, int second);

    Status GetStatus() const { return m_valid ? Status::Valid : Status::Invalid; }
    bool IsValid() const { return m_valid; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 = Sunday to 7 = Saturday.
    int GetDayOfWeek() const;

    // Days since 1899-12-30 with the time of day as fraction; 0.0 when invalid.
    double ToOleDate() const;

    // The value as text by the conventions of strftime in the current locale.
    std::string Format(const char* format) const;

    DateTime operator+(const DateTimeSpan& span) const;
    DateTime operator-(const DateTimeSpan& span) const;
    DateTimeSpan operator-(const DateTime& other) const;
    DateTime& operator+=(const DateTimeSpan& span) { return *this = *this + span; }
    DateTime& operator-=(const DateTimeSpan& span) { return *this = *this - span; }

    bool operator==(const DateTime& other) const;
    std::partial_ordering operator<=>(const DateTime& other) const;

private:
    static DateTime FromSeconds(std::int64_t seconds);

    // Seconds since 1970-01-01 00:00 of the local calendar (no time zone applied).
    std::int64_t m_seconds = 0;
    bool m_valid = false;
};

// Days since 1970-01-01 of a Gregorian date, and back.
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);

} // namespace koyo

/*
 * Keeps a date and time as one count of seconds from 1970-01-01 plus a validity flag, and works
 * out the calendar fields from that count on each request. SetDateTime and FromSeconds admit only
 * the years 100 to 9999; arithmetic and OLE dates pass through FromSeconds, so their results meet
 * the same limits. DaysFromCivil and CivilFromDays convert between dates and day numbers in both
 * directions. The count itself holds local fields without a zone, which comes in only when Format
 * prints.
 */
#include "calendar/DateTime.h"

#include "calendar/Clock.h"

#include <cmath>
#include <ctime>

namespace koyo {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// 1899-12-30, the origin of OLE dates, counted from 1970-01-01.
constexpr std::int64_t kOleEpochDays = -25569;
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;

// Gives the time structure the local zone at its date and time (daylight
// saving, offset, zone name), which %z and %Z print. mktime works on a copy,
// so a local time that the zone skips keeps the fields as they were.
void FillZone(std::tm& tm) {
    std::tm local = tm;
    if (std::mktime(&local) == static_cast<std::time_t>(-1))
        return;
    tm.tm_isdst = local.tm_isdst;
#ifndef _WIN32
    tm.tm_gmtoff = local.tm_gmtoff;
    tm.tm_zone = local.tm_zone;
#endif
}

// Rounds down where C++ division rounds toward zero, so that times before 1970 fall on the right
// day: -1 second divided by 86400 gives day -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool InRange(std::int64_t seconds) {
    return seconds >= DaysFromCivil(kMinYear, 1, 1) * kSecondsPerDay &&
           seconds < DaysFromCivil(kMaxYear + 1, 1, 1) * kSecondsPerDay;
}

} // namespace

std::int64_t DaysFromCivil(int year, int month, int day) {
    // Howard Hinnant's days_from_civil.
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    // An era is 400 years or 146097 days, after which the Gregorian calendar repeats. Years start
    // in March here, which puts the leap day at the end.
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    std::int64_t mp = (month + 9) % 12;
    // The fraction gives the days before month mp, with March as 0: 31 for April, 61 for May. A
    // day past the month's end is not refused but runs on into the next month, which SetDateTime
    // relies on.
    std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    std::int64_t era = FloorDiv(z, 146097);
    std::int64_t doe = z - era * 146097;
    // Takes out the leap days so that dividing by 365 is exact. The last day of an era, 146096,
    // gives 145999 / 365 = 399 and not a year 400.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

DateTimeSpan::DateTimeSpan(long days, int hours, int minutes, int seconds)
    : m_seconds(static_cast<std::int64_t>(days) * kSecondsPerDay + hours * 3600LL +
                minutes * 60LL + seconds) {}

DateTimeSpan DateTimeSpan::FromSeconds(std::int64_t seconds) {
    DateTimeSpan span;
    span.m_seconds = seconds;
    return span;
}

// Fields that SetDateTime refuses leave an invalid value; nothing is thrown.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    SetDateTime(year, month, day, hour, minute, second);
}

DateTime DateTime::GetCurrentTime() { return Now(); }

bool DateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    // Cleared first, so a refused date does not leave the old value behind.
    m_valid = false;
    m_seconds = 0;
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    int y = 0, m = 0, d = 0;
    std::int64_t days = DaysFromCivil(year, month, day);
    // Converting there and back finds days that do not exist: 30 February 2023 comes back as 2
    // March.
    CivilFromDays(days, y, m, d);
    if (y != year || m != month || d != day)
        return false; // the day does not exist in that month
    m_seconds = days * kSecondsPerDay + hour * 3600LL + minute * 60LL + second;
    m_valid = true;
    return true;
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
    DateTime value;
    if (InRange(seconds)) {
        value.m_seconds = seconds;
        value.m_valid = true;
    }
    return value;
}

DateTime DateTime::FromOleDate(double oleDate) {
    // 0.0 counts as no date, as ToOleDate writes it for an invalid value. The size limit keeps the
    // conversions to integers below in range.
    if (oleDate == 0.0 || !std::isfinite(oleDate) || std::fabs(oleDate) > 3.0e6)
        return DateTime();
    // OLE dates before the origin count whole days negative and the time of
    // day positive: -1.25 is 1899-12-29 06:00.
    double whole = oleDate >= 0 ? std::floor(oleDate) : std::ceil(oleDate);
    double fraction = std::fabs(oleDate - whole);
    // Rounded, since most seconds have no exact fraction of a day. A result of 86400 simply
    // carries into the next day.
    auto seconds = static_cast<std::int64_t>(std::llround(fraction * kSecondsPerDay));
    auto days = static_cast<std::int64_t>(whole) + kOleEpochDays;
    return FromSeconds(days * kSecondsPerDay + seconds);
}

double DateTime::ToOleDate() const {
    if (!m_valid)
        return 0.0;
    std::int64_t days = FloorDiv(m_seconds, kSecondsPerDay);
    double fraction = static_cast<double>(m_seconds - days * kSecondsPerDay) / kSecondsPerDay;
    auto oleDays = static_cast<double>(days - kOleEpochDays);
    // Before the origin the time of day is subtracted: 1899-12-29 06:00 is day -1 and gives -1.25.
    return oleDays >= 0 ? oleDays + fraction : oleDays - fraction;
}

int DateTime::GetYear() const {
    int y, m, d;
    CivilFromDays(FloorDiv(m_seconds, kSecondsPerDay), y, m, d);
    return y;
}

int DateTime::GetMonth() const {
    int y, m, d;
    CivilFromDays(FloorDiv(m_seconds, kSecondsPerDay), y, m, d);
    return m;
}

int DateTime::GetDay() const {
    int y, m, d;
    CivilFromDays(FloorDiv(m_seconds, kSecondsPerDay), y, m, d);
    return d;
}

int DateTime::GetHour() const {
    // The seconds since midnight, not negative even before 1970: for -1 they are 86399, which is
    // hour 23.
    return static_cast<int>((m_seconds - FloorDiv(m_seconds, kSecondsPerDay) * kSecondsPerDay) /
                            3600);
}

int DateTime::GetMinute() const {
    return static_cast<int>((m_seconds - FloorDiv(m_seconds, 3600) * 3600) / 60);
}

int DateTime::GetSecond() const {
    return static_cast<int>(m_seconds - FloorDiv(m_seconds, 60) * 60);
}

int DateTime::GetDayOfWeek() const {
    // 1970-01-01 was a Thursday (5).
    std::int64_t days = FloorDiv(m_seconds, kSecondsPerDay);
    // The remainder can be as low as -6, so 7 is added before the second modulo. Day -1 gives (-1
    // + 7 + 4) % 7 + 1 = 4, Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;
}

std::string DateTime::Format(const char* format) const {
    if (!m_valid)
        return {};
    std::tm tm{};
    tm.tm_year = GetYear() - 1900;
    tm.tm_mon = GetMonth() - 1;
    tm.tm_mday = GetDay();
    tm.tm_hour = GetHour();
    tm.tm_min = GetMinute();
    tm.tm_sec = GetSecond();
    tm.tm_wday = GetDayOfWeek() - 1;
    tm.tm_yday = static_cast<int>(DaysFromCivil(GetYear(), GetMonth(), GetDay()) -
                                  DaysFromCivil(GetYear(), 1, 1));
    // A negative value lets mktime in FillZone decide whether daylight saving applies.
    tm.tm_isdst = -1;
    FillZone(tm);
    std::string out(256, '\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::size_t n = std::strftime(out.data(), out.size(), format, &tm);
        // strftime returns 0 both when the buffer is too small and when the text is empty, so only
        // an empty format is accepted at once. Otherwise the buffer grows from 256 to 16384 bytes
        // before the result is given up as empty.
        if (n > 0 || format[0] == '\0') {
            out.resize(n);
            return out;
        }
        out.resize(out.size() * 4);
    }
    return {};
}

DateTime DateTime::operator+(const DateTimeSpan& span) const {
    return m_valid ? FromSeconds(m_seconds + span.GetTotalSeconds()) : DateTime();
}

DateTime DateTime::operator-(const DateTimeSpan& span) const {
    return m_valid ? FromSeconds(m_seconds - span.GetTotalSeconds()) : DateTime();
}

DateTimeSpan DateTime::operator-(const DateTime& other) const {
    // Validity is not looked at, so the span has a meaning only between two valid values.
    return DateTimeSpan::FromSeconds(m_seconds - other.m_seconds);
}

bool DateTime::operator==(const DateTime& other) const {
    // Two invalid values are equal, whatever seconds they hold.
    return m_valid == other.m_valid && (!m_valid || m_seconds == other.m_seconds);
}

std::partial_ordering DateTime::operator<=>(const DateTime& other) const {
    // Agrees with operator==: two invalid values are equivalent, while one invalid value makes <,
    // > and == all false.
    if (!m_valid || !other.m_valid)
        return m_valid == other.m_valid ? std::partial_ordering::equivalent
                                        : std::partial_ordering::unordered;
    return m_seconds <=> other.m_seconds;
}

} // namespace koyo

/*
 * Checks dates and turns them into weekdays, day slots that are the same in every year, and ages.
 * The month sums run over MonthLengths, where February has 29 days, so code that deals with a real
 * common year corrects for that day itself. Weekdays are numbers from 1 to 7, and the name
 * functions answer other values, such as the 0 that GetWeekday returns for a date it refuses, with
 * a placeholder.
 */
#include "calendar/Calendar.h"

#include "calendar/DateTime.h"


namespace koyo {
namespace {

// CP932 bytes of 日 月 火 水 木 金 土, Sunday first.
constexpr std::string_view kKanji[7] = {"\x93\xFA", "\x8C\x8E", "\x89\xCE", "\x90\x85",
                                        "\x96\xD8", "\x8B\xE0", "\x93\x79"};
constexpr std::string_view kKanjiParen[7] = {"(\x93\xFA)", "(\x8C\x8E)", "(\x89\xCE)",
                                             "(\x90\x85)", "(\x96\xD8)", "(\x8B\xE0)",
                                             "(\x93\x79)"};
constexpr std::string_view kEnglish[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

bool InWeek(std::uint8_t weekday) { return weekday >= 1 && weekday <= 7; }

} // namespace

bool IsLeapYear(std::uint16_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsValidDate(std::uint16_t year, std::uint8_t month, std::uint8_t day) {
    if (year < kFirstYear || year > kLastYear)
        return false;
    // MonthLengths would let 29 February through, so common years are refused here.
    if (!IsLeapYear(year) && month == 2 && day == 29)
        return false;
    if (month < 1 || month > 12)
        return false;
    return day >= 1 && day <= MonthLengths[month - 1];
}

std::uint8_t GetWeekday(std::uint16_t year, std::uint8_t month, std::uint8_t day) {
    unsigned epochYear;
    unsigned offset;
    if (year >= 1970) {
        epochYear = 1970;
        offset = 5; // 1970-01-01 was a Thursday
    } else if (year >= 1900) {
        epochYear = 1900;
        offset = 2; // 1900-01-01 was a Monday
    } else {
        return 0;
    }
    if (!IsLeapYear(year) && month == 2 && day == 29)
        return 0;
    unsigned long count = 0;
    for (unsigned y = epochYear; y < year; ++y)
        count += IsLeapYear(static_cast<std::uint16_t>(y)) ? 366 : 365;
    for (unsigned m = 1; m < month; ++m)
        count += MonthLengths[m - 1];
    // The sum above took February as 29 days: 1 March 2023 adds 31 + 29 = 60 where only 59 have
    // passed.
    if (month > 2 && !IsLeapYear(year))
        count -= 1;
    // For 1970-01-01 this is (0 + 1 + 5 - 2) % 7 + 1 = 5, Thursday.
    return static_cast<std::uint8_t>(((count + day + offset - 2) % 7) + 1);
}

DaySlot GetDaySlot(std::uint8_t month, std::uint8_t day) {
    unsigned slot = 0;
    for (unsigned m = 1; m < month; ++m)
        slot += MonthLengths[m - 1];
    return static_cast<DaySlot>(slot + day - 1);
}

void GetMonthDay(DaySlot slot, std::uint8_t& month, std::uint8_t& day) {
    unsigned m = 1;
    unsigned rest = slot;
    // Slot 59 leaves 28 after January, less than February's 29, and so becomes 29 February. The
    // bound on m keeps the index inside the table.
    while (m < 12 && MonthLengths[m - 1] <= rest) {
        rest -= MonthLengths[m - 1];
        ++m;
    }
    month = static_cast<std::uint8_t>(m);
    day = static_cast<std::uint8_t>(rest + 1);
}

void GetAge(const DateTime& birth, const DateTime& reference, int& years, int& months) {
    const int y1 = birth.GetYear(), m1 = birth.GetMonth(), d1 = birth.GetDay();
    const int y2 = reference.GetYear(), m2 = reference.GetMonth(), d2 = reference.GetDay();
    bool reached;
    if (y2 == y1) {
        years = 0;
        reached = true;
    } else {
        reached = GetDaySlot(static_cast<std::uint8_t>(m1), static_cast<std::uint8_t>(d1)) <=
                  GetDaySlot(static_cast<std::uint8_t>(m2), static_cast<std::uint8_t>(d2));
        years = reached ? y2 - y1 : y2 - y1 - 1;
    }
    // From 20 May 2000 to 10 March 2024 the birthday is not reached: 23 years and 3 - 5 + 12 = 10
    // months, then 9 because day 20 is not reached either.
    months = reached ? m2 - m1 : m2 - m1 + 12;
    if (d1 > d2)
        months -= 1;
}

std::string_view GetWeekdayName(std::uint8_t weekday) {
    return InWeek(weekday) ? kEnglish[weekday - 1] : "---";
}

std::string_view GetWeekdayKanji(std::uint8_t weekday) {
    return InWeek(weekday) ? kKanji[weekday - 1] : "--";
}

std::string_view GetWeekdayKanjiParen(std::uint8_t weekday) {
    return InWeek(weekday) ? kKanjiParen[weekday - 1] : "----";
}

} // namespace koyo

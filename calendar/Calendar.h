#pragma once

#include <cstdint>
#include <string_view>

namespace koyo {

class DateTime;

// Position 0..365 of a month and day in a fixed year of 366 days in which
// February always has 29 days (1 January = 0, 29 February = 59, 31 December = 365).
using DaySlot = std::uint16_t;

inline constexpr std::uint16_t kFirstYear = 1900;
inline constexpr std::uint16_t kLastYear = 3000;
inline constexpr DaySlot kLastSlot = 365;

// Month lengths with February as 29, January first; their sum is 366.
inline constexpr std::uint8_t MonthLengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(std::uint16_t year);
// A date of the years 1900 to 3000 that exists in the Gregorian calendar.
bool IsValidDate(std::uint16_t year, std::uint8_t month, std::uint8_t day);
// 1 = Sunday to 7 = Saturday; 0 before 1900 and for 29 February of a common year.
std::uint8_t GetWeekday(std::uint16_t year, std::uint8_t month, std::uint8_t day);
DaySlot GetDaySlot(std::uint8_t month, std::uint8_t day);
void GetMonthDay(DaySlot slot, std::uint8_t& month, std::uint8_t& day);
// Whole years and the months beyond them from a birth date to a later date;
// only the dates' year, month and day are used.
void GetAge(const DateTime& birth, const DateTime& reference, int& years, int& months);

// The weekday's name, with a placeholder of the same width for 0 and any
// value outside 1..7. The kanji names are CP932.
std::string_view GetWeekdayName(std::uint8_t weekday);       // "SUN" .. "SAT", "---"
std::string_view GetWeekdayKanji(std::uint8_t weekday);      // "日" .. "土", "--"
std::string_view GetWeekdayKanjiParen(std::uint8_t weekday); // "(日)" .. "(土)", "----"

} // namespace koyo

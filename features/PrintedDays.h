#pragma once

#include "document/DiaryDate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace koyo {

class CDiaryFile;
class OptionLists;

// One day as a printed page shows it. Texts are CP932 as the diary holds them.
struct PrintedDay {
    DiaryDate date;
    std::uint8_t weekday = 0; // 1 = Sunday .. 7 = Saturday; 0: the date does not exist
    std::string holiday;
    std::uint8_t weather = 0;
    std::uint8_t feeling = 0;
    std::string text;
    bool readable = true; // false: the day is damaged and its text is not shown
};

// The multi-year page of a date: the date in its year and the years before,
// newest first, as the window shows them.
std::vector<PrintedDay> MultiYearPageDays(CDiaryFile& store, const OptionLists& lists,
                                          const DiaryDate& date, int years);

// Every day with an entry (a text or a mark) from `from` to `to`, both included,
// in date order.
std::vector<PrintedDay> WrittenDaysBetween(CDiaryFile& store, const OptionLists& lists,
                                           const DiaryDate& from, const DiaryDate& to);

} // namespace koyo

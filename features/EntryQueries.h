#pragma once

#include "calendar/Calendar.h"
#include "features/YearDays.h"

#include <cstdint>
#include <string>
#include <vector>

namespace koyo {

class CDiaryFile;

// The three kinds of the entry list.
enum class ListKind { AllDays = 0, WrittenDays = 1, SearchResults = 2 };

// What to look for, and where.
struct SearchQuery {
    std::string key; // CP932
    bool inRange = false; // only the years firstYear..lastYear
    std::uint16_t firstYear = 0;
    std::uint16_t lastYear = 0;
    // Width, case and kana are not told apart (see FoldCp932).
    bool fold = false;
};

// One line of the day list and the day it stands for.
struct DayLine {
    DaySlot slot;
    std::string text; // CP932: "MM/DD (曜)  first line"
};

// The days that hold a text; a day holding only marks is not written.
YearDaysList ListWrittenYears(CDiaryFile& store);

// The days whose text holds the key, each with its first hit; hitCount
// counts the days. A read failure (reported) ends the search with the days
// found so far.
YearDaysList SearchEntries(CDiaryFile& store, const SearchQuery& query, int& hitCount);

// The day list of a year: under AllDays every date the year has, else the
// days present in `year`. A present day shows the start of its first line.
std::vector<DayLine> FillDayList(CDiaryFile& store, ListKind kind, const YearDays& year,
                                 std::size_t width = 120);

// The first line of a text as the day list shows it, from the first
// width + 1 bytes of the text: it ends at a line break, and before a
// double-byte character that would start at byte width - 1 or later.
std::string DayListFirstLine(std::string_view start, std::size_t width = 120);

} // namespace koyo

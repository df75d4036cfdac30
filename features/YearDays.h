#pragma once

#include "calendar/Calendar.h"
#include "store/YearList.h"

#include <array>
#include <cstdint>
#include <optional>

namespace koyo {

// One year of the entry list or of the search results: which days belong
// to the list, and where a day's search hit lies in its text.
struct YearDays {
    struct Day {
        std::uint16_t present = 0;  // 1 when the day is in the list
        std::uint16_t hitStart = 0; // byte offset of the hit in the day's text
        std::uint16_t hitEnd = 0;   // hitStart + the key's length; 0: nothing to select
    };

    explicit YearDays(std::uint16_t y) : year(y) {}

    bool IsPresent(DaySlot slot) const { return slot <= kLastSlot && days[slot].present != 0; }
    // The first slot in the list; nullopt when none is.
    std::optional<DaySlot> FirstPresentSlot() const;

    std::uint16_t year;
    std::array<Day, kLastSlot + 1> days{};
};

// The written years or the search results, ascending by year; a year is in
// it only when one of its days is.
using YearDaysList = CYearList<YearDays>;

} // namespace koyo

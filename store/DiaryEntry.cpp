/*
 * Derives slot and weekday from a date and clears whatever belonged to the previous one. A weekday
 * of 0 makes the record not writable.
 */
#include "store/DiaryEntry.h"

namespace koyo {

CDiaryEntry::CDiaryEntry(std::uint16_t year, std::uint8_t month, std::uint8_t day) {
    SetDate(year, month, day);
}

void CDiaryEntry::SetDate(std::uint16_t newYear, std::uint8_t newMonth, std::uint8_t newDay) {
    year = newYear;
    month = newMonth;
    day = newDay;
    slot = GetDaySlot(newMonth, newDay);
    weekday = GetWeekday(newYear, newMonth, newDay);
    writable = weekday != 0;
    weather = 0;
    feeling = 0;
    headBlock = 0;
}

} // namespace koyo

/*
 * Gathers the days a print covers as plain values, newest first for a multi-year page and in date
 * order for a span. Both public functions go through ReadPrintedDay, which reads one day and then
 * at once reports the errors the store has gathered. The store is read one day at a time and
 * nothing is kept here between calls.
 */
#include "features/PrintedDays.h"

#include "calendar/Calendar.h"
#include "options/OptionLists.h"
#include "store/DiaryFile.h"
#include "store/StoreError.h"

namespace koyo {
namespace {

PrintedDay ReadDay(CDiaryFile& store, const OptionLists& lists, const DiaryDate& date) {
    PrintedDay printed;
    printed.date = date;
    // A date that does not exist keeps weekday 0 and stays readable, so 29 February still takes
    // its place among common years and the store is not asked for it.
    if (!IsValidDate(date.year, date.month, date.day))
        return printed;
    printed.weekday = GetWeekday(date.year, date.month, date.day);
    lists.GetHolidayName(date.year, date.month, date.day, printed.holiday);
    auto entry = store.GetEntry(date.year, date.month, date.day);
    if (!entry) {
        printed.readable = false;
        return printed;
    }
    printed.weather = entry->weather;
    printed.feeling = entry->feeling;
    bool complete = true;
    if (auto text = store.ReadEntryText(entry->headBlock, &complete))
        printed.text = *text;
    // Text may come back although the read was incomplete; such a part is cleared below, so a
    // damaged day never prints half a text.
    printed.readable = complete;
    if (!printed.readable)
        printed.text.clear();
    return printed;
}

// The day as it is printed; a damaged day is told of as it is read.
PrintedDay ReadPrintedDay(CDiaryFile& store, const OptionLists& lists, const DiaryDate& date) {
    PrintedDay printed = ReadDay(store, lists, date);
    ReportErrorsOf(store);
    return printed;
}

// Compares year first and slot second, so slots are only weighed within the same year.
bool After(std::uint16_t year, DaySlot slot, const DiaryDate& date) {
    const DaySlot last = GetDaySlot(date.month, date.day);
    return year > date.year || (year == date.year && slot > last);
}

} // namespace

std::vector<PrintedDay> MultiYearPageDays(CDiaryFile& store, const OptionLists& lists,
                                          const DiaryDate& date, int years) {
    std::vector<PrintedDay> days;
    // The page may hold fewer than the asked years, since it stops at kFirstYear.
    for (int k = 0; k < years && date.year - k >= kFirstYear; ++k) {
        const DiaryDate shown{static_cast<std::uint16_t>(date.year - k), date.month, date.day};
        days.push_back(ReadPrintedDay(store, lists, shown));
    }
    return days;
}

std::vector<PrintedDay> WrittenDaysBetween(CDiaryFile& store, const OptionLists& lists,
                                           const DiaryDate& from, const DiaryDate& to) {
    std::vector<PrintedDay> days;
    // Start just before `from`: the slot before it, or the last slot of the year before.
    DaySlot slot = GetDaySlot(from.month, from.day);
    std::uint16_t year = from.year;
    // NextWrittenDay looks past the position it is given, so starting one slot early lets `from`
    // itself be found.
    if (slot == 0) {
        --year;
        slot = kLastSlot;
    } else {
        --slot;
    }
    // The call moves year and slot to the day it found, and the next round goes on from there.
    while (store.NextWrittenDay(year, slot) && !After(year, slot, to)) {
        DiaryDate date{year, 0, 0};
        GetMonthDay(slot, date.month, date.day);
        // Slots are the same in every year, so one can stand for 29 February of a common year;
        // such a day is passed over.
        if (IsValidDate(date.year, date.month, date.day))
            days.push_back(ReadPrintedDay(store, lists, date));
    }
    return days;
}

} // namespace koyo

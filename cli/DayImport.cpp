/*
 * Imports days one by one into an open diary, sorting each result into written, skipped, refused
 * or a reason to stop. ImportDay decides about a single day and records its own refusals;
 * ImportDays counts and ends the loop when the diary is full or a write fails. Saving is left to
 * the caller.
 */
#include "cli/DayImport.h"

#include "cli/CliArgs.h"
#include "cli/DiaryAccess.h"

#include <string>

namespace koyo::cli {
namespace {

enum class Outcome { Written, Empty, Refused, Full, Failed };

Outcome ImportDay(CDiaryFile& store, const DayRecord& day, std::vector<RefusedDay>& refused) {
    auto refuse = [&](std::string reason) {
        refused.push_back({IsoDate(day.year, day.month, day.day), std::move(reason)});
        return Outcome::Refused;
    };
    const auto text = DiaryTextFromUtf8(day.text);
    if (!text)
        return refuse("its text is not UTF-8");
    // Measured after conversion, since the limit is in stored bytes: a kanji of three bytes in
    // UTF-8 takes two in CP932, while a bare LF grows to CR LF.
    if (text->size() > store.MaxTextLength())
        return refuse("its text takes " + std::to_string(text->size()) +
                      " bytes in the diary, a day holds " + std::to_string(store.MaxTextLength()));
    auto entry = store.GetEntry(day.year, day.month, day.day);
    if (!entry)
        return refuse("the diary's record of this day is damaged or cannot be read");
    // This also catches a date that comes twice in one import, as the first is by then in the
    // working copy.
    if (entry->headBlock != 0)
        return refuse("the diary already holds this day, which stays as it is");
    if (text->empty() && day.weather == 0 && day.feeling == 0)
        return Outcome::Empty; // nothing to store, as for an empty day in the window
    if (WriteDay(store, *entry, {day.weather, day.feeling}, *text))
        return Outcome::Written;
    // Both causes make WriteDay return false; only a full diary lets the days already written
    // stand.
    if (!store.IsFull())
        return Outcome::Failed;
    // The part that fit goes again: a day comes in whole or not at all.
    WriteDay(store, *entry, {std::uint8_t{0}, std::uint8_t{0}}, {});
    return Outcome::Full;
}

} // namespace

ImportCount ImportDays(CDiaryFile& store, const std::vector<DayRecord>& days,
                       std::vector<RefusedDay>& refused) {
    ImportCount count;
    for (std::size_t i = 0; i < days.size(); ++i) {
        switch (ImportDay(store, days[i], refused)) {
        case Outcome::Written:
            ++count.written;
            break;
        case Outcome::Empty:
        case Outcome::Refused:
            break;
        case Outcome::Failed:
            count.failed = true;
            return count;
        case Outcome::Full:
            // One entry stands for all the days left: if the fourth of 10 does not fit, i is 3 and
            // the text names 6 days after it.
            refused.push_back({IsoDate(days[i].year, days[i].month, days[i].day) + " and the " +
                                   std::to_string(days.size() - i - 1) + " days after it",
                               "the diary is full"});
            return count;
        }
    }
    return count;
}

} // namespace koyo::cli

/*
 * Turns the holiday records into the lines of a list page and words the question asked before a
 * line is deleted. One pass groups one-year records by name and national flag, and a second gives
 * each record its own line or folds it into its group's line. Lines refer to records by index into
 * the list, so they hold only as long as that list is neither reordered nor shortened.
 */
#include "features/HolidayListLines.h"

#include "options/OptionLists.h"
#include "options/RecordText.h"
#include "store/DiaryStrings.h"
#include "text/Cp932.h"

#include <map>
#include <utility>

namespace koyo {
namespace {

bool IsOneYear(const CHolidayRec& rec) {
    // A year of 0 means no bound, so two zeros are an unlimited record and not a one-year one.
    return rec.firstYear != 0 && rec.firstYear == rec.lastYear;
}

// The years a record is limited to, UTF-8; empty without bounds. The equinox
// records say that their day is computed.
std::string YearsText(const CHolidayRec& rec) {
    // The equinox test comes first, so such a record shows this note whatever its year bounds are.
    if (rec.IsEquinox())
        return "（日は年ごとに計算）";
    if (rec.firstYear == 0 && rec.lastYear == 0)
        return {};
    if (IsOneYear(rec))
        return FormatText("（%d年）", rec.firstYear);
    if (rec.lastYear == 0)
        return FormatText("（%d年〜）", rec.firstYear);
    if (rec.firstYear == 0)
        return FormatText("（〜%d年）", rec.lastYear);
    return FormatText("（%d〜%d年）", rec.firstYear, rec.lastYear);
}

// The years and count of a series, UTF-8: "2000〜2099年・100件".
std::string SeriesText(const OptionLists& lists, const std::vector<int>& records) {
    int first = 0;
    int last = 0;
    for (int index : records) {
        const int year = lists.m_holidays[static_cast<std::size_t>(index)]->firstYear;
        // 0 marks "no year yet", which works because only one-year records get here and their year
        // is never 0. Years 2003 and 2000 give first 2000, last 2003 and a count of 2; gaps
        // between them do not show.
        first = first == 0 ? year : std::min(first, year);
        last = std::max(last, year);
    }
    return FormatText("%d〜%d年・%d件", first, last, static_cast<int>(records.size()));
}

ListPageLine RecordLine(const CHolidayRec& rec, int index) {
    ListPageLine line{{}, {index}};
    rec.ToText(line.text, false);
    const std::string years = YearsText(rec);
    if (!years.empty())
        line.text += Utf8ToCp932("  " + years);
    return line;
}

// "年ごとの日付 [国]  name  （2000〜2099年・100件）", CP932.
std::string SeriesLineText(const OptionLists& lists, const CHolidayRec& first,
                           const std::vector<int>& records) {
    return Utf8ToCp932(first.national ? "年ごとの日付 [国]  " : "年ごとの日付 [私]  ") + first.name +
           Utf8ToCp932("  （" + SeriesText(lists, records) + "）");
}

} // namespace

std::vector<ListPageLine> HolidayPageLines(const OptionLists& lists) {
    const auto& holidays = lists.m_holidays;
    // One-year records by name and flag, in list order.
    std::map<std::pair<std::string, bool>, std::vector<int>> yearly;
    for (std::size_t i = 0; i < holidays.size(); ++i)
        if (IsOneYear(*holidays[i]))
            yearly[{holidays[i]->name, holidays[i]->national != 0}].push_back(static_cast<int>(i));

    std::vector<ListPageLine> own;
    std::vector<ListPageLine> fixed;
    std::vector<ListPageLine> series;
    for (std::size_t i = 0; i < holidays.size(); ++i) {
        const CHolidayRec& rec = *holidays[i];
        const int index = static_cast<int>(i);
        // end() stands for "no group" when the record is unlimited or spans several years.
        const auto group =
            IsOneYear(rec) ? yearly.find({rec.name, rec.national != 0}) : yearly.end();
        // A one-year record alone in its group gets a plain line with its year. In a larger group
        // the first member adds the series line with all indices, and later members add nothing,
        // as that line already covers them.
        if (group != yearly.end() && group->second.size() >= 2) {
            if (group->second.front() == index)
                series.push_back({SeriesLineText(lists, rec, group->second), group->second});
        } else {
            (rec.national ? fixed : own).push_back(RecordLine(rec, index));
        }
    }
    std::vector<ListPageLine> lines;
    for (auto* part : {&own, &fixed, &series}) {
        // Each part is sorted by itself, so the order own, fixed, series survives the sorting.
        listpage::SortByText(*part);
        lines.insert(lines.end(), std::make_move_iterator(part->begin()),
                     std::make_move_iterator(part->end()));
    }
    return lines;
}

bool IsSingleHolidayLine(const ListPageLine& line) { return line.records.size() == 1; }

ListPageQuestion HolidayDeleteQuestion(const OptionLists& lists, const ListPageLine& line) {
    // The line must hold at least one record. The first one's name serves for a whole series, as
    // its members share it.
    const CHolidayRec& first = *lists.m_holidays[static_cast<std::size_t>(line.records.front())];
    std::string name = Cp932ToUtf8(first.name);
    if (IsSingleHolidayLine(line))
        return {ids::DeleteHoliday, std::move(name), {}};
    return {ids::DeleteHolidaySeries, std::move(name), SeriesText(lists, line.records)};
}

} // namespace koyo

/*
 * Owns the records of the four option lists and answers questions about them, above all which
 * holiday a date is. A date is first compared with the holiday records; only when none matches are
 * the substitute and citizens' holidays worked out from the neighbouring days. Searches run in
 * list order and return pointers into the lists, which are valid only as long as the record stays
 * there.
 */
#include "options/OptionLists.h"

#include "calendar/DateTime.h"
#include "calendar/EquinoxDays.h"
#include "text/Cp932.h"

#include <algorithm>
#include <tuple>

namespace koyo {
namespace {

// Makes new records instead of sharing them, so later changes to one list do not show in the
// other.
template <typename Rec>
void CopyList(std::vector<std::unique_ptr<Rec>>& to,
              const std::vector<std::unique_ptr<Rec>>& from) {
    to.clear();
    to.reserve(from.size());
    for (const auto& rec : from)
        to.push_back(std::make_unique<Rec>(*rec));
}

template <typename Rec>
const Rec* FindKey(const std::vector<std::unique_ptr<Rec>>& list, std::int32_t key) {
    auto it =
        std::find_if(list.begin(), list.end(), [key](const auto& rec) { return rec->key == key; });
    return it == list.end() ? nullptr : it->get();
}

// The entry packs two days, March in the high byte and September in the low one: 0x1417 means 20
// March and 23 September. A zero byte means no day is known, and nothing matches.
bool MatchesEquinox(const CHolidayRec& rec, std::uint16_t year, std::uint8_t day) {
    const std::uint16_t entry = EquinoxEntry(year);
    const std::uint8_t equinoxDay = rec.month == 3 ? entry >> 8 : entry & 0xFF;
    return equinoxDay != 0 && equinoxDay == day;
}

bool Matches(const CHolidayRec& rec, std::uint16_t year, std::uint8_t month, std::uint8_t day) {
    if (rec.month != month)
        return false;
    // An equinox record takes its day from the year's entry; its own day and year range are not
    // looked at.
    if ((month == 3 || month == 9) && rec.IsEquinox())
        return MatchesEquinox(rec, year, day);
    // A year of 0 leaves that end open: first 1990 and last 0 matches 1990 and every later year.
    return rec.day == day && (rec.firstYear == 0 || rec.firstYear <= year) &&
           (rec.lastYear == 0 || rec.lastYear >= year);
}

// The substitute holiday and the citizens' holiday exist only since the laws
// that created them took effect; before, such days were ordinary days.
constexpr std::tuple<int, int, int> kSubstituteFrom{1973, 4, 12};
constexpr std::tuple<int, int, int> kCitizensFrom{1985, 12, 27};

// Tuples compare year first, then month, then day, so >= on them is date order without the time of
// day.
std::tuple<int, int, int> Ymd(const DateTime& date) {
    return {date.GetYear(), date.GetMonth(), date.GetDay()};
}

constexpr int kSunday = 1;

} // namespace

void OptionLists::RemoveAll() {
    m_holidays.clear();
    m_births.clear();
    m_words.clear();
    m_times.clear();
}

void OptionLists::CopyListsFrom(const OptionLists& other) {
    // CopyList clears its target first, so copying a list onto itself would lose the records.
    if (&other == this)
        return;
    CopyList(m_holidays, other.m_holidays);
    CopyList(m_births, other.m_births);
    CopyList(m_words, other.m_words);
    CopyList(m_times, other.m_times);
}

const CHolidayRec* OptionLists::FindHoliday(std::uint16_t year, std::uint8_t month,
                                            std::uint8_t day) const {
    for (const auto& rec : m_holidays) {
        if (Matches(*rec, year, month, day))
            return rec.get();
    }
    return nullptr;
}

// Looks at records only, so a substitute or citizens' holiday never gives rise to another one.
// When several records match the date, the first alone decides.
bool OptionLists::IsNationalHoliday(const DateTime& date) const {
    const CHolidayRec* rec = FindHoliday(static_cast<std::uint16_t>(date.GetYear()),
                                         static_cast<std::uint8_t>(date.GetMonth()),
                                         static_cast<std::uint8_t>(date.GetDay()));
    return rec && rec->national != 0;
}

bool OptionLists::GetHolidayName(std::uint16_t year, std::uint8_t month, std::uint8_t day,
                                 std::string& name) const {
    if (const CHolidayRec* rec = FindHoliday(year, month, day)) {
        name = rec->name;
        return true;
    }
    const DateTime date(year, month, day);
    // The rules below need real neighbouring days, so an impossible date such as 30 February ends
    // here.
    if (!date.IsValid())
        return false;
    const DateTimeSpan oneDay(1, 0, 0, 0);
    const DateTime previous = date - oneDay;
    const DateTime next = date + oneDay;
    // A national holiday on a Sunday makes the Monday after it a holiday: with one on Sunday 11
    // February 2024, the 12th gets this name.
    if (previous.GetDayOfWeek() == kSunday && Ymd(date) >= kSubstituteFrom &&
        IsNationalHoliday(previous)) {
        static const std::string substitute = Utf8ToCp932("振替休日");
        name = substitute;
        return true;
    }
    // Sundays and Mondays never become citizens' holidays, even between two national ones.
    if (date.GetDayOfWeek() == kSunday || previous.GetDayOfWeek() == kSunday)
        return false;
    // With national holidays on 21 and 23 September 2015, Tuesday the 22nd gets this name.
    if (Ymd(date) >= kCitizensFrom && IsNationalHoliday(previous) && IsNationalHoliday(next)) {
        static const std::string citizens = Utf8ToCp932("国民の休日");
        name = citizens;
        return true;
    }
    return false;
}

const CWordRec* OptionLists::FindWord(std::int32_t key) const {
    return FindKey(m_words, key);
}

const CTimeRec* OptionLists::FindTimeStamp(std::int32_t key) const {
    return FindKey(m_times, key);
}

void OptionLists::AddDefaultTimeStamps() {
    // A list with even one record is left alone, so defaults never mix with the user's own
    // formats.
    if (!m_times.empty())
        return;
    static const std::string withNote = Utf8ToCp932("(%c 記入)");
    const CTimeRec defaults[] = {{0, 0, "(%x)"}, {1, 1, "(%X)"}, {2, 2, withNote}};
    for (const CTimeRec& rec : defaults)
        m_times.push_back(std::make_unique<CTimeRec>(rec));
}

} // namespace koyo

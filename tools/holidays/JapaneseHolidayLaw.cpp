#include "holidays/JapaneseHolidayLaw.h"

#include <algorithm>
#include <chrono>

namespace koyo::law {
namespace {

namespace chr = std::chrono;

constexpr int kOpen = kLastLawYear;

// A holiday on the same month and day in the years first..last.
struct FixedRule {
    int month, day, first, last;
    const char* name;
};

// A holiday on the nth Monday of the month (the 2000 and 2003 "happy Monday" amendments).
struct MondayRule {
    int month;
    unsigned nth;
    int first, last;
    const char* name;
};

struct OneOff {
    int year, month, day;
    const char* name;
};

// The original holidays of 1948 start in 1948; the list of that year is cut at the day the
// act came into force. 山の日, 海の日 and スポーツの日 leave out 2020 and 2021, when the
// Tokyo Olympic Games special act moved them (see kOneOffs).
constexpr FixedRule kFixed[] = {
    {1, 1, 1948, kOpen, "元日"},
    {1, 15, 1948, 1999, "成人の日"},
    {2, 11, 1967, kOpen, "建国記念の日"}, // the 1966 amendment; the date by cabinet order
    {2, 23, 2020, kOpen, "天皇誕生日"},
    {4, 29, 1948, 1988, "天皇誕生日"},
    {4, 29, 1989, 2006, "みどりの日"},
    {4, 29, 2007, kOpen, "昭和の日"},
    {5, 3, 1948, kOpen, "憲法記念日"},
    {5, 4, 2007, kOpen, "みどりの日"},
    {5, 5, 1948, kOpen, "こどもの日"},
    {7, 20, 1996, 2002, "海の日"},
    {8, 11, 2016, 2019, "山の日"},
    {8, 11, 2022, kOpen, "山の日"},
    {9, 15, 1966, 2002, "敬老の日"},
    {10, 10, 1966, 1999, "体育の日"},
    {11, 3, 1948, kOpen, "文化の日"},
    {11, 23, 1948, kOpen, "勤労感謝の日"},
    {12, 23, 1989, 2018, "天皇誕生日"}, // none in 2019: the new emperor's birthday is in February
};

constexpr MondayRule kMondays[] = {
    {1, 2, 2000, kOpen, "成人の日"},        {7, 3, 2003, 2019, "海の日"},
    {7, 3, 2022, kOpen, "海の日"},          {9, 3, 2003, kOpen, "敬老の日"},
    {10, 2, 2000, 2019, "体育の日"},        {10, 2, 2022, kOpen, "スポーツの日"},
};

// Days that special acts made national holidays for one year: the imperial ceremonies, and
// the 2020 and 2021 dates of the holidays moved for the Olympic Games.
constexpr OneOff kOneOffs[] = {
    {1959, 4, 10, "皇太子明仁親王の結婚の儀"},
    {1989, 2, 24, "昭和天皇の大喪の礼"},
    {1990, 11, 12, "即位礼正殿の儀"},
    {1993, 6, 9, "皇太子徳仁親王の結婚の儀"},
    {2019, 5, 1, "天皇の即位の日"},
    {2019, 10, 22, "即位礼正殿の儀"},
    {2020, 7, 23, "海の日"},
    {2020, 7, 24, "スポーツの日"},
    {2020, 8, 10, "山の日"},
    {2021, 7, 22, "海の日"},
    {2021, 7, 23, "スポーツの日"},
    {2021, 8, 8, "山の日"},
};

constexpr chr::sys_days Date(int y, int m, int d) {
    return chr::year{y} / m / d;
}

constexpr chr::sys_days kInForce = Date(1948, 7, 20);
constexpr chr::sys_days kSubstituteFrom = Date(1973, 4, 12); // 振替休日 added
constexpr chr::sys_days kCitizensFrom = Date(1985, 12, 27);  // 国民の休日 added
constexpr chr::sys_days kAmended2007 = Date(2007, 1, 1);     // both derived rules rewritten

struct Day {
    chr::sys_days date;
    const char* name;
    Kind kind;
};

bool InYears(int year, int first, int last) { return year >= first && year <= last; }

bool IsSunday(chr::sys_days date) { return chr::weekday{date} == chr::Sunday; }

bool ByDate(const Day& a, const Day& b) { return a.date < b.date; }

bool Contains(const std::vector<Day>& sorted, chr::sys_days date) {
    return std::binary_search(sorted.begin(), sorted.end(), Day{date, nullptr, Kind::Statutory},
                              ByDate);
}

// ⌊base + 0.242194 (Y − 1980) − q⌋ in millionths of a day, so that it is exact. q is
// (Y − 1983) / 4 before 1980 and (Y − 1980) / 4 from 1980, truncated toward zero like the
// integer part taken in the published formula (before 1980 it is negative; rounding it down
// instead would put 秋分の日 of 1948 on the 24th).
int EquinoxDay(int year, long baseBefore1980, long baseFrom1980) {
    if (!InYears(year, kFirstLawYear, kLastLawYear))
        return 0;
    const bool early = year < 1980;
    const long q = early ? (year - 1983) / 4 : (year - 1980) / 4;
    const long base = early ? baseBefore1980 : baseFrom1980;
    return static_cast<int>((base + 242194L * (year - 1980) - 1000000L * q) / 1000000L);
}

// The 国民の祝日 of the year in date order.
std::vector<Day> StatutoryDays(int year) {
    std::vector<Day> days;
    const auto add = [&days](chr::sys_days date, const char* name) {
        days.push_back({date, name, Kind::Statutory});
    };
    for (const auto& rule : kFixed)
        if (InYears(year, rule.first, rule.last))
            add(Date(year, rule.month, rule.day), rule.name);
    for (const auto& rule : kMondays)
        if (InYears(year, rule.first, rule.last))
            add(chr::year{year} / rule.month / chr::Monday[rule.nth], rule.name);
    add(Date(year, 3, VernalEquinoxDay(year)), "春分の日");
    add(Date(year, 9, AutumnalEquinoxDay(year)), "秋分の日");
    for (const auto& day : kOneOffs)
        if (day.year == year)
            add(Date(year, day.month, day.day), day.name);
    std::sort(days.begin(), days.end(), ByDate);
    return days;
}

// A national holiday on a Sunday gives a day off after it: until 2006 the Monday, unless that
// is a national holiday itself; from 2007 the nearest following day that is not one.
std::vector<Day> SubstituteDays(const std::vector<Day>& statutory) {
    std::vector<Day> days;
    for (const auto& holiday : statutory) {
        if (holiday.date < kSubstituteFrom || !IsSunday(holiday.date))
            continue;
        auto next = holiday.date + chr::days{1};
        if (holiday.date >= kAmended2007)
            while (Contains(statutory, next))
                next += chr::days{1};
        else if (Contains(statutory, next))
            continue;
        days.push_back({next, "振替休日", Kind::Substitute});
    }
    return days;
}

// A single day between two national holidays is off. Until 2006 the act left out Sundays and
// substitute holidays; from 2007 it no longer names either, but a substitute holiday is off
// already and keeps that name.
std::vector<Day> CitizensDays(const std::vector<Day>& statutory,
                              const std::vector<Day>& substitutes) {
    std::vector<Day> days;
    for (std::size_t i = 1; i < statutory.size(); ++i) {
        const auto between = statutory[i - 1].date + chr::days{1};
        if (statutory[i].date != between + chr::days{1} || between < kCitizensFrom)
            continue;
        if (Contains(substitutes, between))
            continue;
        if (between < kAmended2007 && IsSunday(between))
            continue;
        days.push_back({between, "国民の休日", Kind::Citizens});
    }
    return days;
}

} // namespace

int VernalEquinoxDay(int year) { return EquinoxDay(year, 20835700L, 20843100L); }

int AutumnalEquinoxDay(int year) { return EquinoxDay(year, 23258800L, 23248800L); }

std::vector<Holiday> HolidaysOfYear(int year) {
    if (!InYears(year, kFirstLawYear, kLastLawYear))
        return {};
    auto days = StatutoryDays(year);
    const auto substitutes = SubstituteDays(days);
    const auto citizens = CitizensDays(days, substitutes);
    days.insert(days.end(), substitutes.begin(), substitutes.end());
    days.insert(days.end(), citizens.begin(), citizens.end());
    std::sort(days.begin(), days.end(), ByDate);

    std::vector<Holiday> holidays;
    for (const auto& day : days) {
        if (day.date < kInForce)
            continue;
        const chr::year_month_day ymd{day.date};
        holidays.push_back({static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                            static_cast<int>(unsigned(ymd.day())), day.name, day.kind});
    }
    return holidays;
}

std::optional<std::string> HolidayName(int year, int month, int day) {
    if (!InYears(year, kFirstLawYear, kLastLawYear) || month < 1 || month > 12 || day < 1 ||
        day > 31)
        return std::nullopt;
    const chr::year_month_day ymd = chr::year{year} / month / day;
    if (!ymd.ok() || chr::sys_days{ymd} < kInForce)
        return std::nullopt;
    for (const auto& holiday : HolidaysOfYear(year))
        if (holiday.month == month && holiday.day == day)
            return holiday.name;
    return std::nullopt;
}

} // namespace koyo::law

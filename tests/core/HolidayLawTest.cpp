/*
 * Checks the computed Japanese holidays through both ways of asking: HolidaysOfYear, which lists a
 * year, and HolidayName, which answers for one date. Whole years are compared with written-out
 * lists, and single dates probe the years in which a rule starts, ends or moves. The last test
 * needs no expected data, as it holds the two functions against each other over the whole range.
 * Dates outside the range, or that do not exist, must give no holiday.
 */
#include "holidays/JapaneseHolidayLaw.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace koyo::law;

namespace {

constexpr Kind S = Kind::Statutory;
// The day off given for a holiday that falls on a Sunday. It moves past further holidays: 3 May
// 2020 was a Sunday and the 4th and 5th were holidays, so it fell on the 6th.
constexpr Kind F = Kind::Substitute;
// An ordinary day off because holidays lie on both sides of it, such as 22 September 2026 between
// the 21st and the 23rd.
constexpr Kind C = Kind::Citizens;

struct Expected {
    int month, day;
    const char* name;
    Kind kind;
};

// Whole years as the Cabinet Office calendars list them: every day off, nothing else.
const std::map<int, std::vector<Expected>> kYears = {
    {1948, {{9, 23, "秋分の日", S}, {11, 3, "文化の日", S}, {11, 23, "勤労感謝の日", S}}},
    {2019,
     {{1, 1, "元日", S},           {1, 14, "成人の日", S},        {2, 11, "建国記念の日", S},
      {3, 21, "春分の日", S},      {4, 29, "昭和の日", S},        {4, 30, "国民の休日", C},
      {5, 1, "天皇の即位の日", S}, {5, 2, "国民の休日", C},       {5, 3, "憲法記念日", S},
      {5, 4, "みどりの日", S},     {5, 5, "こどもの日", S},       {5, 6, "振替休日", F},
      {7, 15, "海の日", S},        {8, 11, "山の日", S},          {8, 12, "振替休日", F},
      {9, 16, "敬老の日", S},      {9, 23, "秋分の日", S},        {10, 14, "体育の日", S},
      {10, 22, "即位礼正殿の儀", S}, {11, 3, "文化の日", S},      {11, 4, "振替休日", F},
      {11, 23, "勤労感謝の日", S}}},
    {2020,
     {{1, 1, "元日", S},          {1, 13, "成人の日", S},     {2, 11, "建国記念の日", S},
      {2, 23, "天皇誕生日", S},   {2, 24, "振替休日", F},     {3, 20, "春分の日", S},
      {4, 29, "昭和の日", S},     {5, 3, "憲法記念日", S},    {5, 4, "みどりの日", S},
      {5, 5, "こどもの日", S},    {5, 6, "振替休日", F},      {7, 23, "海の日", S},
      {7, 24, "スポーツの日", S}, {8, 10, "山の日", S},       {9, 21, "敬老の日", S},
      {9, 22, "秋分の日", S},     {11, 3, "文化の日", S},     {11, 23, "勤労感謝の日", S}}},
    {2021,
     {{1, 1, "元日", S},          {1, 11, "成人の日", S},     {2, 11, "建国記念の日", S},
      {2, 23, "天皇誕生日", S},   {3, 20, "春分の日", S},     {4, 29, "昭和の日", S},
      {5, 3, "憲法記念日", S},    {5, 4, "みどりの日", S},    {5, 5, "こどもの日", S},
      {7, 22, "海の日", S},       {7, 23, "スポーツの日", S}, {8, 8, "山の日", S},
      {8, 9, "振替休日", F},      {9, 20, "敬老の日", S},     {9, 23, "秋分の日", S},
      {11, 3, "文化の日", S},     {11, 23, "勤労感謝の日", S}}},
    {2025,
     {{1, 1, "元日", S},          {1, 13, "成人の日", S},     {2, 11, "建国記念の日", S},
      {2, 23, "天皇誕生日", S},   {2, 24, "振替休日", F},     {3, 20, "春分の日", S},
      {4, 29, "昭和の日", S},     {5, 3, "憲法記念日", S},    {5, 4, "みどりの日", S},
      {5, 5, "こどもの日", S},    {5, 6, "振替休日", F},      {7, 21, "海の日", S},
      {8, 11, "山の日", S},       {9, 15, "敬老の日", S},     {9, 23, "秋分の日", S},
      {10, 13, "スポーツの日", S}, {11, 3, "文化の日", S},    {11, 23, "勤労感謝の日", S},
      {11, 24, "振替休日", F}}},
    {2026,
     {{1, 1, "元日", S},          {1, 12, "成人の日", S},     {2, 11, "建国記念の日", S},
      {2, 23, "天皇誕生日", S},   {3, 20, "春分の日", S},     {4, 29, "昭和の日", S},
      {5, 3, "憲法記念日", S},    {5, 4, "みどりの日", S},    {5, 5, "こどもの日", S},
      {5, 6, "振替休日", F},      {7, 20, "海の日", S},       {8, 11, "山の日", S},
      {9, 21, "敬老の日", S},     {9, 22, "国民の休日", C},   {9, 23, "秋分の日", S},
      {10, 12, "スポーツの日", S}, {11, 3, "文化の日", S},    {11, 23, "勤労感謝の日", S}}},
};

// Adds the year, which the table keeps only as its key, so that a list can be compared whole with
// the result of HolidaysOfYear, kinds and order included.
std::vector<Holiday> ToHolidays(int year, const std::vector<Expected>& expected) {
    std::vector<Holiday> holidays;
    for (const auto& e : expected)
        holidays.push_back({year, e.month, e.day, e.name, e.kind});
    return holidays;
}

// Calls f(year, month, day) for each date from..to.
template <typename F>
void ForEachDate(std::chrono::sys_days from, std::chrono::sys_days to, F f) {
    // Stepping in sys_days leaves month ends and leap days to the calendar library. The end date
    // is included.
    for (auto date = from; date <= to; date += std::chrono::days{1}) {
        const std::chrono::year_month_day ymd{date};
        // chrono's month and day convert explicitly to unsigned and not to int, hence the two
        // casts.
        f(static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
          static_cast<int>(unsigned(ymd.day())));
    }
}

// Meant for dates that exist. A day past the end of its month is not refused but counted on, so 29
// February 2021 would become 1 March.
std::chrono::sys_days Date(int y, int m, int d) { return std::chrono::year{y} / m / d; }

} // namespace

TEST(HolidayLaw, WholeYearsMatchThePublishedCalendars) {
    for (const auto& [year, expected] : kYears) {
        const auto holidays = ToHolidays(year, expected);
        EXPECT_EQ(HolidaysOfYear(year), holidays) << year;

        // HolidayName returns no kind, so the name alone is kept for each date.
        std::map<std::pair<int, int>, std::string> byDate;
        for (const auto& h : holidays)
            byDate[{h.month, h.day}] = h.name;
        // Walking the whole year also proves that ordinary days have no name. For 1948 this takes
        // in the months before the act, which must answer with nothing.
        ForEachDate(Date(year, 1, 1), Date(year, 12, 31), [&](int y, int m, int d) {
            const auto it = byDate.find({m, d});
            const auto want =
                it == byDate.end() ? std::nullopt : std::optional<std::string>(it->second);
            EXPECT_EQ(HolidayName(y, m, d), want) << y << "-" << m << "-" << d;
        });
    }
}

// Many rows come in pairs around a change: 15 September is no holiday in 1965 and is one in 1966,
// and 成人の日 is on 15 January in 1999 but on the 10th in 2000. When a rule is changed, a row on each
// side of its first year keeps the boundary fixed.
TEST(HolidayLaw, TellingDates) {
    struct Case {
        int y, m, d;
        const char* name; // nullptr: no holiday
    } cases[] = {
        {1948, 7, 19, nullptr},                 // before the act
        {1948, 7, 20, nullptr},                 // the act comes into force
        {1949, 1, 15, "成人の日"},
        {1949, 4, 29, "天皇誕生日"},
        {1959, 4, 10, "皇太子明仁親王の結婚の儀"},
        {1965, 9, 15, nullptr},
        {1966, 9, 15, "敬老の日"},
        {1966, 10, 10, "体育の日"},
        {1966, 2, 11, nullptr},
        {1967, 2, 11, "建国記念の日"},
        {1973, 2, 12, nullptr},                 // Feb 11 a Sunday, before the substitute rule
        {1973, 4, 30, "振替休日"},              // Apr 29 a Sunday: the first substitute holiday
        {1986, 5, 4, nullptr},                  // a Sunday between two holidays
        {1987, 5, 4, "振替休日"},               // May 3 a Sunday
        {1988, 5, 4, "国民の休日"},             // Wednesday: the first citizens' holiday
        {1988, 4, 29, "天皇誕生日"},
        {1989, 2, 24, "昭和天皇の大喪の礼"},
        {1989, 4, 29, "みどりの日"},
        {1989, 12, 23, "天皇誕生日"},
        {1990, 11, 12, "即位礼正殿の儀"},
        {1993, 6, 9, "皇太子徳仁親王の結婚の儀"},
        {1995, 7, 20, nullptr},
        {1996, 7, 20, "海の日"},
        {1999, 1, 15, "成人の日"},
        {1999, 10, 10, "体育の日"},             // a Sunday
        {1999, 10, 11, "振替休日"},
        {2000, 1, 10, "成人の日"},              // second Monday
        {2000, 1, 15, nullptr},
        {2000, 10, 9, "体育の日"},
        {2002, 9, 15, "敬老の日"},
        {2003, 9, 15, "敬老の日"},              // third Monday
        {2003, 7, 21, "海の日"},
        {2006, 5, 4, "国民の休日"},
        {2007, 4, 29, "昭和の日"},              // a Sunday
        {2007, 4, 30, "振替休日"},
        {2007, 5, 4, "みどりの日"},
        {2007, 5, 6, nullptr},                  // a Sunday after three weekday holidays
        {2008, 5, 6, "振替休日"},               // May 4 a Sunday, May 5 a holiday: Tuesday
        {2009, 9, 22, "国民の休日"},
        {2015, 9, 22, "国民の休日"},
        {2015, 8, 11, nullptr},
        {2016, 8, 11, "山の日"},
        {2018, 12, 23, "天皇誕生日"},           // a Sunday
        {2018, 12, 24, "振替休日"},
        {2019, 2, 23, nullptr},
        {2019, 12, 23, nullptr},
        {2020, 10, 12, nullptr},                // スポーツの日 moved to July
        {2021, 10, 11, nullptr},
        {2022, 10, 10, "スポーツの日"},
        {2099, 3, 20, "春分の日"},
        {2099, 9, 23, "秋分の日"},
        {2099, 12, 31, nullptr},
        {2100, 1, 1, nullptr},                  // beyond the range
        {2021, 2, 29, nullptr},                 // no such day
        {2020, 13, 1, nullptr},
    };
    for (const auto& c : cases) {
        // Built as a string so that the comparison is by content, and so that an absent name
        // differs from an empty one.
        const auto want = c.name ? std::optional<std::string>(c.name) : std::nullopt;
        EXPECT_EQ(HolidayName(c.y, c.m, c.d), want) << c.y << "-" << c.m << "-" << c.d;
    }
}

// These functions answer for the years of the law only. 1947 and 2100 give 0 here, although the
// equinox table itself has a day for 2100.
TEST(HolidayLaw, EquinoxDays) {
    struct Case {
        int year, march, september;
    } cases[] = {
        {1948, 21, 23}, {1960, 20, 23}, {1978, 21, 23}, {1979, 21, 24}, {1980, 20, 23},
        {2000, 20, 23}, {2012, 20, 22}, {2025, 20, 23}, {2026, 20, 23}, {2092, 19, 22},
        {2099, 20, 23}, {1947, 0, 0},   {2100, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VernalEquinoxDay(c.year), c.march) << c.year;
        EXPECT_EQ(AutumnalEquinoxDay(c.year), c.september) << c.year;
    }
}

TEST(HolidayLaw, NoListOutsideTheRange) {
    EXPECT_TRUE(HolidaysOfYear(1947).empty());
    EXPECT_TRUE(HolidaysOfYear(2100).empty());
    EXPECT_FALSE(HolidaysOfYear(2099).empty());
}

// The lists of the years and the name of each date tell the same, and each list is in strict
// date order inside its year, over the whole range.
TEST(HolidayLaw, ListsAndNamesAgreeOverTheRange) {
    // Filled from the yearly lists first, then used as the expected answer for each single date
    // below.
    std::map<std::chrono::sys_days, std::string> all;
    for (int year = kFirstLawYear; year <= kLastLawYear; ++year) {
        // Starts empty for each year, so the first holiday has nothing to be compared with.
        std::optional<std::chrono::sys_days> previous;
        for (const auto& h : HolidaysOfYear(year)) {
            ASSERT_EQ(h.year, year);
            const auto date = Date(h.year, h.month, h.day);
            // The strict comparison refuses a date listed twice as well as one out of order. A
            // repeated date would otherwise vanish unseen, because the map keeps one name for each
            // date.
            ASSERT_TRUE(!previous || *previous < date) << year << "-" << h.month << "-" << h.day;
            previous = date;
            all[date] = h.name;
        }
    }
    // Begins on the day the act comes into force. A date missing from the map must have no name,
    // so a holiday known to only one of the two functions fails here.
    ForEachDate(Date(1948, 7, 20), Date(2099, 12, 31), [&](int y, int m, int d) {
        const auto it = all.find(Date(y, m, d));
        const auto want = it == all.end() ? std::nullopt : std::optional<std::string>(it->second);
        // A failed ASSERT leaves only the lambda, so the walk goes on and later dates are still
        // reported.
        ASSERT_EQ(HolidayName(y, m, d), want) << y << "-" << m << "-" << d;
    });
}

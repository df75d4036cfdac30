/*
 * Fills a small holiday list by hand and checks which name, if any, a date gets from it, either
 * from a record or as a day derived from its neighbours. Tests add records first and then query,
 * because each answer depends on what the list holds at that moment. The list belongs to the
 * fixture, which is built anew for each test, so no record reaches the next one. Names are stored
 * in CP932 and compared in UTF-8.
 */
#include "options/OptionLists.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

#include <optional>

using namespace koyo;

namespace {

constexpr bool kNational = true;
constexpr bool kOwn = false;

struct DateCase {
    int y, m, d;
    std::optional<std::string> name;
};

class HolidayMatch : public ::testing::Test {
protected:
    // The bounds first and last are years and both inclusive; 0 leaves that side open, so 1948, 0
    // means from 1948 on. Records keep the order of the calls, which matters when two of them
    // match the same date.
    void Add(int month, int day, int first, int last, bool national, const char* name) {
        lists.m_holidays.push_back(std::make_unique<CHolidayRec>(month, day, first, last,
                                                                 national, Utf8ToCp932(name)));
    }

    // The UTF-8 name of the date, or nothing.
    std::optional<std::string> Name(int y, int m, int d) const {
        std::string name;
        // The casts narrow without a check, so test dates must fit 16 bits for the year and 8 bits
        // for month and day.
        if (!lists.GetHolidayName(static_cast<std::uint16_t>(y), static_cast<std::uint8_t>(m),
                                  static_cast<std::uint8_t>(d), name))
            return std::nullopt;
        return Cp932ToUtf8(name);
    }

    void ExpectNames(std::initializer_list<DateCase> cases) const {
        for (const auto& c : cases)
            EXPECT_EQ(Name(c.y, c.m, c.d), c.name) << c.y << "-" << c.m << "-" << c.d;
    }

    OptionLists lists;
};

} // namespace

// The 2000-03-20 row matches although the record says 2050 to 2060. In 2151 neither record gives a
// name on the days tried.
TEST_F(HolidayMatch, EquinoxRecordsFollowTheTableInEveryYear) {
    Add(3, 0, 2050, 2060, kNational, "春分の日"); // the years of an equinox record are not used
    Add(9, 0, 0, 0, kNational, "秋分の日");
    ExpectNames({{2000, 3, 20, "春分の日"},
                 {2000, 3, 21, std::nullopt},
                 {2012, 9, 22, "秋分の日"},
                 {2012, 9, 23, std::nullopt},
                 {2151, 3, 20, std::nullopt},
                 {2151, 3, 21, std::nullopt},
                 {2151, 9, 23, std::nullopt}});
}

TEST_F(HolidayMatch, DayZeroMatchesOnlyAsNationalEquinoxRecord) {
    Add(3, 0, 0, 0, kOwn, "own equinox");
    Add(5, 0, 0, 0, kNational, "day zero in May");
    // Trying the whole month shows that day 0 does not act as a wildcard for any day.
    for (int day = 1; day <= 31; ++day) {
        EXPECT_EQ(Name(2000, 3, day), std::nullopt) << day;
        EXPECT_EQ(Name(2000, 5, day), std::nullopt) << day;
    }
}

TEST_F(HolidayMatch, YearBounds) {
    Add(5, 3, 1948, 0, kNational, "憲法記念日");
    Add(4, 29, 1949, 1988, kNational, "天皇誕生日");
    Add(1, 2, 0, 1950, kOwn, "before 1951");
    // Each bound is tested on both sides: 1988 still has the April 29 record and 1989 does not;
    // 1949 is its first year, so 1948 has none.
    ExpectNames({{1948, 5, 3, "憲法記念日"},
                 {2100, 5, 3, "憲法記念日"},
                 {1947, 5, 3, std::nullopt},
                 {1988, 4, 29, "天皇誕生日"},
                 {1989, 4, 29, std::nullopt},
                 {1948, 4, 29, std::nullopt},
                 {1900, 1, 2, "before 1951"},
                 {1951, 1, 2, std::nullopt}});
}

TEST_F(HolidayMatch, FirstRecordInListOrderWins) {
    Add(11, 1, 0, 0, kOwn, "first");
    Add(11, 1, 0, 0, kNational, "second");
    EXPECT_EQ(Name(2000, 11, 1), "first");
    ASSERT_NE(lists.FindHoliday(2000, 11, 1), nullptr);
    // Comparing pointers proves that the result is the list's own first record and not an equal
    // one.
    EXPECT_EQ(lists.FindHoliday(2000, 11, 1), lists.m_holidays[0].get());
}

// May 4 between national holidays on May 3 and May 5, by the weekday of May 4.
TEST_F(HolidayMatch, GoldenWeekDerivedDays) {
    Add(5, 3, 1948, 0, kNational, "憲法記念日");
    Add(5, 5, 1948, 0, kNational, "こどもの日");
    ExpectNames({{2027, 5, 4, "国民の休日"},   // Tuesday
                 {2024, 5, 4, "国民の休日"},   // Saturday
                 {2026, 5, 4, "振替休日"},     // Monday: May 3 is a Sunday
                 {2025, 5, 4, std::nullopt},   // Sunday
                 {2025, 5, 6, std::nullopt}}); // the Monday is a holiday: nothing moves further
}

// June 8 2020 follows an own holiday on Sunday and precedes a national one on Tuesday. It stays
// ordinary, so an own record serves neither as the Sunday of a substitute nor as one side of a
// citizens' holiday.
TEST_F(HolidayMatch, SubstituteOnlyAfterNationalSunday) {
    Add(2, 11, 1967, 0, kNational, "建国記念の日");
    Add(6, 7, 0, 0, kOwn, "own Sunday");
    Add(6, 9, 0, 0, kNational, "national Tuesday");
    ExpectNames({{2018, 2, 12, "振替休日"}, // Feb 11 2018 was a Sunday
                 {2018, 2, 13, std::nullopt},
                 {2020, 6, 8, std::nullopt}, // after an own holiday on a Sunday
                 {2020, 6, 9, "national Tuesday"}});
}

TEST_F(HolidayMatch, OwnRecordsNeverMakeDerivedDaysButShowTheirNames) {
    Add(5, 3, 0, 0, kNational, "a");
    Add(5, 4, 0, 0, kOwn, "own between");
    Add(5, 5, 0, 0, kOwn, "own after");
    ExpectNames(
        {{2027, 5, 4, "own between"}, {2027, 5, 5, "own after"}, {2027, 5, 6, std::nullopt}});
}

// September 14 2025 is a Sunday, so the 15th would be its substitute, but a record of its own
// comes first and the substitute is not passed on to the 16th.
TEST_F(HolidayMatch, AMondayHolidayKeepsItsOwnName) {
    Add(9, 14, 0, 0, kNational, "Sunday holiday");
    Add(9, 15, 0, 0, kNational, "Monday holiday");
    ExpectNames({{2025, 9, 15, "Monday holiday"}, {2025, 9, 16, std::nullopt}});
}

// The substitute holiday exists from 1973-04-12, the citizens' holiday from
// 1985-12-27; before, the same days were ordinary days.
TEST_F(HolidayMatch, SubstituteHolidayStartsOn19730412) {
    // In 1973 these three dates are all Sundays, so one list gives Mondays before and after the
    // start: April 9 is too early, April 16 is the first to qualify.
    Add(4, 8, 0, 0, kNational, "Apr 8");
    Add(4, 15, 0, 0, kNational, "Apr 15");
    Add(4, 29, 0, 0, kNational, "Apr 29");
    ExpectNames({{1973, 4, 9, std::nullopt}, // the Monday after Sunday 1973-04-08
                 {1973, 4, 16, "振替休日"},
                 {1973, 4, 30, "振替休日"},
                 {1962, 4, 30, std::nullopt}});
}

TEST_F(HolidayMatch, CitizensHolidayStartsOn19851227) {
    Add(12, 26, 0, 0, kNational, "Dec 26");
    Add(12, 28, 0, 0, kNational, "Dec 28");
    ExpectNames({{1985, 12, 27, "国民の休日"}, // Friday
                 {1984, 12, 27, std::nullopt}});
}

TEST_F(HolidayMatch, CitizensHolidayNotTheDayBeforeItsStart) {
    Add(12, 25, 0, 0, kNational, "Dec 25");
    Add(12, 27, 0, 0, kNational, "Dec 27");
    // The second row is the control: the same records do enclose December 26 a year later, so only
    // the start date keeps 1985 empty.
    ExpectNames({{1985, 12, 26, std::nullopt}, // Thursday
                 {1986, 12, 26, "国民の休日"}});
}

TEST_F(HolidayMatch, GoldenWeekBeforeAndAfterTheMendedStarts) {
    Add(5, 3, 1948, 0, kNational, "憲法記念日");
    Add(5, 5, 1948, 0, kNational, "こどもの日");
    // In 1987 May 3 is a Sunday, so May 4 qualifies both as a substitute and as a day between
    // holidays; the substitute name wins.
    ExpectNames({{1972, 5, 4, std::nullopt},   // Thursday
                 {1979, 5, 4, std::nullopt},   // Friday
                 {1987, 5, 4, "振替休日"},     // Monday
                 {1988, 5, 4, "国民の休日"}}); // Wednesday
}

TEST_F(HolidayMatch, DayThatDoesNotExistHasOnlyItsOwnRecord) {
    Add(2, 28, 0, 0, kNational, "Feb 28");
    Add(3, 1, 0, 0, kNational, "Mar 1");
    // February 29 2001 seems to lie between two national holidays, but derived days need a real
    // date. A record is matched by month and day alone, so the lookup itself does not reject the
    // impossible date.
    EXPECT_EQ(Name(2001, 2, 29), std::nullopt);
    Add(2, 29, 0, 0, kOwn, "Feb 29");
    EXPECT_EQ(Name(2001, 2, 29), "Feb 29");
}

TEST_F(HolidayMatch, NoHolidayLeavesTheNameAlone) {
    Add(1, 1, 0, 0, kNational, "元日");
    // The preset value shows that a failed lookup does not clear or overwrite the caller's string.
    std::string name = "unchanged";
    EXPECT_FALSE(lists.GetHolidayName(2026, 1, 6, name));
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(lists.FindHoliday(2026, 1, 6), nullptr);
}

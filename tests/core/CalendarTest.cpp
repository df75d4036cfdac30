/*
 * Checks the calendar functions on hand-picked edge dates and then on whole ranges. Dates count as
 * valid from 1900-01-01 to 3000-12-31; weekdays run from 1 for Sunday to 7 for Saturday, and 0
 * answers an invalid date. Day slots number a 366-day year from 0, so a month and day keep their
 * slot in leap and common years alike. The sweeps stop at the first mismatch with ASSERT, while
 * the tables use EXPECT and report the failing cases together.
 */
#include "calendar/Calendar.h"
#include "calendar/DateTime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace koyo;

TEST(Calendar, LeapYears) {
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(1996));
    EXPECT_FALSE(IsLeapYear(2100));
}

TEST(Calendar, ValidDates) {
    struct Case {
        int y, m, d;
        bool valid;
    } cases[] = {
        {1899, 12, 31, false}, {1900, 1, 1, true},   {1900, 2, 29, false}, {2000, 2, 29, true},
        {1999, 2, 29, false},  {3000, 12, 31, true}, {3001, 1, 1, false},  {2000, 0, 1, false},
        {2000, 13, 1, false},  {2000, 1, 0, false},  {2000, 4, 31, false}, {2000, 1, 31, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidDate(c.y, c.m, c.d), c.valid) << c.y << "-" << c.m << "-" << c.d;
}

TEST(Calendar, WeekdayTelling) {
    struct Case {
        int y, m, d, weekday;
    } cases[] = {
        {1900, 1, 1, 2}, {1969, 12, 31, 4}, {1970, 1, 1, 5},  {2000, 1, 1, 7},   {2000, 2, 29, 3},
        {1999, 2, 29, 0}, {1900, 2, 29, 0}, {1899, 12, 31, 0}, {3000, 12, 31, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetWeekday(c.y, c.m, c.d), c.weekday) << c.y << "-" << c.m << "-" << c.d;
}

// Every date of 1900..3000 against an independent day count, and the validity
// rule against the date-time type.
TEST(Calendar, WeekdayAndValidityMatchIndependentCount) {
    for (int y = 1900; y <= 3000; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= 31; ++d) {
                // Each month is tried with 31 days, so dates such as February 30 reach both
                // validity checks, which must refuse them alike.
                DateTime value(y, m, d);
                ASSERT_EQ(IsValidDate(y, m, d), value.IsValid()) << y << "-" << m << "-" << d;
                if (!value.IsValid())
                    continue;
                std::int64_t days = DaysFromCivil(y, m, d);
                // With 1970-01-01 as day 0, a Thursday, the 4 shifts the count to a week that
                // starts on Sunday: (0 + 7 + 4) % 7 + 1 = 5. The 7 is there because % keeps the
                // sign of a negative count: 1969-12-31 is day -1 and gives (-1 + 7 + 4) % 7 + 1 =
                // 4.
                int expected = static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;
                ASSERT_EQ(GetWeekday(y, m, d), expected) << y << "-" << m << "-" << d;
                ASSERT_EQ(value.GetDayOfWeek(), expected);
            }
        }
    }
}

TEST(Calendar, SlotsRoundTripForAll366Days) {
    EXPECT_EQ(GetDaySlot(1, 1), 0);
    // Slots start at 0, so February 29 is 31 + 29 - 1 = 59, and March 1 is 60 even in a year
    // without a February 29.
    EXPECT_EQ(GetDaySlot(2, 29), 59);
    EXPECT_EQ(GetDaySlot(3, 1), 60);
    EXPECT_EQ(GetDaySlot(12, 31), 365);
    DaySlot expected = 0;
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= MonthLengths[m - 1]; ++d, ++expected) {
            ASSERT_EQ(GetDaySlot(m, d), expected);
            std::uint8_t month = 0, day = 0;
            GetMonthDay(expected, month, day);
            ASSERT_EQ(month, m);
            ASSERT_EQ(day, d);
        }
    }
    // The loop takes its days from MonthLengths, so this total also requires that table to give
    // February 29 days; with 28 it would end at 365.
    EXPECT_EQ(expected, 366);
}

TEST(Calendar, Ages) {
    // A month counts once its day is reached: from March 15, 1990 to March 10, 2000 is 9 years and
    // 11 months. Someone born on February 29 is still 8 on February 28, 2001 and turns 9 on March
    // 1.
    struct Case {
        int by, bm, bd, ry, rm, rd, years, months;
    } cases[] = {
        {1990, 3, 15, 2000, 3, 10, 9, 11}, {1990, 3, 10, 2000, 3, 15, 10, 0},
        {1990, 12, 15, 2000, 3, 10, 9, 2}, {1990, 3, 15, 1990, 4, 10, 0, 0},
        {1992, 2, 29, 2001, 2, 28, 8, 11}, {1992, 2, 29, 2001, 3, 1, 9, 0},
    };
    for (const auto& c : cases) {
        // Starting from -1 shows that GetAge writes both results, also when they are 0.
        int years = -1, months = -1;
        GetAge(DateTime(c.by, c.bm, c.bd), DateTime(c.ry, c.rm, c.rd), years, months);
        EXPECT_EQ(years, c.years) << c.by << "-" << c.bm << "-" << c.bd << " at " << c.ry;
        EXPECT_EQ(months, c.months) << c.by << "-" << c.bm << "-" << c.bd << " at " << c.ry;
    }
}

TEST(Calendar, WeekdayNamesAndPlaceholders) {
    EXPECT_EQ(GetWeekdayName(1), "SUN");
    // The kanji names are CP932 bytes, two to a character.
    EXPECT_EQ(GetWeekdayKanji(1), "\x93\xFA");
    EXPECT_EQ(GetWeekdayKanjiParen(1), "(\x93\xFA)");
    EXPECT_EQ(GetWeekdayKanjiParen(7), "(\x93\x79)");
    // 0 is what GetWeekday returns for an invalid date, 8 is the first number past Saturday and
    // 255 the largest the type holds. The placeholders are as long as the real names: 3, 2 and 4
    // bytes.
    for (std::uint8_t weekday : {0, 8, 255}) {
        EXPECT_EQ(GetWeekdayName(weekday), "---");
        EXPECT_EQ(GetWeekdayKanji(weekday), "--");
        EXPECT_EQ(GetWeekdayKanjiParen(weekday), "----");
    }
    for (std::uint8_t weekday = 1; weekday <= 7; ++weekday) {
        EXPECT_EQ(GetWeekdayName(weekday).size(), 3u);
        EXPECT_EQ(GetWeekdayKanji(weekday).size(), 2u);
        EXPECT_EQ(GetWeekdayKanjiParen(weekday).size(), 4u);
    }
}

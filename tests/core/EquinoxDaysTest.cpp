/*
 * Checks the packed equinox table from two sides: a few chosen years against literal days, then
 * the whole range against a separate integer calculation. March and September each unpack one byte
 * of EquinoxEntry, so both tests read the table in the same way. Years outside the table must give
 * 0.
 */
#include "calendar/EquinoxDays.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

int March(std::uint16_t year) {
    return EquinoxEntry(year) >> 8;
}
int September(std::uint16_t year) {
    return EquinoxEntry(year) & 0xFF;
}

// The equinox rule in exact integer arithmetic (millionths of a day), as a
// check on the table built in double precision.
int ExactDay(int year, bool march) {
    long base;
    long q;
    if (year < 1980) {
        base = march ? 20835700 : 23258800;
        // Integer division truncates toward zero, so subtracting 1983 makes a negative offset from
        // 1980 round down: 1979 gives -4 / 4 = -1, and March comes to 20835700 - 242194 + 1000000
        // = 21593506, day 21.
        q = (year - 1983) / 4;
    } else if (year < 2100) {
        base = march ? 20843100 : 23248800;
        q = (year - 1980) / 4;
    } else {
        base = march ? 20851000 : 24248800;
        q = (year - 1980) / 4;
    }
    return static_cast<int>((base + 242194L * (year - 1980) - 1000000L * q) / 1000000L);
}

} // namespace

TEST(EquinoxDays, TellingRows) {
    struct Case {
        int year, march, september;
    } cases[] = {
        {1900, 21, 23}, {1903, 22, 24}, {1960, 20, 23}, {1979, 21, 24}, {1980, 20, 23},
        {1997, 20, 23}, {2000, 20, 23}, {2012, 20, 22}, {2092, 19, 22}, {2099, 20, 23},
        {2100, 19, 23}, {2103, 20, 24}, {2150, 20, 23},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(March(c.year), c.march) << c.year;
        EXPECT_EQ(September(c.year), c.september) << c.year;
    }
}

TEST(EquinoxDays, EveryYearEqualsTheExactRule) {
    for (int year = kEquinoxFirstYear; year <= kEquinoxLastYear; ++year) {
        ASSERT_EQ(March(year), ExactDay(year, true)) << year;
        ASSERT_EQ(September(year), ExactDay(year, false)) << year;
    }
}

TEST(EquinoxDays, NoEquinoxOutsideTheTable) {
    for (int year : {1899, 2151, 2500, 3000})
        EXPECT_EQ(EquinoxEntry(year), 0) << year;
    // One entry a year with both ends included: 2150 - 1900 + 1 = 251.
    EXPECT_EQ(EquinoxDays.size(), 251u);
}

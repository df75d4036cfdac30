/*
 * Checks the date value type for calendar validity, day arithmetic, OLE day numbers, text
 * formatting and reading the current time. The formatting tests depend on process-wide state, the
 * C locale and TZ, so each sets what it needs before comparing text.
 */
#include "calendar/DateTime.h"
#include "calendar/Clock.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

using namespace koyo;

TEST(DateTime, NonexistentDatesAreInvalid) {
    EXPECT_TRUE(DateTime(2000, 2, 29).IsValid());
    EXPECT_FALSE(DateTime(1999, 2, 29).IsValid());
    EXPECT_FALSE(DateTime(2000, 4, 31).IsValid());
    EXPECT_FALSE(DateTime(2000, 13, 1).IsValid());
    EXPECT_FALSE(DateTime().IsValid());
    EXPECT_EQ(DateTime(1999, 2, 29).GetStatus(), DateTime::Status::Invalid);
}

TEST(DateTime, OneDayStepsCrossMonthAndYearEnds) {
    const DateTimeSpan day(1, 0, 0, 0);
    // The century rows matter most: 2000 is divisible by 400 and has a 29 February, 1900 is not
    // and goes straight to 1 March.
    struct Case {
        int y, m, d, ny, nm, nd;
    } cases[] = {{1999, 12, 31, 2000, 1, 1}, {2000, 2, 28, 2000, 2, 29},
                 {1900, 2, 28, 1900, 3, 1},  {2001, 4, 30, 2001, 5, 1}};
    for (const auto& c : cases) {
        DateTime next = DateTime(c.y, c.m, c.d) + day;
        EXPECT_EQ(next, DateTime(c.ny, c.nm, c.nd));
        EXPECT_EQ(next - day, DateTime(c.y, c.m, c.d));
    }
}

TEST(DateTime, DifferenceTruncatesTowardZero) {
    DateTime a(2000, 1, 1, 0, 0, 0);
    DateTime b(2000, 1, 3, 12, 0, 0);
    // The gap is 2.5 days. Backwards it is -2.5, which must give -2, where rounding down would
    // give -3.
    EXPECT_EQ((b - a).GetDays(), 2);
    EXPECT_EQ((a - b).GetDays(), -2);
    EXPECT_TRUE(b > a);
    EXPECT_FALSE(a > b);
}

TEST(DateTime, OleDatesRoundTrip) {
    EXPECT_DOUBLE_EQ(DateTime(1899, 12, 30).ToOleDate(), 0.0);
    EXPECT_DOUBLE_EQ(DateTime(1900, 1, 1).ToOleDate(), 2.0);
    EXPECT_DOUBLE_EQ(DateTime(2000, 1, 1, 12, 0, 0).ToOleDate(), 36526.5);
    // The whole part counts days from 30 December 1899 and the fraction is the time of day, added
    // away from zero for negative dates: day -1 at 06:00 is -1.25, not -0.75.
    EXPECT_DOUBLE_EQ(DateTime(1899, 12, 29, 6, 0, 0).ToOleDate(), -1.25);
    EXPECT_EQ(DateTime::FromOleDate(-1.25), DateTime(1899, 12, 29, 6, 0, 0));
    // Zero is refused on the way in, although 30 December 1899 converts to it, so that midnight
    // does not round trip.
    EXPECT_FALSE(DateTime::FromOleDate(0.0).IsValid());
    EXPECT_FALSE(DateTime::FromOleDate(1e300).IsValid());
    DateTime value(2026, 12, 20, 23, 59, 59);
    // One second is about 0.0000116 of a day, so the way back has to absorb floating-point error
    // to keep second 59.
    EXPECT_EQ(DateTime::FromOleDate(value.ToOleDate()), value);
}

TEST(DateTime, FormatUsesStrftimeConventions) {
    std::setlocale(LC_ALL, "C");
    DateTime value(2026, 12, 20, 9, 5, 7);
    EXPECT_EQ(value.Format("%Y/%m/%d %H:%M:%S"), "2026/12/20 09:05:07");
    EXPECT_EQ(value.Format("%x"), "12/20/26");
    // 2026 is a common year: 334 days before December plus 20 gives 354.
    EXPECT_EQ(value.Format("%a %j"), "Sun 354");
    EXPECT_EQ(value.Format(""), "");
}

// The zone conversions come from the local zone at the value's own date.
TEST(DateTime, FormatGivesTheLocalZone) {
    std::setlocale(LC_ALL, "C");
    const char* saved = std::getenv("TZ");
    // Copied because a later setenv may invalidate the pointer from getenv.
    const std::string before = saved ? saved : "";
    // POSIX offsets count westward, so CET-1 lies one hour ahead of UTC. Summer time runs from the
    // last Sunday of March to the last Sunday of October.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    EXPECT_EQ(DateTime(2026, 12, 20, 9, 0, 0).Format("%z %Z"), "+0100 CET");
    EXPECT_EQ(DateTime(2026, 7, 1, 9, 0, 0).Format("%z %Z"), "+0200 CEST");
    setenv("TZ", "JST-9", 1);
    tzset();
    // A date before 1970 has a negative time_t, and the zone name must still be found.
    EXPECT_EQ(DateTime(1950, 1, 1, 0, 0, 0).Format("(%Z)"), "(JST)");
    if (saved)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(DateTime, CurrentTimeComesFromTheClock) {
    test::ScopedClock clock(DateTime(2026, 12, 20, 8, 0, 0));
    EXPECT_EQ(DateTime::GetCurrentTime(), DateTime(2026, 12, 20, 8, 0, 0));
}

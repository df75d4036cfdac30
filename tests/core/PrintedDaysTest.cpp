// The days a printed page holds: the multi-year page of a date and the
// written days of a range, with holidays and marks.

#include "features/PrintedDays.h"
#include "options/CHolidayRec.h"
#include "options/OptionLists.h"
#include "store/DiaryFile.h"
#include "support/TestSupport.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

class PrintedDaysTest : public ::testing::Test {
protected:
    // The entries leave gaps on purpose: 3 and 4 January 2026 and 23 November of 2025 and 2024
    // stay unwritten, so the tests can tell pages that list every year from ranges that list
    // written days.
    void SetUp() override {
        ASSERT_TRUE(store.Create());
        lists.m_holidays.push_back(
            std::make_unique<CHolidayRec>(11, 23, 1948, 2999, true, Utf8ToCp932("勤労感謝の日")));
        Write(2025, 12, 31, "大晦日");
        Write(2026, 1, 1, "元日");
        Write(2026, 1, 2, "");       // marks only
        Write(2026, 1, 5, "五日");
        Write(2024, 2, 29, "閏日");
        Write(2026, 11, 23, "祝日");
    }

    // A failed assertion returns only from this helper, but gtest still skips the test body after
    // a fatal failure during SetUp.
    void Write(int y, int m, int d, const std::string& utf8) {
        auto entry = store.GetEntry(y, m, d);
        ASSERT_TRUE(entry);
        entry->weather = 3;
        entry->feeling = 7;
        // Marks are stored even when there is no text, which makes 2 January 2026 a written day
        // with empty text.
        ASSERT_TRUE(store.WriteMarks(*entry));
        if (!utf8.empty()) {
            ASSERT_TRUE(store.WriteEntryText(*entry, Utf8ToCp932(utf8)));
        }
    }

    // Month and day are not padded, so expectations read 2026-1-1.
    static std::vector<std::string> Dates(const std::vector<PrintedDay>& days) {
        std::vector<std::string> dates;
        for (const PrintedDay& d : days)
            dates.push_back(std::to_string(d.date.year) + "-" + std::to_string(d.date.month) + "-" +
                            std::to_string(d.date.day));
        return dates;
    }

    test::RecordingSink sink;
    CDiaryFile store{KIND_DIARY};
    OptionLists lists;
};

TEST_F(PrintedDaysTest, MultiYearPageHasEveryYearNewestFirstWithItsHoliday) {
    const auto page = MultiYearPageDays(store, lists, {2026, 11, 23}, 3);
    EXPECT_EQ(Dates(page), (std::vector<std::string>{"2026-11-23", "2025-11-23", "2024-11-23"}));
    EXPECT_EQ(Cp932ToUtf8(page[0].text), "祝日");
    EXPECT_EQ(Cp932ToUtf8(page[0].holiday), "勤労感謝の日");
    // Weekdays count from Sunday as 1, which leaves 0 free to mean that the date does not exist.
    EXPECT_EQ(page[0].weekday, 2); // a Monday
    EXPECT_EQ(page[0].weather, 3);
    // An unwritten year still has its place on the page, with empty text and zero marks.
    EXPECT_TRUE(page[1].text.empty());
    EXPECT_EQ(page[1].weather, 0);
}

TEST_F(PrintedDaysTest, TwentyNinthOfFebruaryOfCommonYearsIsNoDate) {
    const auto page = MultiYearPageDays(store, lists, {2026, 2, 29}, 3);
    // Checked before indexing. 2026 and 2025 have no 29 February but keep their places with
    // weekday 0, so 2024 stays at index 2.
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0].weekday, 0);
    EXPECT_EQ(page[1].weekday, 0);
    EXPECT_EQ(Cp932ToUtf8(page[2].text), "閏日");
    EXPECT_NE(page[2].weekday, 0);
    // Going back from 1901 reaches 1900 and stops, giving two days although three were asked for.
    EXPECT_EQ(MultiYearPageDays(store, lists, {1901, 1, 1}, 3).size(), 2u); // nothing before 1900
}

TEST_F(PrintedDaysTest, WrittenDaysOfARangeIncludeBothEndsAndMarksOnlyDays) {
    EXPECT_EQ(Dates(WrittenDaysBetween(store, lists, {2025, 12, 31}, {2026, 1, 5})),
              (std::vector<std::string>{"2025-12-31", "2026-1-1", "2026-1-2", "2026-1-5"}));
    EXPECT_EQ(Dates(WrittenDaysBetween(store, lists, {2026, 1, 1}, {2026, 1, 4})),
              (std::vector<std::string>{"2026-1-1", "2026-1-2"}));
    EXPECT_EQ(Dates(WrittenDaysBetween(store, lists, {2024, 1, 1}, {2024, 12, 31})),
              (std::vector<std::string>{"2024-2-29"}));
    // The range lies strictly between two written days, 5 January and 23 November, so an end taken
    // one day too far would show.
    EXPECT_TRUE(WrittenDaysBetween(store, lists, {2026, 1, 6}, {2026, 11, 22}).empty());
    // A range whose end comes before its start is empty; the ends are not swapped.
    EXPECT_TRUE(WrittenDaysBetween(store, lists, {2026, 1, 5}, {2026, 1, 1}).empty());
}

} // namespace

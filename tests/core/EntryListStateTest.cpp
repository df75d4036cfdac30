// The entry list window's rules: what is chosen on opening, switching the
// list kinds, years and months, and the day's preview with its hit.

#include "features/EntryListState.h"
#include "store/DiaryFile.h"
#include "support/TestSupport.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

class EntryListStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.Create());
        Write(1995, 5, 3, "五月の雨。紫陽花はまだ。");
        Write(1996, 2, 29, "閏日。\r\n紫陽花の苗を買う。");
        Write(1996, 5, 10, "五月十日");
        Write(1996, 6, 10, "紫陽花、紫陽花、紫陽花");
        Write(1997, 1, 1, "元日");
    }
    void Write(std::uint16_t y, std::uint8_t m, std::uint8_t d, const char* utf8) {
        auto entry = store.GetEntry(y, m, d);
        ASSERT_TRUE(store.WriteEntryText(*entry, Utf8ToCp932(utf8)));
    }
    static std::string Date(const EntryListState& state) { return Cp932ToUtf8(state.DateText()); }
    static std::string Hit(const EntryListState& state) {
        const auto hit = state.PreviewHit();
        return hit ? Cp932ToUtf8(state.PreviewText().substr(hit->first, hit->second - hit->first))
                   : std::string("-");
    }
    static SearchQuery Query(const char* utf8) {
        SearchQuery query;
        query.key = Utf8ToCp932(utf8);
        return query;
    }

    test::RecordingSink sink;
    CDiaryFile store{KIND_DIARY};
};

TEST_F(EntryListStateTest, OpensOnTheDocumentsDayOrTheLastWrittenYear) {
    struct Case {
        ListKind kind;
        int year, slot;
        std::string date;
        std::size_t lines;
    } cases[] = {
        // A written day of a written year.
        {ListKind::WrittenDays, 1996, GetDaySlot(5, 10), "1996年05月10日 (金)", 3},
        // Under 全書きだし an unwritten day is listed and chosen.
        {ListKind::AllDays, 1996, GetDaySlot(5, 11), "1996年05月11日 (土)", 366},
        // Under 記入日のみ the first listed day of the month instead.
        {ListKind::WrittenDays, 1996, GetDaySlot(5, 11), "1996年05月10日 (金)", 3},
        // A year without entries: the last written year and its first day.
        {ListKind::WrittenDays, 2026, GetDaySlot(4, 1), "1997年01月01日 (水)", 1},
    };
    for (const Case& c : cases) {
        EntryListState state(store, c.kind, c.year, c.slot);
        state.Open();
        EXPECT_EQ(Date(state), c.date) << c.year;
        EXPECT_EQ(state.DayLines().size(), c.lines) << c.year;
        EXPECT_EQ(state.YearLines(), (std::vector<std::uint16_t>{1995, 1996, 1997}));
        EXPECT_TRUE(state.ShowDayEnabled());
        EXPECT_FALSE(state.SearchResultsEnabled());
    }
}

TEST_F(EntryListStateTest, AnEmptyDiaryChoosesNothing) {
    CDiaryFile empty(KIND_DIARY);
    ASSERT_TRUE(empty.Create());
    EntryListState state(empty, ListKind::AllDays, 2026, 0);
    state.Open();
    EXPECT_TRUE(state.YearLines().empty());
    EXPECT_TRUE(state.DayLines().empty());
    EXPECT_FALSE(state.ShowDayEnabled());
    EXPECT_FALSE(state.ChosenDate());
}

TEST_F(EntryListStateTest, SearchSelectsTheFirstHitAndKindsKeepTheirPositions) {
    EntryListState state(store, ListKind::WrittenDays, 1996, GetDaySlot(5, 10));
    state.Open();
    state.ApplySearch(Query("紫陽花"));
    EXPECT_EQ(state.Kind(), ListKind::SearchResults);
    EXPECT_EQ(state.CountText(), "3");
    EXPECT_EQ(Cp932ToUtf8(state.KeyText()), "紫陽花");
    EXPECT_EQ(state.YearLines(), (std::vector<std::uint16_t>{1995, 1996}));
    EXPECT_EQ(Date(state), "1995年05月03日 (水)"); // the first year and its first hit
    EXPECT_EQ(Hit(state), "紫陽花");
    EXPECT_EQ(state.PreviewHit()->first, 10u);

    state.SelectYear(1996);
    ASSERT_EQ(state.DayLines().size(), 2u);
    state.SelectDayLine(1);
    EXPECT_EQ(Date(state), "1996年06月10日 (月)");
    EXPECT_EQ(state.PreviewHit()->first, 0u); // three hits: the first is selected

    state.SetKind(ListKind::AllDays); // back to the day the window opened on
    EXPECT_EQ(Date(state), "1996年05月10日 (金)");
    EXPECT_EQ(Hit(state), "-");
    state.SetKind(ListKind::SearchResults); // and back to the last hit shown
    EXPECT_EQ(Date(state), "1996年06月10日 (月)");
    EXPECT_EQ(state.ChosenDate()->day, 10);
}

TEST_F(EntryListStateTest, SwitchingYearsKeepsTheMonthAndDay) {
    EntryListState state(store, ListKind::AllDays, 1996, GetDaySlot(2, 29));
    state.Open();
    state.SelectYear(1995); // no 29 February: the first day of February
    EXPECT_EQ(Date(state), "1995年02月01日 (水)");
    EXPECT_EQ(state.DayLines().size(), 365u);
    state.SetKind(ListKind::WrittenDays); // nothing in February: the first day listed
    EXPECT_EQ(Date(state), "1995年05月03日 (水)");
}

TEST_F(EntryListStateTest, MonthButtons) {
    EntryListState state(store, ListKind::WrittenDays, 1996, GetDaySlot(2, 29));
    state.Open();
    EXPECT_EQ(state.ClickMonth(6), 2);
    EXPECT_EQ(Date(state), "1996年06月10日 (月)");
    EXPECT_EQ(state.ClickMonth(7), std::nullopt); // no day listed: nothing else changes
    EXPECT_EQ(state.MonthIndex(), 6);
    EXPECT_EQ(Date(state), "1996年06月10日 (月)");
}

TEST_F(EntryListStateTest, ASearchWithoutHitsStillCounts) {
    EntryListState state(store, ListKind::SearchResults, 1996, 0);
    EXPECT_TRUE(state.CancelledSearchCloses());
    state.Open();
    state.ApplySearch(Query("向日葵"));
    EXPECT_FALSE(state.CancelledSearchCloses());
    EXPECT_TRUE(state.SearchResultsEnabled());
    EXPECT_EQ(state.CountText(), "0");
    EXPECT_TRUE(state.YearLines().empty());
    EXPECT_FALSE(state.ShowDayEnabled());
}

} // namespace

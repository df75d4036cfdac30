// The entry list's and the search's queries on a small diary.

#include "features/EntryQueries.h"
#include "store/DiaryFile.h"
#include "store/DiaryStrings.h"
#include "support/TestSupport.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

std::string Sj(const std::string& utf8) { return Utf8ToCp932(utf8); }

class EntryQueriesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.Create()); }

    void Write(std::uint16_t year, std::uint8_t month, std::uint8_t day, const std::string& text,
               std::uint8_t weather = 0) {
        auto entry = store.GetEntry(year, month, day);
        ASSERT_TRUE(entry);
        entry->weather = weather;
        if (weather != 0) {
            ASSERT_TRUE(store.WriteMarks(*entry));
        }
        ASSERT_TRUE(store.WriteEntryText(*entry, text));
    }

    // The hits as "YYYY-MM-DD@start-end".
    std::vector<std::string> Hits(const SearchQuery& query, int* count = nullptr) {
        return HitsIn(store, query, count);
    }

    std::vector<std::string> HitsIn(CDiaryFile& searched, const SearchQuery& query,
                                    int* count = nullptr) {
        int hitCount = -1;
        const YearDaysList hits = SearchEntries(searched, query, hitCount);
        std::vector<std::string> found;
        for (const auto& [year, days] : hits) {
            for (DaySlot slot = 0; slot <= kLastSlot; ++slot) {
                if (!days->IsPresent(slot))
                    continue;
                std::uint8_t month = 0, day = 0;
                GetMonthDay(slot, month, day);
                char line[40];
                std::snprintf(line, sizeof line, "%04u-%02u-%02u@%u-%u", year, month, day,
                              days->days[slot].hitStart, days->days[slot].hitEnd);
                found.push_back(line);
            }
        }
        if (count)
            *count = hitCount;
        EXPECT_EQ(static_cast<std::size_t>(hitCount), found.size());
        return found;
    }

    test::RecordingSink sink;
    test::TempDir dir;
    CDiaryFile store{KIND_DIARY};
};

using Found = std::vector<std::string>;

TEST_F(EntryQueriesTest, SearchTellsCaseAndWidthApartUnlessFolding) {
    Write(2001, 3, 1, "ABC");
    Write(2001, 3, 2, Sj("ａｂｃ"));
    Write(2001, 3, 3, "xabc");
    Write(2001, 6, 10, Sj("庭の紫陽花が咲いた"));
    Write(2001, 6, 11, Sj("あじさい寺へ"));
    Write(2001, 6, 12, Sj("ｱｼﾞｻｲの鉢"));
    struct Case {
        const char* key;
        bool fold;
        Found expected;
    } cases[] = {
        {"abc", false, {"2001-03-03@1-4"}},
        {"ABC", false, {"2001-03-01@0-3"}},
        {"ａｂｃ", false, {"2001-03-02@0-6"}},
        {"abc", true, {"2001-03-01@0-3", "2001-03-02@0-6", "2001-03-03@1-4"}},
        {"紫陽花", false, {"2001-06-10@4-10"}},
        {"アジサイ", false, {}},
        // The hit is in bytes of the stored text: ｱｼﾞｻｲ is five bytes.
        {"アジサイ", true, {"2001-06-11@0-8", "2001-06-12@0-5"}},
        {"あじさい", true, {"2001-06-11@0-8", "2001-06-12@0-5"}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SearchQuery query;
        query.key = Sj(c.key);
        query.fold = c.fold;
        EXPECT_EQ(Hits(query), c.expected) << c.key << (c.fold ? " folded" : "");
    }
}

TEST_F(EntryQueriesTest, SearchCountsDaysAndKeepsTheFirstHit) {
    Write(1995, 5, 1, Sj("雨、雨、また雨"));
    Write(1996, 5, 1, Sj("日本")); // 93 FA 96 7B: FA 96 lies across two characters
    Write(1996, 5, 2, Sj("雨のち晴れ"));
    int count = 0;
    SearchQuery rain{Sj("雨"), false, 0, 0, false};
    EXPECT_EQ(Hits(rain, &count), (Found{"1995-05-01@0-2", "1996-05-02@0-2"}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Hits({"\xFA\x96", false, 0, 0, false}), Found{});
    // A range of one year searches that year only.
    rain.inRange = true;
    rain.firstYear = rain.lastYear = 1995;
    EXPECT_EQ(Hits(rain), Found{"1995-05-01@0-2"});
    rain.firstYear = rain.lastYear = 2005;
    EXPECT_EQ(Hits(rain), Found{});
}

TEST_F(EntryQueriesTest, SearchReadsContinuationsWhereverTheyLie) {
    // A hit beyond the head block, in a continuation appended long after the
    // head when the day was rewritten, found in the working copy and in the
    // saved file opened read-only.
    Write(2010, 1, 1, std::string(900, 'a'));
    for (std::uint8_t day = 2; day <= 28; ++day)
        Write(2010, 2, day, std::string(700, 'b'));
    Write(2010, 1, 1, std::string(3000, 'a') + "needle");
    const SearchQuery needle{"needle", false, 0, 0, false};
    EXPECT_EQ(Hits(needle), Found{"2010-01-01@3000-3006"});
    const std::string path = dir.File("d.dyr");
    ASSERT_TRUE(store.Save(path, false, false));
    const std::string copy = dir.File("copy.dyr"); // the saved diary is held by the store
    test::WriteAll(copy, test::ReadAll(path));
    CDiaryFile readOnly(KIND_DIARY);
    ASSERT_TRUE(readOnly.Open(copy, true));
    int count = 0;
    const YearDaysList hits = SearchEntries(readOnly, needle, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(hits.Find(2010)->days[0].hitStart, 3000);
    EXPECT_TRUE(sink.ids.empty());
}

TEST_F(EntryQueriesTest, ADayWhoseHeadIsNotItsOwnIsLeftOut) {
    // Day B's slot names day A's head: a shared block, damage that costs both
    // days and is reported once; day C is found.
    Write(2012, 4, 1, "needle A");
    Write(2012, 4, 2, "needle B");
    Write(2012, 4, 3, "needle C");
    const std::uint16_t headA = store.HeadBlockOf(2012, GetDaySlot(4, 1));
    const std::uint64_t slotB =
        BlockOffset(store.Header().YearBlockOf(2012)) + 4 + 2 * GetDaySlot(4, 2);
    const std::string path = dir.File("d.dyr");
    ASSERT_TRUE(store.Save(path, false, false));
    std::string bytes = test::ReadAll(path);
    bytes[slotB] = static_cast<char>(headA & 0xFF);
    bytes[slotB + 1] = static_cast<char>(headA >> 8);
    const std::string damaged = dir.File("damaged.dyr");
    test::WriteAll(damaged, bytes);
    CDiaryFile readOnly(KIND_DIARY);
    ASSERT_TRUE(readOnly.Open(damaged, true));
    sink.Clear();
    int count = 0;
    const YearDaysList hits = SearchEntries(readOnly, {"needle", false, 0, 0, false}, count);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(hits.Find(2012)->IsPresent(GetDaySlot(4, 3)));
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::BrokenFile});
}

// A read-only diary's first search reads the file once, for the blocks'
// owners and the texts together, so a chain read late can make a block
// shared that a day read before relied on. The days found, and the
// messages, are those of a search made after every owner was known.
TEST_F(EntryQueriesTest, AFirstSearchOfAReadOnlyDiaryFindsWhatALaterOneFinds) {
    constexpr std::size_t kMoreCount = 808, kMoreList = 810; // in a head block
    Write(2012, 4, 1, std::string(900, 'a') + "needle"); // the hit in its continuation
    Write(2012, 4, 2, "needle B");
    Write(2012, 4, 3, "needle C");
    const std::string path = dir.File("d.dyr");
    ASSERT_TRUE(store.Save(path, false, false));
    const std::string original = test::ReadAll(path);
    const auto head = [&](std::uint8_t day) {
        return BlockOffset(store.HeadBlockOf(2012, GetDaySlot(4, day)));
    };
    const std::string continuationA = original.substr(head(1) + kMoreList, 2);
    const std::string headB{static_cast<char>(store.HeadBlockOf(2012, GetDaySlot(4, 2)) & 0xFF),
                            static_cast<char>(store.HeadBlockOf(2012, GetDaySlot(4, 2)) >> 8)};
    const std::string headC{static_cast<char>(store.HeadBlockOf(2012, GetDaySlot(4, 3)) & 0xFF),
                            static_cast<char>(store.HeadBlockOf(2012, GetDaySlot(4, 3)) >> 8)};
    struct Case {
        const char* what;
        std::uint8_t day;             // whose chain is changed
        std::string chain;            // its new continuation list
        Found found;
    };
    const Case cases[] = {
        {"a later head names an earlier day's continuation", 3, continuationA,
         {"2012-04-02@0-6", "2012-04-03@0-6"}},
        {"a later head names an earlier day's head", 3, headB,
         {"2012-04-01@900-906", "2012-04-03@0-6"}},
        {"an earlier head names a later day's head", 1, continuationA + headC,
         {"2012-04-01@900-906", "2012-04-02@0-6"}},
    };
    const SearchQuery needle{"needle", false, 0, 0, false};
    for (const Case& c : cases) {
        std::string bytes = original;
        bytes[head(c.day) + kMoreCount] = static_cast<char>(c.chain.size() / 2);
        bytes.replace(head(c.day) + kMoreList, c.chain.size(), c.chain);
        const std::string damaged = dir.File("damaged.dyr");
        test::WriteAll(damaged, bytes);
        std::vector<unsigned> messages[2];
        Found found[2];
        for (int late = 0; late < 2; ++late) {
            CDiaryFile readOnly(KIND_DIARY);
            ASSERT_TRUE(readOnly.Open(damaged, true));
            if (late)
                readOnly.GetEntry(2012, 1, 1); // every owner is known from here on
            sink.Clear();
            found[late] = HitsIn(readOnly, needle);
            messages[late] = sink.ids;
        }
        EXPECT_EQ(found[0], c.found) << c.what;
        EXPECT_EQ(found[1], c.found) << c.what;
        EXPECT_EQ(messages[0], messages[1]) << c.what;
        EXPECT_FALSE(messages[0].empty()) << c.what;
    }
}

TEST_F(EntryQueriesTest, WrittenDaysLeaveOutMarksOnlyDays) {
    Write(2003, 7, 1, "", 3);      // marks only: its year holds no written day
    Write(2004, 7, 1, "", 3);
    Write(2004, 7, 2, "text", 2);  // a text with marks is written
    const YearDaysList written = ListWrittenYears(store);
    ASSERT_EQ(written.Count(), 1u);
    const YearDays* year = written.Find(2004);
    ASSERT_TRUE(year);
    EXPECT_FALSE(year->IsPresent(GetDaySlot(7, 1)));
    EXPECT_TRUE(year->IsPresent(GetDaySlot(7, 2)));
    EXPECT_EQ(year->FirstPresentSlot(), GetDaySlot(7, 2));
    CDiaryFile empty(KIND_DIARY);
    ASSERT_TRUE(empty.Create());
    EXPECT_TRUE(ListWrittenYears(empty).Empty());
}

TEST_F(EntryQueriesTest, DayListLines) {
    Write(1996, 2, 29, Sj("閏日。\r\n二行目"));
    Write(1996, 3, 1, Sj("\r\n改行で始まる"));
    Write(1996, 3, 2, "", 5);
    Write(1997, 1, 1, "x");
    const YearDaysList written = ListWrittenYears(store);
    const YearDays& leap = *written.Find(1996);

    const std::vector<DayLine> all = FillDayList(store, ListKind::AllDays, leap);
    ASSERT_EQ(all.size(), 366u);
    EXPECT_EQ(Cp932ToUtf8(all[0].text), "01/01 (月)  ");
    EXPECT_EQ(all[59].slot, 59);
    EXPECT_EQ(Cp932ToUtf8(all[59].text), "02/29 (木)  閏日。");
    EXPECT_EQ(Cp932ToUtf8(all[60].text), "03/01 (金)  ");
    EXPECT_EQ(Cp932ToUtf8(all[61].text), "03/02 (土)  "); // marks only
    EXPECT_EQ(FillDayList(store, ListKind::AllDays, *written.Find(1997)).size(), 365u);

    const std::vector<DayLine> days = FillDayList(store, ListKind::WrittenDays, leap);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].slot, 59);
    EXPECT_EQ(days[1].slot, GetDaySlot(3, 1));
}

TEST(DayListFirstLineTest, CutsAtBreaksAndByteLimits) {
    const std::string kanji = Utf8ToCp932("字");
    struct Case {
        std::string text;
        std::size_t length;
    } cases[] = {
        {std::string(200, 'a'), 121},
        {std::string(119, 'a') + kanji + "b", 119},  // a character at byte 119 is left out
        {std::string(118, 'a') + kanji + "bc", 121}, // at 118 it is kept
        {"ab\rcd", 2},
        {"ab\ncd", 2},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayListFirstLine(c.text), c.text.substr(0, c.length)) << c.text.size();
}

} // namespace

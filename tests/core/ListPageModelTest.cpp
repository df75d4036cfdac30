// The selection rules of the list pages and the holiday page's lines.

#include "features/HolidayListLines.h"
#include "features/ListPageModel.h"
#include "framework/StringTable.h"
#include "options/COptionData.h"
#include "options/FileSettingsStore.h"
#include "text/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace koyo;

namespace {

// Gives the question as UTF-8, unlike the text of a list line, which is CP932.
std::string Text(const ListPageQuestion& question) {
    return FormatString(question.id, question.arg1, question.arg2);
}

TEST(ListPage, SelectionAfterFillingAndDeleting) {
    // selection is the index from before the change and count the number of records after it. With
    // index 2 of three records deleted, count is 2 and the selection drops to 1; with no record
    // left it becomes -1.
    const struct {
        int selection, count, expected;
        const char* what;
    } cases[] = {
        {-1, 3, 0, "opening a filled list selects record 0"},
        {-1, 0, -1, "an empty list selects nothing"},
        {2, 2, 1, "the highest index deleted: the new highest"},
        {1, 2, 1, "another deleted: the record that moved into its index"},
        {0, 0, -1, "the only record deleted: nothing"},
        {1, 5, 1, "a change keeps the selection"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listpage::ClampSelection(c.selection, c.count), c.expected) << c.what;
}

TEST(ListPage, LinesInTextOrderCarryTheirRecord) {
    OptionLists lists;
    // Records 0 and 2 get the same text on purpose, and record 1 sorts before both, so line
    // numbers and record indexes differ.
    for (auto [year, name] : {std::pair{1990, "b"}, {1965, "a"}, {1990, "b"}}) {
        auto person = std::make_unique<CBirthRec>();
        person->year = static_cast<std::uint16_t>(year);
        person->month = 7;
        person->day = 4;
        person->name = name;
        lists.m_births.push_back(std::move(person));
    }
    const std::vector<ListPageLine> lines = listpage::RecordLines(lists.m_births);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, Utf8ToCp932("1965年07月04日  a"));
    EXPECT_EQ(lines[0].records, std::vector<int>{1});
    // Lines with equal text keep the order of their records: record 0 before record 2.
    EXPECT_EQ(lines[1].records, std::vector<int>{0});
    EXPECT_EQ(lines[2].records, std::vector<int>{2});

    // Record 0 is shown by its line; record 2 has the same text, so the first
    // line of that text is selected, which belongs to record 0.
    EXPECT_EQ(listpage::LineOfSelection(lines, 1), 0);
    EXPECT_EQ(listpage::LineOfSelection(lines, 0), 1);
    EXPECT_EQ(listpage::LineOfSelection(lines, 2), 1);
    EXPECT_EQ(listpage::LineOfSelection(lines, -1), -1);
    // A record that stands on no line gives -1, just as no selection does.
    EXPECT_EQ(listpage::LineOfSelection(lines, 7), -1);
    EXPECT_EQ(listpage::SelectionOfLine(lines, 1), 0);
    EXPECT_EQ(listpage::SelectionOfLine(lines, -1), -1);
}

TEST(ListPage, RemoveRecordsTakesEveryIndexGiven) {
    OptionLists lists;
    for (int key = 0; key < 5; ++key)
        lists.m_words.push_back(std::make_unique<CWordRec>(CWordRec{key, "t"}));
    // The indexes are those from before the removal. Taking out 1 first and then counting to 3 in
    // the shortened list would remove key 4 and leave key 3. Index 9 lies past the end and is
    // ignored.
    listpage::RemoveRecords(lists.m_words, {1, 3, 9});
    ASSERT_EQ(lists.m_words.size(), 3u);
    EXPECT_EQ(lists.m_words[0]->key, 0);
    EXPECT_EQ(lists.m_words[1]->key, 2);
    EXPECT_EQ(lists.m_words[2]->key, 4);
}

// The shipped list on the holiday page: own holidays first, then the
// national ones, then one line per series of one-year records; every record
// on exactly one line.
class HolidayLinesTest : public ::testing::Test {
protected:
    HolidayLinesTest() {
        test::RecordingSink sink;
        // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(options.LoadOptionFile(true));
    }
    void AddOwn(int month, int day, const char* name) {
        // Appended behind the shipped records, so an own holiday has a high index although its
        // line comes first. With both years 0 the line shows no span of years.
        options.m_holidays.push_back(
            std::make_unique<CHolidayRec>(month, day, 0, 0, false, Utf8ToCp932(name)));
    }
    // The pointer leads into lines and is good only until lines is filled again.
    const ListPageLine* Find(const std::string& utf8) const {
        for (const ListPageLine& line : lines)
            if (Cp932ToUtf8(line.text) == utf8)
                return &line;
        return nullptr;
    }

    test::TempDir dir;
    FileSettingsStore store{dir.File("settings.ini")};
    // Takes store, so it has to be declared after it, as store is after dir.
    COptionData options{store, test::DataFolder()};
    std::vector<ListPageLine> lines;
};

TEST_F(HolidayLinesTest, OwnHolidaysFirstAndShippedSeriesGrouped) {
    // Added in the reverse order of their dates, to show that the lines are sorted by date and not
    // by record.
    AddOwn(11, 1, "創立記念日");
    AddOwn(6, 15, "結婚記念日");
    lines = HolidayPageLines(options);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_LT(lines.size(), 60u); // a list a person can read, not 451 lines
    EXPECT_EQ(Cp932ToUtf8(lines[0].text), "06月15日 [私]  結婚記念日");
    EXPECT_EQ(Cp932ToUtf8(lines[1].text), "11月01日 [私]  創立記念日");
    // Two records were appended, so the first of them, 1 November, is the last but one.
    EXPECT_EQ(lines[1].records, std::vector<int>{static_cast<int>(options.m_holidays.size()) - 2});

    // The multiset keeps repeated indexes. Its size equal to the number of records, together with
    // no index occurring twice, means that each record is on exactly one line.
    std::multiset<int> seen;
    for (const ListPageLine& line : lines)
        seen.insert(line.records.begin(), line.records.end());
    EXPECT_EQ(seen.size(), options.m_holidays.size());
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), seen.size());

    EXPECT_TRUE(Find("01月01日 [国]  元日  （1949年〜）"));
    EXPECT_TRUE(Find("04月29日 [国]  天皇誕生日  （1949〜1988年）"));
    EXPECT_TRUE(Find("02月24日 [国]  昭和天皇の大喪の礼  （1989年）"));
    // Day 0 stands for an equinox, whose day is worked out for each year.
    EXPECT_TRUE(Find("03月00日 [国]  春分の日  （日は年ごとに計算）"));
    // One record for each year from 2000 to 2099 makes 100 records on a single line.
    const ListPageLine* mondays = Find("年ごとの日付 [国]  成人の日  （2000〜2099年・100件）");
    ASSERT_TRUE(mondays);
    EXPECT_FALSE(IsSingleHolidayLine(*mondays));
    EXPECT_EQ(Text(HolidayDeleteQuestion(options, *mondays)),
              "<成人の日>（2000〜2099年・100件）を削除してもいいですか？");
    const ListPageLine* substitutes = Find("年ごとの日付 [私]  振替休日  （2008〜2099年・28件）");
    ASSERT_TRUE(substitutes) << "the shipped substitute holidays are one line";
    // A search backwards from position 0 finds the text only at the very start, so this checks the
    // beginning of the line: the series stand last.
    EXPECT_EQ(lines.back().text.rfind(Utf8ToCp932("年ごとの日付"), 0), 0u);
}

TEST_F(HolidayLinesTest, DeletingASeriesRemovesAllItsRecordsAndNothingElse) {
    lines = HolidayPageLines(options);
    const ListPageLine* mondays = Find("年ごとの日付 [国]  成人の日  （2000〜2099年・100件）");
    ASSERT_TRUE(mondays);
    const std::size_t before = options.m_holidays.size();
    listpage::RemoveRecords(options.m_holidays, mondays->records);
    EXPECT_EQ(options.m_holidays.size(), before - 100);
    std::string name;
    // The name still exists in the record with the fixed date, which shows that deletion goes by
    // the line's records and not by the name.
    EXPECT_FALSE(options.GetHolidayName(2026, 1, 12, name)); // the Monday of 2026
    EXPECT_TRUE(options.GetHolidayName(1990, 1, 15, name));  // the fixed date before 2000
    EXPECT_EQ(Cp932ToUtf8(name), "成人の日");
}

TEST_F(HolidayLinesTest, SingleRecordAsksWithItsName) {
    lines = HolidayPageLines(options);
    const ListPageLine* newYear = Find("01月01日 [国]  元日  （1949年〜）");
    ASSERT_TRUE(newYear);
    EXPECT_TRUE(IsSingleHolidayLine(*newYear));
    // For a single record the question has neither years nor a count.
    EXPECT_EQ(Text(HolidayDeleteQuestion(options, *newYear)), "<元日>を削除してもいいですか？");
}

} // namespace

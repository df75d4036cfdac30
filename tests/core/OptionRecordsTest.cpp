/*
 * Checks how option records move between text lines, structs and the lists that own them. FromLine
 * fills a record from a comma-separated line, and ToText writes it back, its bool choosing the
 * file form or the form shown in a list. Record text is CP932, so the tests convert UTF-8 literals
 * on the way in and convert results back before comparing them with readable literals. The list
 * tests fill OptionLists directly, then check copying, lookup by key and the default time stamps.
 */
#include "calendar/Clock.h"
#include "options/OptionLists.h"
#include "options/RecordText.h"
#include "text/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

std::string Cp(const char* utf8) {
    return Utf8ToCp932(utf8);
}
std::string Utf(const std::string& cp932) {
    return Cp932ToUtf8(cp932);
}

// Passing false selects the display form. The result is turned into UTF-8, so expectations can be
// plain literals.
template <typename Rec> std::string ListForm(const Rec& rec) {
    std::string text;
    rec.ToText(text, false);
    return Utf(text);
}

// Returns the raw CP932 bytes that would go to a file, so an expectation with Japanese text must
// itself go through Cp.
template <typename Rec> std::string FileForm(const Rec& rec) {
    std::string text;
    rec.ToText(text, true);
    return text;
}

} // namespace

TEST(RecordLine, TakesNumbersCommasAndTheRestAsText) {
    struct Case {
        const char* line;
        bool ok;
        // The lowest value is spelled -2147483647 - 1 in the table because a literal carries no
        // sign of its own and 2147483648 does not fit a signed 32-bit integer.
        std::int32_t a, b;
        const char* text;
    } cases[] = {
        {"1,2,x", true, 1, 2, "x"},
        {"  11,  -3,a, b,c", true, 11, -3, "a, b,c"}, // blanks before numbers; commas in the text
        {"1,2, leading", true, 1, 2, " leading"},     // the text keeps its leading blank
        {"+7,0,t", true, 7, 0, "t"},
        {"1,2,", false, 0, 0, ""},   // empty text
        {"1,2", false, 0, 0, ""},    // no comma before the text
        {"1 ,2,x", false, 0, 0, ""}, // blank before a comma
        {"1,,x", false, 0, 0, ""},   // missing number
        {"a,2,x", false, 0, 0, ""},
        {"", false, 0, 0, ""},
        {"2147483647,-2147483648,x", true, 2147483647, -2147483647 - 1, "x"},
        {"2147483648,0,x", false, 0, 0, ""}, // beyond 32 bits
    };
    for (const auto& c : cases) {
        // Two elements, matching the two numbers that each accepted line carries before its text.
        std::int32_t n[2] = {};
        std::string text;
        ASSERT_EQ(ParseRecordLine(c.line, n, text), c.ok) << c.line;
        // After a failure the contents of n and text are not checked, so callers should not rely
        // on them.
        if (!c.ok)
            continue;
        EXPECT_EQ(n[0], c.a) << c.line;
        EXPECT_EQ(n[1], c.b) << c.line;
        EXPECT_EQ(text, c.text) << c.line;
    }
}

TEST(HolidayRec, FileAndListForms) {
    CHolidayRec rec;
    ASSERT_TRUE(rec.FromLine(Cp("5,3,1948,0,1,憲法記念日")));
    EXPECT_EQ(rec.month, 5);
    EXPECT_EQ(rec.day, 3);
    EXPECT_EQ(rec.firstYear, 1948);
    EXPECT_EQ(rec.lastYear, 0);
    EXPECT_EQ(rec.national, 1);
    EXPECT_EQ(FileForm(rec), Cp("5,3,1948,0,1,憲法記念日"));
    EXPECT_EQ(ListForm(rec), "05月03日 [国]  憲法記念日");
    // The flag alone switches the mark in the list form; the date and name stay the same.
    rec.national = 0;
    EXPECT_EQ(ListForm(rec), "05月03日 [私]  憲法記念日");
}

TEST(HolidayRec, NumbersKeepTheWidthOfTheirFields) {
    CHolidayRec rec;
    // Oversized numbers are accepted and cut to the field. The month keeps 8 bits, 257 - 256 = 1,
    // and the years keep 16, 65537 - 65536 = 1 and 70000 - 65536 = 4464, so the file form differs
    // from the line that was read.
    ASSERT_TRUE(rec.FromLine("257,3,65537,70000,7,x"));
    EXPECT_EQ(rec.month, 1);
    EXPECT_EQ(rec.firstYear, 1);
    EXPECT_EQ(rec.lastYear, 70000 - 65536);
    EXPECT_EQ(rec.national, 7); // the flag is written back as stored
    EXPECT_EQ(FileForm(rec), "1,3,1,4464,7,x");
}

TEST(HolidayRec, RejectsOtherForms) {
    CHolidayRec rec;
    // A holiday needs five numbers and then text: the first line has only four, the second has
    // nothing after the last comma.
    for (const char* line : {"5,3,1948,0,x", "5,3,1948,0,1,", "[Birthday]", "1"})
        EXPECT_FALSE(rec.FromLine(line)) << line;
}

TEST(BirthRec, FileAndListForms) {
    CBirthRec rec;
    ASSERT_TRUE(rec.FromLine(Cp("1965,7,4,山田 花子")));
    EXPECT_EQ(rec.year, 1965);
    EXPECT_EQ(FileForm(rec), Cp("1965,7,4,山田 花子"));
    EXPECT_EQ(ListForm(rec), "1965年07月04日  山田 花子");
}

TEST(WordRec, FileAndListForms) {
    CWordRec rec;
    // Only the first comma separates the key from the text, so the later comma and the blank after
    // it belong to the text.
    ASSERT_TRUE(rec.FromLine(Cp("0,こんにちは, 世界")));
    EXPECT_EQ(Utf(rec.text), "こんにちは, 世界");
    EXPECT_EQ(ListForm(rec), "Ctrl+Alt+A  こんにちは, 世界");
    EXPECT_EQ(rec.KeyText(), "Ctrl+Alt+A");
    // The key counts from the letter A: 0 shows as A and 25 as Z.
    rec.key = 25;
    EXPECT_EQ(ListForm(rec), "Ctrl+Alt+Z  こんにちは, 世界");
    EXPECT_EQ(FileForm(rec), Cp("25,こんにちは, 世界"));
}

TEST(TimeRec, FileAndListForms) {
    // The list form expands the format with the current time, so the clock must be held at 14:05
    // before ListForm runs.
    test::ScopedClock clock(DateTime(2026, 3, 9, 14, 5, 6));
    CTimeRec rec;
    ASSERT_TRUE(rec.FromLine(Cp("2,1,%H時%M分 記入")));
    EXPECT_EQ(rec.key, 2);
    EXPECT_EQ(rec.kind, 1);
    // The file form keeps the format codes; expanding them here would freeze the stamp at the time
    // of saving.
    EXPECT_EQ(FileForm(rec), Cp("2,1,%H時%M分 記入"));
    // The key counts from 0 but the digit shown counts from 1, so key 2 appears as Alt+3.
    EXPECT_EQ(ListForm(rec), "Alt+3  14時05分 記入");
    EXPECT_FALSE(rec.FromLine("0,0,"));
}

class ListsTest : public ::testing::Test {
protected:
    static void AddHoliday(OptionLists& lists, int month, const char* name) {
        auto rec = std::make_unique<CHolidayRec>();
        rec->month = static_cast<std::uint8_t>(month);
        rec->day = 1;
        rec->name = name;
        lists.m_holidays.push_back(std::move(rec));
    }
    static void AddWord(OptionLists& lists, int key, const char* text) {
        lists.m_words.push_back(std::make_unique<CWordRec>(CWordRec{key, text}));
    }
};

TEST_F(ListsTest, CopyListsFromGivesIndependentCopiesInOrder) {
    OptionLists source;
    AddHoliday(source, 1, "a");
    AddHoliday(source, 2, "b");
    OptionLists copy;
    // The target starts with more holidays than the source, five against two, and with a word the
    // source lacks, so anything left over from before the copy would show.
    for (int i = 0; i < 5; ++i)
        AddHoliday(copy, 12, "old");
    AddWord(copy, 3, "old word");
    copy.CopyListsFrom(source);
    ASSERT_EQ(copy.m_holidays.size(), 2u);
    EXPECT_EQ(copy.m_holidays[0]->name, "a");
    EXPECT_EQ(copy.m_holidays[1]->name, "b");
    EXPECT_TRUE(copy.m_words.empty());
    // Changing the copy must not reach the source: the lists hold pointers, and sharing a record
    // would show up here.
    copy.m_holidays[0]->name = "changed";
    EXPECT_EQ(source.m_holidays[0]->name, "a");
}

TEST_F(ListsTest, FindWordAndTimeStampByKey) {
    OptionLists lists;
    AddWord(lists, 0, "zero");
    AddWord(lists, 3, "three");
    // With a duplicate key the earlier entry in the list wins.
    AddWord(lists, 3, "second three");
    ASSERT_NE(lists.FindWord(3), nullptr);
    EXPECT_EQ(lists.FindWord(3)->text, "three");
    EXPECT_EQ(lists.FindWord(5), nullptr);
    EXPECT_EQ(lists.FindTimeStamp(0), nullptr);
    lists.AddDefaultTimeStamps();
    ASSERT_NE(lists.FindTimeStamp(2), nullptr);
    EXPECT_EQ(Utf(lists.FindTimeStamp(2)->format), "(%c 記入)");
}

TEST_F(ListsTest, DefaultTimeStampsOnlyIntoAnEmptyList) {
    OptionLists lists;
    lists.AddDefaultTimeStamps();
    ASSERT_EQ(lists.m_times.size(), 3u);
    const char* formats[] = {"(%x)", "(%X)", "(%c 記入)"};
    for (int i = 0; i < 3; ++i) {
        // Key and kind both equal the position, so the three defaults take keys 0 to 2.
        EXPECT_EQ(lists.m_times[i]->key, i);
        EXPECT_EQ(lists.m_times[i]->kind, i);
        EXPECT_EQ(Utf(lists.m_times[i]->format), formats[i]);
    }
    OptionLists one;
    // A single entry of the user's own is enough to keep the defaults out, even though keys 0 and
    // 2 are free.
    one.m_times.push_back(std::make_unique<CTimeRec>(CTimeRec{1, 1, "%X"}));
    one.AddDefaultTimeStamps();
    EXPECT_EQ(one.m_times.size(), 1u);
}

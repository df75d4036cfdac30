// The encyclopedia of days: the reading of its source text, the shipped
// source itself, and PUBLIC.365 as the build wrote it from that source.

#include "EncyclopediaSource.h"
#include "store/CAnnivFiles.h"
#include "support/TestSupport.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

using namespace koyo;
using namespace koyo::encyclopedia;

namespace {

// Checks the encyclopedia's source text at three stages: the parsing of small made-up sources, the
// rules a whole year must meet, and the shipped source against the built diary file. ParseSource
// and CheckDays each report problems as text, so the tests pool both lists before judging a
// source. The shipped source is parsed once, and its days and problems are shared by the last two
// tests.
std::vector<DayText> Parse(const std::string& source, std::vector<std::string>& problems) {
    return ParseSource(source, problems);
}

// A source with every day of the year, each "MM-DD" as its text, with the
// given block in place of one day's.
std::string FullSource(const std::string& replacedDay = {}, const std::string& block = {}) {
    std::string source = "# comment\n";
    // The slots include 29 February, so the source has 366 blocks in calendar order.
    for (DaySlot slot = 0; slot <= kLastSlot; ++slot) {
        std::uint8_t month = 0, day = 0;
        GetMonthDay(slot, month, day);
        char name[8];
        std::snprintf(name, sizeof name, "%02u-%02u", unsigned{month}, unsigned{day});
        source += "== " + std::string(name) + "\n";
        // With the default empty replacedDay no name matches, and each day keeps its own date as
        // text. A block may itself hold "== " lines, which lets a case add a stray or misplaced
        // day.
        source += (name == replacedDay ? block : std::string(name)) + "\n\n";
    }
    return source;
}

TEST(EncyclopediaSourceTest, BlocksJoinTheirLinesWithCrLfAndDropBlankEnds) {
    std::vector<std::string> problems;
    const auto days = Parse("# about\n== 01-01\n\nfirst\r\nsecond\n# inside\n\nthird\n\n\n"
                            "== 01-02\nonly\n",
                            problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].text, "first\r\nsecond\r\n\r\nthird");
    EXPECT_EQ(days[1].text, "only");
    // The line is that of the "== 01-02" heading, counted from 1 with comments and blanks
    // included.
    EXPECT_EQ(days[1].line, 11);
}

// Each case spoils one thing in an otherwise full year.
TEST(EncyclopediaSourceTest, WhatKeepsASourceFromBeingShipped) {
    struct Case {
        std::string source;
        const char* problem;
    } cases[] = {
        {"text\n" + FullSource(), "line 1: text before the first day"},
        {FullSource("03-03", "== 02-30"), "not a day of the year: == 02-30"},
        {FullSource("05-05", ""), "05-05 has no text"},
        {FullSource("06-06", std::string(801, 'x')), "06-06 takes 801 bytes"},
        {FullSource("07-07", "星に願いを\xF0\x9F\x8C\x9F"), "07-07 has a character CP932 cannot hold"},
        {FullSource("08-08", "&#x41;"), "08-08 has a character CP932 cannot hold"},
        {FullSource().substr(0, FullSource().find("== 12-31")), "the days end before 12-31"},
        {FullSource("09-09", "09-09\n== 09-11\nx"), "09-11 where 09-10 belongs"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const auto days = Parse(c.source, problems);
        for (const std::string& p : CheckDays(days))
            problems.push_back(p);
        // One damaged block can raise several problems, so the expected one is looked for anywhere
        // in the joined list.
        std::string all;
        for (const std::string& p : problems)
            all += p + "\n";
        EXPECT_NE(all.find(c.problem), std::string::npos) << c.problem << "\nfound:\n" << all;
    }
    // The limit from its passing side: 800 bytes are accepted where 801 above are refused.
    std::vector<std::string> problems;
    EXPECT_TRUE(CheckDays(Parse(FullSource("06-06", std::string(800, 'x')), problems)).empty())
        << "800 bytes fit";
}

class ShippedEncyclopediaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<std::string> problems;
        s_days = ParseSource(test::ReadAll(test::DataFolder() + "/encyclopedia.txt"), problems);
        // Kept rather than asserted here, so that the test below reports each problem as its own
        // failure.
        s_problems = problems;
    }
    static std::vector<DayText> s_days;
    static std::vector<std::string> s_problems;
};
std::vector<DayText> ShippedEncyclopediaTest::s_days;
std::vector<std::string> ShippedEncyclopediaTest::s_problems;

TEST_F(ShippedEncyclopediaTest, EveryDayHasAShortTextCp932Holds) {
    std::vector<std::string> problems = s_problems;
    for (const std::string& p : CheckDays(s_days))
        problems.push_back(p);
    for (const std::string& p : problems)
        ADD_FAILURE() << "encyclopedia.txt " << p;
    EXPECT_EQ(s_days.size(), 366u);
}

TEST_F(ShippedEncyclopediaTest, TheBuiltFileHoldsEveryDayOfTheSource) {
    test::RecordingSink sink;
    CDiaryFile store(KIND_ANNIV);
    ASSERT_TRUE(store.Open(KOYO_PUBLIC_365_PATH, true));
    for (const DayText& d : s_days) {
        // A day missing from the built file reads as "" and so differs from a source day that has
        // text.
        EXPECT_EQ(ReadAnnivText(store, d.month, d.day).value_or(""), Utf8ToCp932(d.text))
            << unsigned{d.month} << "-" << unsigned{d.day};
    }
    EXPECT_TRUE(sink.ids.empty());
}

} // namespace

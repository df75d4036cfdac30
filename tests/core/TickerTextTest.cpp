// The ticker's texts: who is announced, how a text is cut to one line, and
// which day the texts are taken from.

#include "features/TickerText.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

CBirthRec Person(int year, int month, int day, const char* utf8Name = "花子") {
    CBirthRec person;
    person.year = static_cast<std::uint16_t>(year);
    person.month = static_cast<std::uint8_t>(month);
    person.day = static_cast<std::uint8_t>(day);
    person.name = Utf8ToCp932(utf8Name);
    return person;
}

// One row of the birthday table. The days and age count only when coming is true; other rows carry
// zeros that are not compared.
struct ComingCase {
    DateTime shown;
    CBirthRec birth;
    int lookAhead;
    bool coming;
    int days, age;
    const char* what;
};

// A birthday is announced from one day ahead up to and including the look-ahead, not on the day
// itself. The age is the one reached on that birthday: from 30 December 1997, 2 January 1998 is 3
// days off and makes someone born in 1960 38. Births on 29 February count as 1 March in common
// years, and an age of 0 or less is not announced.
TEST(TickerTextTest, IsBirthdayComing) {
    const ComingCase cases[] = {
        {DateTime(1997, 12, 30), Person(1960, 1, 2), 7, true, 3, 38, "over the year end"},
        {DateTime(1997, 5, 5), Person(1960, 5, 5), 7, false, 0, 0, "on the shown date itself"},
        {DateTime(1997, 5, 4), Person(1960, 5, 5), 7, true, 1, 37, "the day before"},
        {DateTime(2000, 5, 1), Person(1970, 5, 8), 7, true, 7, 30, "exactly the look-ahead"},
        {DateTime(2000, 5, 1), Person(1970, 5, 9), 7, false, 0, 0, "one day past it"},
        {DateTime(2000, 5, 1), Person(1970, 5, 15), 14, true, 14, 30, "the longest look-ahead"},
        {DateTime(2000, 5, 1), Person(1970, 5, 2), 1, true, 1, 30, "the shortest look-ahead"},
        {DateTime(2001, 2, 27), Person(1980, 2, 29), 7, true, 2, 21, "29 February, common year"},
        {DateTime(2001, 2, 28), Person(1980, 2, 29), 1, true, 1, 21, "counted as 1 March"},
        {DateTime(2001, 3, 1), Person(1980, 2, 29), 14, false, 0, 0, "1 March is the day"},
        {DateTime(2004, 2, 27), Person(1980, 2, 29), 7, true, 2, 24, "29 February, leap year"},
        {DateTime(2000, 1, 1), Person(2000, 1, 5), 7, false, 0, 0, "age 0"},
        {DateTime(2000, 12, 28), Person(2000, 1, 2), 7, true, 5, 1, "first birthday"},
        {DateTime(2000, 1, 1), Person(2003, 1, 5), 7, false, 0, 0, "born later"},
        {DateTime(), Person(1960, 1, 2), 7, false, 0, 0, "no shown date"},
    };
    for (const ComingCase& c : cases) {
        int days = 0, age = 0;
        EXPECT_EQ(IsBirthdayComing(c.birth, c.shown, c.lookAhead, days, age), c.coming) << c.what;
        if (c.coming) {
            EXPECT_EQ(days, c.days) << c.what;
            EXPECT_EQ(age, c.age) << c.what;
        }
    }
}

// The order is that of the list, not of the dates: 太郎 with 3 days left precedes 花子 with 1. The
// person born in June is beyond the look-ahead and left out. Each sentence ends in a blank, which
// also separates it from the next.
TEST(TickerTextTest, BirthdayLinesInListOrder) {
    std::vector<std::unique_ptr<CBirthRec>> births;
    births.push_back(std::make_unique<CBirthRec>(Person(1960, 1, 2, "太郎")));
    births.push_back(std::make_unique<CBirthRec>(Person(1990, 6, 1, "遠い人")));
    births.push_back(std::make_unique<CBirthRec>(Person(1980, 12, 31, "花子")));
    EXPECT_EQ(Cp932ToUtf8(BirthdayTickerText(births, DateTime(1997, 12, 30), 7)),
              "太郎はあと 3 日で 38 歳の誕生日です。 花子はあと 1 日で 17 歳の誕生日です。 ");
    EXPECT_EQ(BirthdayTickerText(births, DateTime(1997, 3, 1), 7), "");
}

// The limit counts bytes, not characters, and a double-byte character is never split. One single
// byte plus 400 kanji makes 801 bytes; cutting at 800 would halve the last kanji, so 399 of them
// remain, 799 bytes in all. CR and LF each become a blank of their own, so a line break leaves
// two.
TEST(TickerTextTest, LimitTickerText) {
    const std::string kanji = Utf8ToCp932("日"); // two bytes
    std::string fourHundred;
    for (int i = 0; i < 400; ++i)
        fourHundred += kanji;
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
        const char* what;
    } cases[] = {
        {"plain", 800, "plain", "short text unchanged"},
        {"a\tb\r\nc\n", 800, "a b  c ", "tab, CR and LF become blanks"},
        {std::string(801, 'x'), 800, std::string(800, 'x'), "single bytes cut at the limit"},
        {fourHundred, 800, fourHundred, "double bytes filling the limit exactly"},
        {"a" + fourHundred, 800, "a" + fourHundred.substr(0, 798),
         "a double byte across the limit goes whole: 799 bytes"},
        {"ab" + kanji.substr(0, 1), 800, "ab", "half a character at the end is dropped"},
        {std::string("ab\0cd", 5), 800, "ab", "the text ends at a NUL"},
        {"", 800, "", "empty"},
    };
    // The text is shortened in place, so the cases are not const, and the returned length must
    // match what is left.
    for (Case& c : cases) {
        const std::size_t n = LimitTickerText(c.text, c.limit);
        EXPECT_EQ(c.text, c.expected) << c.what;
        EXPECT_EQ(n, c.expected.size()) << c.what;
    }
}

// Mode 1 takes the current day and mode 2 the day after. A date that does not exist is first moved
// back to the last real day and only then advanced: 29 February 2001 becomes the 28th, and
// tomorrow from there is 1 March.
TEST(TickerTextTest, TargetDayTodayAndTomorrow) {
    struct Case {
        DiaryDate current;
        int mode;
        DiaryDate expected;
        const char* what;
    } cases[] = {
        {{1997, 5, 5}, 1, {1997, 5, 5}, "today"},
        {{1997, 12, 31}, 2, {1998, 1, 1}, "tomorrow over the year end"},
        {{2001, 2, 28}, 2, {2001, 3, 1}, "tomorrow of 28 February, common year"},
        {{2004, 2, 28}, 2, {2004, 2, 29}, "tomorrow of 28 February, leap year"},
        {{2004, 2, 29}, 2, {2004, 3, 1}, "tomorrow of 29 February"},
        {{2001, 2, 29}, 1, {2001, 2, 28}, "a day that does not exist: the day before"},
        {{2001, 2, 29}, 2, {2001, 3, 1}, "and the day after that"},
        {{3000, 12, 31}, 2, {3001, 1, 1}, "past the diary's last day"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TickerTargetDay(c.current, c.mode), c.expected) << c.what;
}

} // namespace

#include "features/AgeLine.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

struct AgeCase {
    DiaryDate birth;
    DiaryDate shown;
    int birthType;
    const char* expected; // UTF-8; the function gives it as CP932
};

void ExpectAgeTexts(const AgeCase* first, const AgeCase* last) {
    for (const AgeCase* c = first; c != last; ++c) {
        const std::string text = AgeText(c->birth, c->shown, c->birthType);
        EXPECT_EQ(text, Utf8ToCp932(c->expected))
            << "birth " << c->birth.year << "-" << +c->birth.month << "-" << +c->birth.day
            << ", shown " << c->shown.year << "-" << +c->shown.month << "-" << +c->shown.day
            << ", form " << c->birthType << ": got \"" << Cp932ToUtf8(text) << "\"";
    }
}

} // namespace

TEST(AgeLine, YearsAndMonths) {
    const AgeCase cases[] = {
        {{1990, 3, 15}, {2000, 3, 15}, 0, "10 歳の誕生日"},
        {{1990, 3, 15}, {1991, 3, 15}, 0, "1 歳の誕生日"},
        {{1990, 3, 15}, {2000, 3, 10}, 0, "9 歳 11 ヶ月"},
        {{1990, 3, 15}, {2000, 3, 16}, 0, "10 歳 0 ヶ月"},
        {{1990, 12, 15}, {2000, 3, 10}, 0, "9 歳 2 ヶ月"},
        {{1990, 3, 15}, {1990, 3, 16}, 0, "0 歳 0 ヶ月"},
        {{1990, 3, 15}, {1990, 3, 15}, 0, "生まれた日"},
        {{1990, 3, 15}, {1990, 3, 14}, 0, "生まれる前"},
        {{1990, 3, 15}, {1989, 12, 31}, 0, "生まれる前"},
    };
    ExpectAgeTexts(std::begin(cases), std::end(cases));
}

TEST(AgeLine, DaysSinceBirth) {
    const AgeCase cases[] = {
        {{1990, 3, 15}, {1990, 3, 16}, 1, "生後 1 日"},
        {{1990, 3, 15}, {1990, 3, 15}, 1, "生後 0 日"},
        {{1990, 3, 15}, {1990, 3, 14}, 1, "生後 -1 日"},
        {{1990, 3, 15}, {2000, 3, 15}, 1, "生後 3653 日"},
        {{2000, 1, 1}, {1999, 1, 1}, 1, "生後 -365 日"},
        // Every form other than 0 counts days.
        {{1990, 3, 15}, {1990, 3, 25}, 2, "生後 10 日"},
    };
    ExpectAgeTexts(std::begin(cases), std::end(cases));
}

// A person born on 29 February completes a year on 1 March of a common year
// and has a birthday only in leap years.
TEST(AgeLine, BornOnLeapDay) {
    const AgeCase cases[] = {
        {{1992, 2, 29}, {1992, 2, 29}, 0, "生まれた日"},
        {{1992, 2, 29}, {2001, 2, 28}, 0, "8 歳 11 ヶ月"},
        {{1992, 2, 29}, {2001, 3, 1}, 0, "9 歳 0 ヶ月"},
        {{1992, 2, 29}, {2004, 2, 29}, 0, "12 歳の誕生日"},
        {{1992, 2, 29}, {1993, 2, 28}, 1, "生後 365 日"},
        {{1992, 2, 29}, {1993, 3, 1}, 1, "生後 366 日"},
    };
    ExpectAgeTexts(std::begin(cases), std::end(cases));
}

// The view reaches 29 February of a common year by stepping the year; a
// birth date from a damaged options file may not exist. No age is told then.
TEST(AgeLine, EmptyWhenADateDoesNotExist) {
    const AgeCase cases[] = {
        {{1990, 3, 15}, {1999, 2, 29}, 0, ""},
        {{1990, 3, 15}, {1999, 2, 29}, 1, ""},
        {{1990, 2, 30}, {2000, 3, 15}, 0, ""},
        {{1990, 13, 1}, {2000, 3, 15}, 1, ""},
        {{1990, 3, 0}, {2000, 3, 15}, 0, ""},
    };
    ExpectAgeTexts(std::begin(cases), std::end(cases));
}

TEST(AgeLine, NameLineAddsHa) {
    EXPECT_EQ(AgeNameText(Utf8ToCp932("わたし")), Utf8ToCp932("わたし は"));
}

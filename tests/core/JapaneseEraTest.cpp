/*
 * Checks the era text on both sides of each era change. The first day of an era already counts as
 * 元年, and the number rises on January 1, not on the anniversary. Later years are the year minus
 * the starting year plus 1, so 3000 gives 3000 - 2019 + 1 = 982.
 */
#include "calendar/JapaneseEra.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

struct EraCase {
    int year, month, day;
    const char* text; // "" before 明治
};

TEST(JapaneseEraTest, EveryEraBoundaryAndTheFirstYear) {
    const EraCase cases[] = {
        {1868, 10, 22, ""},          {1868, 10, 23, "明治元年"}, {1900, 1, 1, "明治33年"},
        {1912, 7, 29, "明治45年"},   {1912, 7, 30, "大正元年"},  {1913, 1, 1, "大正2年"},
        {1926, 12, 24, "大正15年"},  {1926, 12, 25, "昭和元年"}, {1927, 1, 1, "昭和2年"},
        {1989, 1, 7, "昭和64年"},    {1989, 1, 8, "平成元年"},   {2019, 4, 30, "平成31年"},
        {2019, 5, 1, "令和元年"},    {2020, 1, 1, "令和2年"},    {2026, 12, 20, "令和8年"},
        {3000, 12, 31, "令和982年"},
    };
    for (const EraCase& c : cases) {
        const auto era = JapaneseEraOf(c.year, c.month, c.day);
        const std::string text = era ? Cp932ToUtf8(EraYearText(*era)) : "";
        EXPECT_EQ(text, c.text) << c.year << "-" << c.month << "-" << c.day;
    }
}

} // namespace

// The export formats, on records made in memory.

#include "cli/ExportFormats.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace koyo::cli;

namespace {

// Passes lists of DayRecord to the JSON, Markdown and text writers and compares nearly all results
// as whole strings, so that even a changed blank line or separator fails. Written takes the writer
// as a function pointer and collects its stream output in a string. The three main format tests
// share kDays, while the string helpers and the lookup of a format by name are called directly.
std::string Written(void (*write)(const std::vector<DayRecord>&, std::ostream&),
                    const std::vector<DayRecord>& days) {
    std::ostringstream out;
    write(days, out);
    return out.str();
}

// The fourth number is the weekday counted from 1 for Sunday, so 4 gives 水 and 6 gives 金. The days
// cross a year's end and hold a text without a final line end, an empty one, and one with a blank
// line inside.
const std::vector<DayRecord> kDays = {
    {2025, 12, 31, 4, 0, 0, "大晦日\r\n😀"},
    {2026, 1, 1, 5, 3, 12, ""},
    {2026, 1, 2, 6, 0, 0, "二行目の前\r\n\r\n後\r\n"},
};

TEST(ExportFormatsTest, JsonStringEscapesWhatJsonRequires) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", R"("")"},
        {"a\"b\\c/", R"("a\"b\\c/")"},
        {"\r\n\t\b\f", R"("\r\n\t\b\f")"},
        {std::string("\x01\x1f\x00", 3), R"("\u0001\u001f\u0000")"},
        {"\x7f日本😀", "\"\x7f日本😀\""},
    };
    // The length 3 given with the control characters keeps the final NUL, at which a plain literal
    // would end. Slash, 0x7F and UTF-8 bytes pass unescaped.
    for (const auto& c : cases)
        EXPECT_EQ(JsonString(c.in), c.out) << c.in;
}

TEST(ExportFormatsTest, LineEndsBecomeLf) {
    // CR LF counts as one line end, so the five ends in this input give five LFs.
    EXPECT_EQ(WithLfLineEnds("a\r\nb\rc\nd\r\n\r\n"), "a\nb\nc\nd\n\n");
    EXPECT_EQ(WithLfLineEnds(""), "");
}

TEST(ExportFormatsTest, Json) {
    EXPECT_EQ(Written(WriteJson, {}), "[]\n");
    EXPECT_EQ(
        Written(WriteJson, kDays),
        "[\n"
        R"(  {"year": 2025, "month": 12, "day": 31, "weekday": "水", "weather": 0, "feeling": 0, "text": "大晦日\r\n😀"},)"
        "\n"
        R"(  {"year": 2026, "month": 1, "day": 1, "weekday": "木", "weather": 3, "feeling": 12, "text": ""},)"
        "\n"
        R"(  {"year": 2026, "month": 1, "day": 2, "weekday": "金", "weather": 0, "feeling": 0, "text": "二行目の前\r\n\r\n後\r\n"})"
        "\n]\n");
}

TEST(ExportFormatsTest, JsonGivesNoWeekdayForADayTheYearLacks) {
    EXPECT_NE(Written(WriteJson, {{2025, 2, 29, 0, 0, 0, "x"}}).find(R"("weekday": null)"),
              std::string::npos);
}

TEST(ExportFormatsTest, Markdown) {
    // A year heading comes only where the year changes. The line of marks appears for 3 and 12 but
    // not for 0 and 0.
    EXPECT_EQ(Written(WriteMarkdown, kDays), "# 2025\n"
                                             "\n## 2025-12-31 (水)\n"
                                             "\n大晦日\n😀\n"
                                             "\n# 2026\n"
                                             "\n## 2026-01-01 (木)\n"
                                             "\n*weather 3, feeling 12*\n"
                                             "\n## 2026-01-02 (金)\n"
                                             "\n二行目の前\n\n後\n");
}

TEST(ExportFormatsTest, Text) {
    EXPECT_EQ(Written(WriteText, kDays),
              "2025-12-31 (水) weather 0 feeling 0\n大晦日\n😀\n"
              "\n2026-01-01 (木) weather 3 feeling 12\n"
              "\n2026-01-02 (金) weather 0 feeling 0\n二行目の前\n\n後\n");
    // Weekday 0 stands for a date its year lacks; it prints as dashes here and as null in JSON.
    EXPECT_EQ(Written(WriteText, {{2023, 2, 29, 0, 0, 0, ""}}),
              "2023-02-29 ---- weather 0 feeling 0\n");
}

TEST(ExportFormatsTest, FormatNames) {
    EXPECT_EQ(ExportFormatNamed("json"), ExportFormat::Json);
    EXPECT_EQ(ExportFormatNamed("markdown"), ExportFormat::Markdown);
    EXPECT_EQ(ExportFormatNamed("text"), ExportFormat::Text);
    EXPECT_EQ(ExportFormatNamed("JSON"), std::nullopt);
    EXPECT_EQ(ExportFormatNamed(""), std::nullopt);
}

} // namespace

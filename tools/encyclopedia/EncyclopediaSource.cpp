/*
 * Turns the encyclopedia's source text into a list of days and checks that list before a store is
 * built from it. ParseSource cuts the text into lines and gathers each block under its day line;
 * CheckDays then walks the result in order, comparing every day's slot with the one expected next
 * and trying its text in CP932. Both report problems as messages and carry on, so one run can show
 * several mistakes. The line number kept with each day lets the second pass point back into the
 * source.
 */
#include "EncyclopediaSource.h"

#include "calendar/Calendar.h"
#include "text/Cp932.h"

#include <charconv>
#include <cstdio>

namespace koyo::encyclopedia {
namespace {

constexpr std::string_view kDayMark = "== ";
constexpr std::string_view kLineBreak = "\r\n";

std::string At(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

std::string DayName(std::uint8_t month, std::uint8_t day) {
    // Two uint8_t values need at most "255-255", seven characters and the terminator, so even an
    // invalid day fits.
    char name[8];
    std::snprintf(name, sizeof name, "%02u-%02u", static_cast<unsigned>(month),
                  static_cast<unsigned>(day));
    return name;
}

bool ParseNumber(std::string_view digits, std::uint8_t& value) {
    if (digits.size() != 2)
        return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, value);
    // The end check refuses "1x", where from_chars succeeds after one digit.
    return error == std::errc() && end == digits.data() + 2;
}

// "MM-DD" of a day of the 366-day year.
bool ParseDayName(std::string_view name, std::uint8_t& month, std::uint8_t& day) {
    // The order matters: the length is known before name[2] is read, and the month is within 1 to
    // 12 before it indexes MonthLengths.
    return name.size() == 5 && name[2] == '-' && ParseNumber(name.substr(0, 2), month) &&
           ParseNumber(name.substr(3), day) && month >= 1 && month <= 12 && day >= 1 &&
           day <= MonthLengths[month - 1];
}

void DropTrailingBlankLines(std::string& text) {
    while (text.size() >= kLineBreak.size() &&
           std::string_view(text).substr(text.size() - kLineBreak.size()) == kLineBreak)
        text.resize(text.size() - kLineBreak.size());
}

std::string_view WithoutCr(std::string_view line) {
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

} // namespace

std::vector<DayText> ParseSource(std::string_view source, std::vector<std::string>& problems) {
    std::vector<DayText> days;
    int number = 0;
    bool pendingBreak = false;
    for (std::size_t start = 0; start < source.size();) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            end = source.size();
        const std::string_view line = WithoutCr(source.substr(start, end - start));
        start = end + 1;
        ++number;
        // Tested before anything else, so a "#" line inside a block vanishes without leaving a
        // break, though it still counts in the numbering.
        if (line.starts_with('#'))
            continue;
        if (line.starts_with(kDayMark)) {
            if (!days.empty())
                DropTrailingBlankLines(days.back().text);
            DayText next;
            next.line = number;
            if (!ParseDayName(line.substr(kDayMark.size()), next.month, next.day))
                problems.push_back(At(number, "not a day of the year: " + std::string(line)));
            // A day line that failed to parse is added too; otherwise the text below it would run
            // into the previous day.
            days.push_back(std::move(next));
            pendingBreak = false;
            continue;
        }
        if (days.empty()) {
            if (!line.empty())
                problems.push_back(At(number, "text before the first day"));
            continue;
        }
        std::string& text = days.back().text;
        // The break goes in ahead of the next line, not after the last: "a", "", "b" become
        // "a\r\n\r\nb".
        if (pendingBreak)
            text += kLineBreak;
        text += line;
        // Leading blank lines of a block are no part of the text either.
        pendingBreak = !text.empty();
    }
    if (!days.empty())
        DropTrailingBlankLines(days.back().text);
    return days;
}

std::vector<std::string> CheckDays(const std::vector<DayText>& days) {
    std::vector<std::string> problems;
    DaySlot expected = 0;
    for (const DayText& d : days) {
        const std::string name = DayName(d.month, d.day);
        if (d.month == 0 || d.day == 0)
            continue; // already named by the parser
        if (GetDaySlot(d.month, d.day) != expected) {
            std::uint8_t month = 0, day = 0;
            GetMonthDay(expected, month, day);
            problems.push_back(At(d.line, name + " where " + DayName(month, day) + " belongs"));
        }
        // Counting resumes from the day found, so a gap is reported once: after 01-01, a 01-03 is
        // named where 01-02 belongs, and 01-04 then passes.
        expected = static_cast<DaySlot>(GetDaySlot(d.month, d.day) + 1);
        const std::string cp932 = Utf8ToCp932(d.text);
        if (d.text.empty())
            problems.push_back(At(d.line, name + " has no text"));
        if (cp932.size() > kMaxTextBytes)
            problems.push_back(At(d.line, name + " takes " + std::to_string(cp932.size()) +
                                              " bytes, more than " +
                                              std::to_string(kMaxTextBytes)));
        // Cp932ToUtf8 reads escapes back, so a text it does not give back
        // exactly, or one that needed an escape, holds a character CP932 lacks.
        if (cp932.find("&#x") != std::string::npos || Cp932ToUtf8(cp932) != d.text)
            problems.push_back(At(d.line, name + " has a character CP932 cannot hold"));
    }
    // Also true for an empty list, where expected is still 0.
    if (expected != kLastSlot + 1)
        problems.push_back("the days end before 12-31");
    return problems;
}

} // namespace koyo::encyclopedia

/*
 * Converts between option record lines and their integers and text, and formats strings by printf
 * rules. ParseRecordLine calls ParseLeadingInt once per integer and moves on by the count it
 * returns, so that count has to include blanks and sign. MakeRecordLine builds the form that
 * ParseRecordLine takes apart.
 */
#include "options/RecordText.h"

#include <cstdarg>
#include <cstdio>
#include <limits>

namespace koyo {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::size_t ParseLeadingInt(std::string_view text, std::int32_t& number) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t firstDigit = i;
    std::int64_t value = 0;
    // One above the 32-bit maximum, so that the digits of -2147483648 get through; a positive
    // 2147483648 is refused once the sign is known. Testing after each digit also keeps the 64-bit
    // value from overflowing on a long run of digits.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    while (i < text.size() && IsDigit(text[i])) {
        value = value * 10 + (text[i++] - '0');
        if (value > limit)
            return 0;
    }
    if (i == firstDigit)
        return 0;
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return 0;
    number = static_cast<std::int32_t>(value);
    return i;
}

// With two numbers, "3,-12,abc" moves pos from 0 to 2 to 6 and leaves "abc". On failure text is
// untouched, but integers already read stay overwritten.
bool ParseRecordLine(std::string_view line, std::span<std::int32_t> numbers, std::string& text) {
    std::size_t pos = 0;
    for (std::int32_t& number : numbers) {
        std::size_t taken = ParseLeadingInt(line.substr(pos), number);
        if (taken == 0)
            return false;
        pos += taken;
        if (pos >= line.size() || line[pos] != ',')
            return false;
        ++pos;
    }
    if (pos >= line.size())
        return false;
    text.assign(line.substr(pos));
    return true;
}

std::string MakeRecordLine(std::initializer_list<long> numbers, std::string_view text) {
    std::string line;
    for (long number : numbers) {
        line += std::to_string(number);
        line += ',';
    }
    line += text;
    return line;
}

std::string FormatText(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    // The first vsnprintf uses up args, so the second pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A negative length, which vsnprintf returns on an error, gives an empty string.
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

} // namespace koyo

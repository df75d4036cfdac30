/*
 * Turns the text of dialog fields into numbers and checks limits, showing a message for each
 * failure. Both parsers share one template and add only their own message, so an empty result
 * means that the user has already been told.
 */
#include "framework/FieldTransfer.h"

#include "framework/Messages.h"
#include "framework/StringIds.h"
#include "framework/StringTable.h"

#include <charconv>
#include <string>

namespace koyo {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Text of blanks only has no first character to start from; substr would throw on npos.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The digits of text as a number of type T, with one optional sign ('-'
// only when T is signed). Numbers that do not fit T are rejected, not cut.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars takes no leading plus, so it is removed here. A minus after it is refused, or
    // "+-5" would pass as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Stopping before the end means stray characters: "12a" stops at the 'a'. A minus fails for
    // unsigned types, since from_chars accepts it only for signed ones.
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int> ParseIntField(std::string_view text) {
    std::optional<int> value = ParseWhole<int>(text);
    if (!value)
        ShowMessage(ids::ParseInt);
    return value;
}

std::optional<unsigned> ParseUnsignedField(std::string_view text) {
    std::optional<unsigned> value = ParseWhole<unsigned>(text);
    if (!value)
        ShowMessage(ids::ParseUnsigned);
    return value;
}

bool CheckIntRange(long long value, long long minValue, long long maxValue) {
    if (value >= minValue && value <= maxValue)
        return true;
    // Formatted here because the text takes two arguments and ShowMessage passes on only one.
    ShowText(ids::ParseIntRange,
             FormatString(ids::ParseIntRange, std::to_string(minValue), std::to_string(maxValue)));
    return false;
}

bool CheckMaxChars(std::string_view cp932, std::size_t maxChars) {
    if (cp932.size() <= maxChars)
        return true;
    ShowMessage(ids::ParseStringSize, std::to_string(maxChars));
    return false;
}

} // namespace koyo

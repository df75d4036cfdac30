#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace koyo {

// Checks of dialog fields when a dialog closes with OK. Each shows its
// message on failure; the dialog then puts the focus in the field and stays
// open (QtFieldTransfer does that for the widgets).

// A whole number, optionally signed, with blanks around it; otherwise
// message 61712 "整数を入力してください。".
std::optional<int> ParseIntField(std::string_view text);
// A whole number without a sign; otherwise message 61719.
std::optional<unsigned> ParseUnsignedField(std::string_view text);
// minValue <= value <= maxValue; otherwise message 61714 with both bounds.
bool CheckIntRange(long long value, long long minValue, long long maxValue);
// At most maxChars characters as the files count them, in CP932 bytes;
// otherwise message 61716 with the limit.
bool CheckMaxChars(std::string_view cp932, std::size_t maxChars);

} // namespace koyo

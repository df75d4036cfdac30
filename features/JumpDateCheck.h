#pragma once

#include "document/DiaryDate.h"

#include <string_view>

namespace koyo {

// What stopped the jump window's OK: the field that failed its transfer, or
// the date the three fields make.
enum class JumpFailure { None, Year, Month, Day, Date };

// Reads the jump window's three fields and checks them in order: year,
// month, day, each an unsigned decimal number (else message 61719) within
// 1900..3000, 1..12 and 1..31 (else 61714 with the bounds); then the three
// must make a calendar date (else 61738 with "year/month/day"). Shows the
// message of the first failure and names it; on None, date holds the date.
JumpFailure CheckJumpDate(std::string_view yearText, std::string_view monthText,
                          std::string_view dayText, DiaryDate& date);

} // namespace koyo

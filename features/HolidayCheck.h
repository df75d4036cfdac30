#pragma once

#include "options/CHolidayRec.h"

#include <string_view>

namespace koyo {

// What stopped OK of the holiday window: the field whose text was refused,
// or the date the month and day make.
enum class HolidayFailure { None, Month, Day, Name, Date };

// The texts of the holiday window's fields (the name in CP932) and its
// "国民の祝日" check box.
struct HolidayTexts {
    std::string_view month, day, name;
    bool national = false;
};

// Reads month and day as whole numbers (else message 61712) and the name of
// at most 64 bytes (else 61716). The month and day must make a date of the
// year 1900 (so February 29 is refused) unless they are 3/0 or 9/0 with
// "国民の祝日" checked, an equinox record (else 61738 with "month/day"); then
// the name must not be empty (else 61755). Shows the message of the first
// failure and names it; on None, holiday holds month, day, name and the flag
// (its years untouched).
HolidayFailure CheckHolidayFields(const HolidayTexts& texts, CHolidayRec& holiday);

} // namespace koyo

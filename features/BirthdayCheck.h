#pragma once

#include "options/CBirthRec.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace koyo {

// The OK rules shared by the birthday window and the first-start birth-date
// window.

inline constexpr std::size_t kMaxNameBytes = 64;

enum class BirthdayField { Year, Month, Day, Name };
// What stopped OK: the field whose text was refused, or the date.
enum class BirthdayFailure { None, Year, Month, Day, Name, Date };

// The texts of the four fields; the name in CP932.
struct BirthdayTexts {
    std::string_view year, month, day, name;
};

// The order in which a window reads its fields.
using BirthdayOrder = std::array<BirthdayField, 4>;

// Reads the fields in order: year, month and day are whole numbers (else
// message 61712) and the name holds at most 64 bytes (else 61716). Then the
// three numbers must make a date of the years 1900..3000 (else 61738 with
// "year/month/day"), and only then the name must not be empty (else 61755).
// Shows the message of the first failure and names it; on None, person holds
// the date and the name.
BirthdayFailure CheckBirthdayFields(const BirthdayTexts& texts, const BirthdayOrder& order,
                                    CBirthRec& person);

} // namespace koyo

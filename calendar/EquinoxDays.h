#pragma once

#include <array>
#include <cstdint>

namespace koyo {

inline constexpr std::uint16_t kEquinoxFirstYear = 1900;
inline constexpr std::uint16_t kEquinoxLastYear = 2150;

// The equinox days of the years 1900 to 2150, one entry per year: the high
// byte is the day of March of the vernal equinox day, the low byte the day of
// September of the autumnal equinox day.
extern const std::array<std::uint16_t, kEquinoxLastYear - kEquinoxFirstYear + 1> EquinoxDays;

// The entry of EquinoxDays for the year; 0 (no equinox day) outside 1900..2150.
std::uint16_t EquinoxEntry(std::uint16_t year);

} // namespace koyo

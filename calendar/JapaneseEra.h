#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace koyo {

// A date's year in the Japanese era calendar (和暦), from 明治 on.
struct EraYear {
    int era = 0;  // 0 明治, 1 大正, 2 昭和, 3 平成, 4 令和
    int year = 0; // 1 for the first (元年)
};

// The era year of a Gregorian date; nullopt before the first day of 明治.
std::optional<EraYear> JapaneseEraOf(int year, int month, int day);

// "令和8年", "令和元年" (CP932).
std::string EraYearText(const EraYear& era);

} // namespace koyo

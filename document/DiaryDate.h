#pragma once

#include <cstdint>

namespace koyo {

// A calendar date as the diary passes it around: year, month 1..12, day 1..31.
struct DiaryDate {
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;

    bool operator==(const DiaryDate&) const = default;
};

} // namespace koyo

#pragma once

#include <cstdint>
#include <string>

namespace koyo::cli {

// One day as the commands print it: the date, its weekday, the marks and the
// text, already in UTF-8.
struct DayRecord {
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t weekday = 0; // 1 = Sunday .. 7 = Saturday; 0 = the date does not exist
    std::uint8_t weather = 0;
    std::uint8_t feeling = 0;
    std::string text; // line ends as the diary holds them (CR LF)
};

} // namespace koyo::cli

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace koyo {

// One holiday: a fixed month and day within a range of years, or, with day 0
// and the national flag set in month 3 or 9, the equinox day of every year.
class CHolidayRec {
public:
    CHolidayRec() = default;
    // A record from its fields; the name is CP932.
    CHolidayRec(int month, int day, int firstYear, int lastYear, bool national, std::string name)
        : month(static_cast<std::uint8_t>(month)), day(static_cast<std::uint8_t>(day)),
          firstYear(static_cast<std::uint16_t>(firstYear)),
          lastYear(static_cast<std::uint16_t>(lastYear)), national(national ? 1 : 0),
          name(std::move(name)) {}

    // Fills the record from a "month,day,first,last,national,name" line;
    // false when the line does not have that form.
    bool FromLine(std::string_view line);
    // The options-file line when forFile is set, else the list-box line
    // "MM月DD日 [国]  name" (私 for an own holiday).
    void ToText(std::string& text, bool forFile) const;

    bool IsEquinox() const { return day == 0 && national != 0 && (month == 3 || month == 9); }

    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint16_t firstYear = 0; // 0: no lower bound
    std::uint16_t lastYear = 0;  // 0: no upper bound
    std::int32_t national = 0;   // nonzero: a national holiday
    std::string name;            // CP932
};

} // namespace koyo

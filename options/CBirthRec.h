#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace koyo {

// One person's birthday.
class CBirthRec {
public:
    // Fills the record from a "year,month,day,name" line; false when the line
    // does not have that form.
    bool FromLine(std::string_view line);
    // The options-file line when forFile is set, else the list-box line
    // "YYYY年MM月DD日  name".
    void ToText(std::string& text, bool forFile) const;

    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::string name; // CP932
};

} // namespace koyo

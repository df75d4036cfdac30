#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace koyo {

// One time-stamp format, inserted with Alt and the digit '1' + key.
class CTimeRec {
public:
    // Fills the record from a "key,kind,format" line; false when the line does
    // not have that form.
    bool FromLine(std::string_view line);
    // The options-file line when forFile is set, else the list-box line
    // "Alt+N  sample" with the stamp the record makes now.
    void ToText(std::string& text, bool forFile) const;
    // The text the record inserts now: the current date and time formatted by
    // the standard strftime conversions in the current locale (%x, %X and %c
    // give the locale's date, time, and date and time); a '%' that starts no
    // standard conversion and every other character are copied. Empty for an
    // empty format.
    std::string GetStampText() const;

    std::int32_t key = 0;  // 0..2
    std::int32_t kind = 0; // 0 date, 1 time, 2 date and time
    std::string format;    // CP932, strftime conventions
};

} // namespace koyo

/*
 * Converts a holiday between its options-file line, its fields and its CP932 list-box line.
 */
#include "options/CHolidayRec.h"

#include "options/RecordText.h"
#include "text/Cp932.h"

namespace koyo {

bool CHolidayRec::FromLine(std::string_view line) {
    // Parsed into a local array first, so a malformed line leaves the numeric fields unchanged.
    std::int32_t n[5];
    if (!ParseRecordLine(line, n, name))
        return false;
    // Each number is kept in the width of its field, as the file format defines.
    month = static_cast<std::uint8_t>(n[0]);
    day = static_cast<std::uint8_t>(n[1]);
    firstYear = static_cast<std::uint16_t>(n[2]);
    lastYear = static_cast<std::uint16_t>(n[3]);
    // Kept as the full number: a 2 counts as national and is written back as 2.
    national = n[4];
    return true;
}

void CHolidayRec::ToText(std::string& text, bool forFile) const {
    if (forFile) {
        text = MakeRecordLine({month, day, firstYear, lastYear, national}, name);
        return;
    }
    static const std::string format = Utf8ToCp932("%02d月%02d日 [%s]  %s");
    static const std::string ownMark = Utf8ToCp932("私");
    static const std::string nationalMark = Utf8ToCp932("国");
    // An equinox record has day 0, so the March one shows as 03月00日.
    text = FormatText(format.c_str(), month, day, (national ? nationalMark : ownMark).c_str(),
                      name.c_str());
}

} // namespace koyo

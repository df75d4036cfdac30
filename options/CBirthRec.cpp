/*
 * Converts a birthday between its options-file line, its fields and its CP932 list-box line.
 */
#include "options/CBirthRec.h"

#include "options/RecordText.h"
#include "text/Cp932.h"

namespace koyo {

bool CBirthRec::FromLine(std::string_view line) {
    std::int32_t n[3];
    if (!ParseRecordLine(line, n, name))
        return false;
    // The numbers wrap to their field's width, so month 257 becomes 1.
    year = static_cast<std::uint16_t>(n[0]);
    month = static_cast<std::uint8_t>(n[1]);
    day = static_cast<std::uint8_t>(n[2]);
    return true;
}

void CBirthRec::ToText(std::string& text, bool forFile) const {
    if (forFile) {
        text = MakeRecordLine({year, month, day}, name);
        return;
    }
    // Converted to CP932 once, to match the encoding of name.
    static const std::string format = Utf8ToCp932("%4d年%02d月%02d日  %s");
    text = FormatText(format.c_str(), year, month, day, name.c_str());
}

} // namespace koyo

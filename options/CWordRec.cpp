/*
 * Converts a short sentence record from and to its options-file line and builds its shortcut text,
 * where key 0 shows as Ctrl+Alt+A and 25 as Ctrl+Alt+Z.
 */
#include "options/CWordRec.h"

#include "options/RecordText.h"

namespace koyo {

bool CWordRec::FromLine(std::string_view line) {
    std::int32_t n[1];
    if (!ParseRecordLine(line, n, text))
        return false;
    key = n[0];
    return true;
}

void CWordRec::ToText(std::string& out, bool forFile) const {
    out = forFile ? MakeRecordLine({key}, text)
                  : FormatText("Ctrl+Alt+%c  %s", 'A' + key, text.c_str());
}

std::string CWordRec::KeyText() const {
    return FormatText("Ctrl+Alt+%c", 'A' + key);
}

} // namespace koyo

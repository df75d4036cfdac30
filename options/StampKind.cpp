/*
 * Maps a stamp kind to its conversion, and moves a record to another kind by swapping one letter
 * of its format, so that the user text around it survives.
 */
#include "options/StampKind.h"

#include "options/CTimeRec.h"
#include "options/OptionLists.h"

#include <memory>
#include <string>

namespace koyo {

std::string_view KindConversion(std::int32_t kind) {
    switch (kind) {
    case 0:
        return "%x";
    case 1:
        return "%X";
    case 2:
        return "%c";
    default:
        return {};
    }
}

CTimeRec& SetStampKind(OptionLists& lists, std::int32_t key, CTimeRec* record, std::int32_t kind) {
    if (kind < 0 || kind > 2)
        kind = 0;
    const std::string_view conversion = KindConversion(kind);
    if (!record) {
        const std::string format = "(" + std::string(conversion) + ")";
        lists.m_times.push_back(std::make_unique<CTimeRec>(CTimeRec{key, kind, format}));
        return *lists.m_times.back();
    }
    const std::string_view current = KindConversion(record->kind);
    // An empty search string would be found at 0 and the character at index 1 overwritten, hence
    // the check. Going from kind 0 to 2, "on %x" matches at 3 and index 4 changes from x to c.
    const std::size_t at = current.empty() ? std::string::npos : record->format.find(current);
    if (at == std::string::npos)
        record->format += conversion;
    else
        record->format[at + 1] = conversion[1];
    record->kind = kind;
    return *record;
}

} // namespace koyo

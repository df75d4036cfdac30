/*
 * Checks the search fields in a fixed order and fills the query only when all have passed, so a
 * failed check leaves the caller's query as it was.
 */
#include "features/SearchKeyCheck.h"

#include "calendar/Calendar.h"
#include "framework/FieldTransfer.h"
#include "framework/Messages.h"
#include "store/DiaryStrings.h"

#include <optional>

namespace koyo {

SearchKeyFailure CheckSearchKey(std::string_view key, bool inRange, std::string_view firstYear,
                                std::string_view lastYear, SearchQuery& query) {
    // Both stay empty without a range, so they are read only where inRange holds.
    std::optional<unsigned> first, last;
    if (inRange) {
        if (!(first = ParseUnsignedField(firstYear)))
            return SearchKeyFailure::FirstYear;
        if (!(last = ParseUnsignedField(lastYear)))
            return SearchKeyFailure::LastYear;
    }
    if (key.empty()) {
        ShowMessage(ids::SearchKeyRequired);
        return SearchKeyFailure::Key;
    }
    if (inRange) {
        const auto inYears = [](unsigned year) { return year >= kFirstYear && year <= kLastYear; };
        if (!inYears(*first) || !inYears(*last)) {
            ShowMessage(ids::SearchYearRange);
            // When both years are out of range the first is named: 1899 and 3001 give FirstYear.
            return inYears(*first) ? SearchKeyFailure::LastYear : SearchKeyFailure::FirstYear;
        }
        // Equal years pass and search a single year.
        if (*last < *first) {
            ShowMessage(ids::SearchYearOrder);
            return SearchKeyFailure::LastYear;
        }
    }
    query.key = std::string(key);
    query.inRange = inRange;
    // The range check above keeps the year small enough for 16 bits.
    query.firstYear = inRange ? static_cast<std::uint16_t>(*first) : 0;
    query.lastYear = inRange ? static_cast<std::uint16_t>(*last) : 0;
    return SearchKeyFailure::None;
}

} // namespace koyo

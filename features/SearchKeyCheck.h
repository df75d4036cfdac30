#pragma once

#include "features/EntryQueries.h"

#include <string_view>

namespace koyo {

// What stopped the search key window's OK: the field at fault.
enum class SearchKeyFailure { None, Key, FirstYear, LastYear };

// Checks the search key window's fields on OK, in its order: with a range
// chosen, each year field must be an unsigned decimal number (else 61719);
// the key must not be empty (61765); with a range, both years must lie in
// 1900..3000 (61763) and the last must not come before the first (61764).
// The year fields of a whole-diary search are not read. Shows the message of
// the first failure and names its field; on None, query holds the key and
// the range (its fold flag is left alone).
SearchKeyFailure CheckSearchKey(std::string_view key, bool inRange, std::string_view firstYear,
                                std::string_view lastYear, SearchQuery& query);

} // namespace koyo

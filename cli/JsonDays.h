#pragma once

#include "cli/DayRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace koyo::cli {

// A day of a JSON file that is not imported: which one ("2021-03-04", or
// the place of an entry whose date cannot be read) and why.
struct RefusedDay {
    std::string day;
    std::string reason;
};

// What a JSON file holds for the diary. The days' texts are UTF-8 as the
// file gives them; weekday stays 0 (the diary knows it from the date).
struct JsonDays {
    std::vector<DayRecord> days;
    std::vector<RefusedDay> refused;
    // Not empty when the file cannot be read as a whole ("line L, column C:
    // ..."): then nothing of it is imported.
    std::string error;
};

// The days of a JSON file of one of two kinds, told apart by the value at
// the top:
// - an array: what `koyo-cli export --format json` writes, one object per
//   day with year, month, day, weekday (ignored), weather, feeling and text.
//   A member of another name, a value of the wrong kind, a mark outside 0..12
//   or a date given twice refuses that day;
// - an object with "entries": jrnl's JSON export, objects with date
//   "YYYY-MM-DD", time "HH:MM", title and body; the other members (tags,
//   starred, ...) carry no text and are passed over. The entries of one date
//   become one day in time order, each its title on the first line and its
//   body after it, a blank line between them. An entry that cannot be read
//   refuses its whole date, so a day never comes in with part of its text.
// A date must lie in the diary's years 1900..3099 and name a day of the
// year of 366 days (29 February of a common year is a day the diary holds).
JsonDays ReadJsonDays(std::string_view json);

// Whether a file starting with these bytes is JSON: after an optional byte
// order mark and white space, "[" or "{".
bool LooksLikeJson(std::string_view head);

} // namespace koyo::cli

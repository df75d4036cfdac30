#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace koyo::test {

struct DayNote {
    int month;
    int day;
    const char* utf8;
};

// Writes an anniversary-kind file (MYANIV.365 or PUBLIC.365 alike) holding
// the given texts of the year 1904.
void MakeAnnivFile(const std::string& path, std::initializer_list<DayNote> days);

// The text of a day in an anniversary-kind file on disk, read from a copy so
// that a store holding the file does not stand in the way; empty for none.
std::string AnnivTextOnDisk(const std::string& path, int month, int day);

} // namespace koyo::test

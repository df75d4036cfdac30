#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace koyo {

// koyo-cli holidays YEAR [--options FILE]
//
// Prints every holiday of the year as "YYYY-MM-DD name" lines (UTF-8) in
// date order, as the day view names them: from the given options file, or
// from SAMPLE.OPT of the application folder. args are the words after
// "holidays". Gives 0 on success, 1 for a bad year or an unreadable file, 2
// for a wrong command line.
int HolidaysCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace koyo

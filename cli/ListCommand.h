#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace koyo::cli {

// koyo-cli list FILE YEAR [--written]: the day list of the entry list window
// for the year, every date (全書きだし) or with --written the written days
// only (記入日のみ), each with the start of its first line.
int ListCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);

} // namespace koyo::cli

#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace koyo::cli {

// koyo-cli show FILE YYYY-MM-DD: the multi-year page of the date, that is
// the day in its year and in the two years before.
// `args` are the words after the command; the result is the exit code.
int ShowCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);

} // namespace koyo::cli

#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace koyo::cli {

// koyo-cli write FILE YYYY-MM-DD [--weather N] [--feeling N]: the day's text
// from `in` (UTF-8) and its marks, saved as the program saves.
// `args` are the words after the command; the result is the exit code.
int WriteCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err);

} // namespace koyo::cli

#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace koyo::cli {

// koyo-cli day MM-DD [--encyclopedia FILE] [--anniversaries FILE]: the
// encyclopedia's text of the day and the user's anniversary note of it, from
// PUBLIC.365 and MYANIV.365 of the application folder unless other files are
// named. A missing anniversary file of the application folder holds no notes.
// `args` are the words after the command; the result is the exit code.
int DayCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);

} // namespace koyo::cli

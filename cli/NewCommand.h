#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace koyo::cli {

// koyo-cli new FILE: creates an empty diary; never replaces an existing file.
// `args` are the words after the command; the result is the exit code.
int NewCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);

} // namespace koyo::cli

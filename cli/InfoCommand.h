#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace koyo::cli {

// koyo-cli info FILE: what the header of a diary says, read only.
// `args` are the words after the command; the result is the exit code.
int InfoCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);

} // namespace koyo::cli

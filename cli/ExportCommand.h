#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace koyo::cli {

// koyo-cli export FILE --format json|markdown|text: every written day in
// date order, read only.
// `args` are the words after the command; the result is the exit code.
int ExportCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);

} // namespace koyo::cli

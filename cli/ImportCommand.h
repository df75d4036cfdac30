#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace koyo::cli {

// koyo-cli import OLD.TXT: converts an old text diary (1.0, 1.1) or an
// anniversary text into a container of the same name, as the program does
// when it opens one; the text stays beside it as OLD.TXT.OLD.
int ImportCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);

} // namespace koyo::cli

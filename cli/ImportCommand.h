#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace koyo::cli {

// koyo-cli import, for two kinds of file told apart by their contents:
// - import OLD.TXT converts an old text diary (1.0, 1.1) or an anniversary
//   text into a container of the same name, as the program does when it
//   opens one; the text stays beside it as OLD.TXT.OLD;
// - import FILE.json DIARY [--password-file F] writes the days of a JSON
//   file (the export's own, or jrnl's) into the diary with one save. A day
//   that cannot be written is named with the reason and left out, the
//   others are imported, and the exit code is then 1.
int ImportCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);

} // namespace koyo::cli

#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace koyo::cli {

// koyo-cli backup FILE FOLDER [--keep N]: the verified backup copy of the
// saved diary, made now. The diary itself is only read.
int BackupCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);

} // namespace koyo::cli

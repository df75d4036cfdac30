#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace koyo::cli {

// koyo-cli password FILE [--remove] [--password-file F]: sets or changes the
// diary's password (asking for the current one when there is one, then for
// the new one twice), or removes it (asking for it first).
int PasswordCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err);

} // namespace koyo::cli

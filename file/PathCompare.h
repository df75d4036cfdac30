#pragma once

#include <string>

namespace koyo {

// Whether two paths name the same file: on Linux by the file itself (or the
// normalised absolute path when one does not exist), on Windows without
// regard to letter case.
bool SamePath(const std::string& a, const std::string& b);

} // namespace koyo

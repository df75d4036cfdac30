#pragma once

#include <string>

namespace koyo {

// Access tests of the options code. A file whose permissions grant nobody
// write access counts as read-only even for a user who could override that
// (root), as the read-only attribute does on Windows.

// An existing file that can be read.
bool CanReadFile(const std::string& path);
// An existing file that can be read and written and is not marked read-only.
bool CanReadWriteFile(const std::string& path);
// An existing folder in which files can be created.
bool CanWriteFolder(const std::string& path);

} // namespace koyo

#pragma once

#include <string>
#include <string_view>

namespace koyo {

// Whole-file reads and replacements over the file layer (file/File.h).

// Reads the whole file; false when it cannot be opened or read.
bool ReadFileContents(const std::string& path, std::string& bytes);

// Replaces the file at path with bytes without ever leaving it half written:
// the bytes go to a temporary file in the same folder, are flushed to the
// disk and the temporary file is renamed over the target. A file made new is
// readable and writable by the user only; a replaced one keeps its permissions.
//
// Gives false, with nothing written, when the file cannot be replaced at all
// (the target is marked read-only, or no file can be created in its folder).
// Throws FileError naming path when writing, flushing or renaming fails; the
// target then keeps its previous contents and the temporary file is removed.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

} // namespace koyo

#pragma once

#include "options/OptionLists.h"

#include <string>

namespace koyo {

// The options file: the four lists as CP932 text with CR LF line ends, a
// title line, then per non-empty list a section line, the record count and
// one record line per record.

// The names of the options files in the application folder.
inline constexpr const char* kOptionFileName = "KOYO.OPT";
inline constexpr const char* kSampleFileName = "SAMPLE.OPT";

enum class OptionFileAccess { Read, ReadWrite };

// Appends the records of the file to the lists. Shows 61756 when the file is
// missing or lacks the access asked for, 61757 when it cannot be read (both
// give false, the lists unchanged), and 61758 for each bad count or record
// line, which is dropped while reading goes on.
bool ReadOptionFile(const std::string& path, OptionLists& lists,
                    OptionFileAccess access = OptionFileAccess::Read);

// The file text of the lists.
std::string OptionFileText(const OptionLists& lists);

// Replaces the file with the lists (see ReplaceFileContents). False without a
// message when the file cannot be replaced at all; a failure while writing is
// shown with the message of its cause and leaves the previous file.
bool WriteOptionFile(const std::string& path, const OptionLists& lists);

} // namespace koyo

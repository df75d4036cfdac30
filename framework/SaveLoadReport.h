#pragma once

#include "file/FileError.h"

#include <string>

namespace koyo {

// The name of a file without its folder, as the default messages show it.
std::string FileTitle(const std::string& path);

// The message that tells of a failed open or save: its string id and what
// its "%1" names.
struct SaveLoadMessage {
    unsigned id;
    std::string argument;
};

// The message for a failed open or save. With a file error the cause's
// message names the failing file (or "無題のﾌｧｲﾙ" when it names none); without
// one, the default message (0: the open or save default, by `saving`) names
// the file's title.
SaveLoadMessage DescribeSaveLoadException(const std::string& fileName, const FileError* error,
                                          bool saving, unsigned defaultId);
// Shows that message.
void ReportSaveLoadException(const std::string& fileName, const FileError* error, bool saving,
                             unsigned defaultId);

} // namespace koyo

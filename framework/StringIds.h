#pragma once

#include "file/FileError.h"

// Ids of the framework's texts in the string table. The numbers are fixed:
// they name the same texts in every part of the program and in the tests.
// The application adds its own ids in the same namespace.
namespace koyo::ids {

// Ids of the texts in the string table. The numbers are fixed: they name the
// same texts in every part of the program and in the tests.
inline constexpr unsigned AppTitle = 57344;
inline constexpr unsigned IdleMessage = 57345;
inline constexpr unsigned FailedToOpenDoc = 61697;
inline constexpr unsigned FailedToSaveDoc = 61698;
inline constexpr unsigned AskToSaveDoc = 61699;
inline constexpr unsigned ParseInt = 61712;
inline constexpr unsigned ParseIntRange = 61714;
inline constexpr unsigned ParseStringSize = 61716;
inline constexpr unsigned ParseUnsigned = 61719;
inline constexpr unsigned FailedToRead = 61733;
inline constexpr unsigned FailedToWrite = 61734;
// Messages of the file errors, by cause: FileErrorNone + cause number.
inline constexpr unsigned FileErrorNone = 61856;
inline constexpr unsigned FileErrorLast = 61871;
// Stands for the file name when a failure names no file.
inline constexpr unsigned UntitledFile = 61440;
// Texts of our own for files that cannot be written.
inline constexpr unsigned ReadOnlyTitle = 62110;
inline constexpr unsigned ReadOnlySaveAs = 62111;
inline constexpr unsigned ReplaceReadOnly = 62112;

// The message of a file error: FileErrorNone + the cause's number.
constexpr unsigned FileErrorMessage(FileCause cause) {
    return FileErrorNone + static_cast<unsigned>(cause);
}

} // namespace koyo::ids

#pragma once

#include <stdexcept>
#include <string>

namespace koyo {

// Why a file operation failed. The order gives the message ids:
// ids::FileErrorMessage(cause).
enum class FileCause {
    None,
    Generic,
    FileNotFound,
    BadPath,
    TooManyOpenFiles,
    AccessDenied,
    InvalidFile,
    RemoveCurrentDir,
    DirectoryFull,
    BadSeek,
    HardIO,
    SharingViolation,
    LockViolation,
    DiskFull,
    EndOfFile,
    NotRegularFile, // a folder, a pipe or a device where a file was expected
};

// The one error the file layer throws: the cause and the file it concerns.
class FileError : public std::runtime_error {
public:
    FileError(FileCause cause, std::string fileName, int osError = 0);

    // The same failure told about another file: the one the user chose rather
    // than a temporary file beside it.
    FileError About(std::string fileName) const {
        return FileError(m_cause, std::move(fileName), m_osError);
    }

    FileCause Cause() const { return m_cause; }
    const std::string& FileName() const { return m_fileName; }
    int OsError() const { return m_osError; }

private:
    FileCause m_cause;
    std::string m_fileName;
    int m_osError;
};

// The cause that an operating-system error number stands for.
FileCause CauseFromErrno(int error);

} // namespace koyo

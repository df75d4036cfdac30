/*
 * Answers whether a path can be read, rewritten or used as a folder for new files. Each test first
 * checks the kind of the entry, then asks the system about the rights of the process; the write
 * tests also look at the permission bits. A missing path simply gives false, since errors go into
 * an error code.
 */
#include "options/FileAccess.h"

#include <filesystem>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace koyo {
namespace {

namespace fs = std::filesystem;

// The values are the mode bits _access takes, so Windows gets them unchanged.
enum AccessMode { kRead = 4, kWrite = 2 };

bool HasAccess(const std::string& path, int mode) {
#ifdef _WIN32
    return _access(path.c_str(), mode) == 0;
#else
    return access(path.c_str(), (mode & kRead ? R_OK : 0) | (mode & kWrite ? W_OK : 0)) == 0;
#endif
}

bool MarkedWritable(const fs::file_status& status) {
    constexpr auto anyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & anyWrite) != fs::perms::none;
}

} // namespace

bool CanReadFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && HasAccess(path, kRead);
}

bool CanReadWriteFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return fs::is_regular_file(status) && MarkedWritable(status) && HasAccess(path, kRead | kWrite);
}

bool CanWriteFolder(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return fs::is_directory(status) && MarkedWritable(status) && HasAccess(path, kWrite);
}

} // namespace koyo

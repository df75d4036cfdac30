#include "options/FileContents.h"

#include "file/FileError.h"
#include "options/FileAccess.h"
#include "file/File.h"

#include <filesystem>

namespace koyo {

bool ReadFileContents(const std::string& path, std::string& bytes) {
    try {
        File file;
        file.Open(path, OpenMode::Read, ShareMode::DenyNone);
        bytes.resize(file.Length());
        bytes.resize(file.Read(bytes.data(), bytes.size()));
        return true;
    } catch (const FileError&) {
        return false;
    }
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    const bool exists = FileExists(path);
    if (exists && !CanReadWriteFile(path))
        return false;
    const std::string folder = FolderOf(path);
    File temp;
    try {
        temp.CreateUnique(folder, HiddenSiblingPrefix(path), ".tmp");
    } catch (const FileError&) {
        return false;
    }
    try {
        temp.Write(bytes.data(), bytes.size());
        temp.Flush();
        if (exists)
            temp.CopyPermissionsFrom(path);
        temp.RenameTo(path);
    } catch (const FileError& error) {
        // Cleaning up is no part of the failure being reported.
        FileFaults::Suspend suspend;
        std::error_code ignored;
        std::filesystem::remove(temp.Path(), ignored);
        throw FileError(error.Cause(), path, error.OsError());
    }
    SyncFolder(folder);
    return true;
}

} // namespace koyo

#include "options/FileContents.h"

#include "file/FileError.h"
#include "options/FileAccess.h"
#include "file/File.h"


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

bool ReplaceFileContents(const std::string& named, std::string_view bytes) {
    // Through a symbolic link the file it names gets the bytes; the link stays.
    const std::string path = LinkTarget(named);
    const bool exists = FileExists(path);
    if (exists && !CanReadWriteFile(path))
        return false;
    const std::string folder = FolderOf(path);
    RemoveStaleSiblings(path, ".tmp");
    File temp;
    try {
        temp.CreateUnique(folder, HiddenSiblingPrefix(path), ".tmp");
    } catch (const FileError&) {
        return false;
    }
    try {
        temp.Write(bytes.data(), bytes.size());
        temp.Flush();
        // A file with other names, or one whose owner a new file cannot
        // take, is written in place: replacing it would part it from them.
        bool inPlace = false;
        if (exists) {
            temp.CopyPermissionsFrom(path);
            inPlace = HasOtherNames(path) || !temp.CopyOwnerFrom(path);
        }
        if (inPlace) {
            File target;
            target.Open(path, OpenMode::ReadWrite, ShareMode::DenyNone);
            OverwriteInPlace(target, temp, "");
            RemoveFileQuietly(temp.Path());
        } else {
            temp.RenameTo(path);
        }
    } catch (const FileError& error) {
        // Cleaning up is no part of the failure being reported.
        RemoveFileQuietly(temp.Path());
        throw FileError(error.Cause(), named, error.OsError());
    }
    SyncFolder(folder);
    return true;
}

} // namespace koyo

/*
 * Runs the checks one after another and returns the first problem found, with the test file last
 * because it is the only step that writes to the folder.
 */
#include "store/BackupFolderCheck.h"

#include "file/File.h"
#include "file/FileError.h"
#include "store/DiaryStrings.h"
#include "store/BackupSchedule.h"

#include <filesystem>
#include <system_error>

namespace koyo {

std::optional<std::uint64_t> FreeSpaceOf(const std::string& folder) {
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(folder, error);
    if (error)
        return std::nullopt;
    return static_cast<std::uint64_t>(space.available);
}

BackupFolderProblem CheckBackupFolder(const std::string& folder, std::uint64_t requiredSize,
                                      const std::string& targetPath, FreeSpaceQuery freeSpace) {
    const std::string normal = NormaliseBackupFolder(folder);
    std::error_code error;
    if (normal.empty() || !std::filesystem::is_directory(normal, error))
        return {ids::BackupFolderNotReady, {}};
    std::optional<std::uint64_t> free = freeSpace(normal);
    if (!free)
        return {ids::BackupFolderNotReady, {}};
    // When there is no file to replace, file_size sets the error and nothing is added. With 1000
    // bytes free and a 500-byte file replaced, a copy of 1499 bytes passes and one of 1500 does
    // not.
    const std::uintmax_t replaced = std::filesystem::file_size(targetPath, error);
    if (!error)
        *free += replaced;
    if (!(requiredSize < *free))
        return {ids::BackupDiskFull, std::to_string(requiredSize / 1024)};
    const std::string testPath = normal + (normal == "/" ? "" : "/") + "_$dyr000.tmp";
    try {
        File test;
        test.Open(testPath, OpenMode::Create, ShareMode::Exclusive);
        test.Close();
        RemoveFile(testPath);
    } catch (const FileError&) {
        // The file may already exist when a later step throws, so it is removed here as well.
        RemoveFileQuietly(testPath);
        return {ids::BackupFolderReadOnly, {}};
    }
    return {};
}

} // namespace koyo

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace koyo {

// What stops a backup into a folder: a message id with its argument, or
// nothing (messageId 0).
struct BackupFolderProblem {
    unsigned messageId = 0;
    std::string arg;
};

// Free bytes for this user on the file system of the folder; nullopt when it
// cannot be asked.
using FreeSpaceQuery = std::optional<std::uint64_t> (*)(const std::string& folder);
std::optional<std::uint64_t> FreeSpaceOf(const std::string& folder);

// The checks before a copy of requiredSize bytes goes to targetPath in the
// folder: it exists and is a folder (61770), has room for the copy — a file
// it replaces counts as free — (61771 with the size in KB), and takes a test
// file (61772).
BackupFolderProblem CheckBackupFolder(const std::string& folder, std::uint64_t requiredSize,
                                      const std::string& targetPath,
                                      FreeSpaceQuery freeSpace = FreeSpaceOf);

} // namespace koyo

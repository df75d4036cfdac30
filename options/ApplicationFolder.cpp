#include "options/ApplicationFolder.h"

#include "file/FileError.h"
#include "options/FileAccess.h"
#include "options/FileContents.h"
#include "options/OptionFile.h"
#include "store/CAnnivFiles.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

namespace koyo {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string InFolder(const std::string& folder, const char* name) {
    return (fs::path(folder) / name).string();
}

std::string ExecutableFolder() {
    std::error_code error;
#ifdef _WIN32
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    if (length == 0 || length == std::size(buffer))
        return {};
    const fs::path exe(std::wstring(buffer, length));
#else
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
#endif
    return exe.parent_path().string();
}

std::string UserDataFolder() {
    std::string base = Environment("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = Environment("HOME");
        if (home.empty())
            return {};
        base = (fs::path(home) / ".local" / "share").string();
    }
    return (fs::path(base) / "koyo").string();
}

// The first source folder that holds the file; empty when none does.
std::string ShippedCopy(const char* name, const FolderCandidates& candidates) {
    for (const std::string& source : {candidates.executableFolder, candidates.sharedDataFolder}) {
        if (!source.empty() && CanReadFile(InFolder(source, name)))
            return InFolder(source, name);
    }
    return {};
}

// Marks a copy as the shipped file's: the copy takes its modification time.
void TakeTimeOf(const std::string& shipped, const std::string& target) {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(shipped, error);
    if (!error)
        fs::last_write_time(target, time, error);
}

bool HasSizeAndTimeOf(const std::string& shipped, const std::string& target) {
    std::error_code errors[4];
    const bool same = fs::file_size(shipped, errors[0]) == fs::file_size(target, errors[1]) &&
                      fs::last_write_time(shipped, errors[2]) == fs::last_write_time(target, errors[3]);
    return same && std::none_of(std::begin(errors), std::end(errors),
                                [](const std::error_code& e) { return bool(e); });
}

// Gives a folder that lacks one of the shipped files (the sample options and
// the encyclopedia of days) the copy of the first source that has it.
void SeedShippedFiles(const std::string& folder, const FolderCandidates& candidates) {
    std::error_code error;
    fs::create_directories(folder, error);
    for (const char* name : {kSampleFileName, kEncyclopediaFileName}) {
        const std::string target = InFolder(folder, name);
        const std::string shipped = ShippedCopy(name, candidates);
        if (fs::exists(target, error) || shipped.empty())
            continue;
        fs::copy_file(shipped, target, error);
        // The installed copy may be read-only; the user's own copy need not be.
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, error);
        TakeTimeOf(shipped, target);
    }
}

// The encyclopedia is shipped data that nobody edits: a copy that differs
// from the one shipped (a former version's) is replaced by it. The lists of
// SAMPLE.OPT are the user's to change, so that copy stays as it is.
// A copy of the same size and modification time as the shipped file is that
// file, so a start compares the two whole only after the shipped one changed.
void RefreshEncyclopedia(const std::string& folder, const FolderCandidates& candidates) {
    const std::string shipped = ShippedCopy(kEncyclopediaFileName, candidates);
    const std::string target = InFolder(folder, kEncyclopediaFileName);
    std::string wanted, current;
    if (shipped.empty() || HasSizeAndTimeOf(shipped, target) ||
        !ReadFileContents(shipped, wanted) || !ReadFileContents(target, current))
        return;
    if (current != wanted) {
        try {
            ReplaceFileContents(target, wanted);
        } catch (const FileError&) {
            return; // the former version still serves until a later start replaces it
        }
    }
    TakeTimeOf(shipped, target);
}

// The installed data folder: beside the program as installed (bin/../share/koyo),
// wherever the installation was put, else where the build meant to install it.
std::string SharedDataFolder(const std::string& executableFolder) {
    if (!executableFolder.empty()) {
        const std::string beside =
            (fs::path(executableFolder).parent_path() / KOYO_RELATIVE_DATA_DIR).string();
        if (CanReadFile(InFolder(beside, kSampleFileName)))
            return beside;
    }
    return KOYO_SHARED_DATA_DIR;
}

} // namespace

FolderCandidates CurrentFolderCandidates() {
    const std::string executableFolder = ExecutableFolder();
    return {Environment("KOYO_APPDIR"), executableFolder, UserDataFolder(),
            SharedDataFolder(executableFolder)};
}

std::string ResolveApplicationFolder(const FolderCandidates& candidates) {
    std::string folder = candidates.appDirVariable;
    if (folder.empty() && !candidates.executableFolder.empty() &&
        CanReadFile(InFolder(candidates.executableFolder, kSampleFileName)) &&
        CanWriteFolder(candidates.executableFolder))
        return candidates.executableFolder;
    if (folder.empty())
        folder = candidates.userDataFolder;
    if (folder.empty())
        return ".";
    SeedShippedFiles(folder, candidates);
    RefreshEncyclopedia(folder, candidates);
    return folder;
}

std::string ResolveApplicationFolder() {
    return ResolveApplicationFolder(CurrentFolderCandidates());
}

} // namespace koyo

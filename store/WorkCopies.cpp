/*
 * Ties working copies on disk to the diaries they belong to and finds those an ended run left
 * behind. A record file beside each copy holds the diary's path as plain bytes; the search reads
 * it back to match copies, and removal deletes the pair. A copy has to lie in WorkCopyFolder to be
 * found later. The search is not read-only: stale copies are deleted while it runs.
 */
#include "store/WorkCopies.h"

#include "file/File.h"
#include "file/FileError.h"
#include "file/PathCompare.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstdio>

namespace koyo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecordSuffix = ".diary";

std::string RecordOf(const std::string& workPath) { return workPath + kRecordSuffix; }

// The C library's files rather than iostreams, whose locale set-up would
// cost every start of the program.
std::string Contents(const std::string& path) {
    std::string bytes;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, in))
            bytes.append(buffer, n);
        std::fclose(in);
    }
    return bytes;
}

std::string RecordedDiary(const std::string& workPath) { return Contents(RecordOf(workPath)); }

#ifndef _WIN32
// The folder, made when missing; false when it is not ours alone.
bool IsPrivateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    // symlink_status looks at the name itself, so a link to a folder is no directory here and is
    // refused.
    const auto status = fs::symlink_status(folder, error);
    return !error && fs::is_directory(status) &&
           (status.permissions() & (fs::perms::group_all | fs::perms::others_all)) == fs::perms::none;
}
#endif

} // namespace

std::string WorkCopyFolder() {
#ifndef _WIN32
    fs::path base;
    // An unset, empty or relative value is passed over: "/s" gives /s/koyo, while "s" falls
    // through to HOME.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        base = state;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        base = fs::path(home) / ".local" / "state";
    if (!base.empty() && IsPrivateFolder(base / "koyo"))
        return (base / "koyo").string();
#endif
    return TempFolder();
}

void RecordWorkCopy(const std::string& workPath, const std::string& diaryPath) {
    if (std::FILE* out = std::fopen(RecordOf(workPath).c_str(), "wb")) {
        std::fwrite(diaryPath.data(), 1, diaryPath.size(), out);
        std::fclose(out);
    }
}

void RemoveWorkCopy(const std::string& workPath) noexcept {
    RemoveFileQuietly(workPath);
    RemoveFileQuietly(RecordOf(workPath));
}

std::vector<std::string> OrphanedWorkCopies(const std::string& diaryPath) {
    std::error_code error;
    // Without the diary's time no copy can be judged, so none is offered or deleted.
    const auto saved = fs::last_write_time(diaryPath, error);
    if (error)
        return {};
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    for (const auto& item : fs::directory_iterator(WorkCopyFolder(), error)) {
        const std::string name = item.path().filename().string();
        // The suffix test also passes over the records, as DYR1.TMP.diary does not end in .TMP.
        // The size check comes first because substr throws when size() - 4 wraps round.
        if (name.rfind("DYR", 0) != 0 || name.size() < 4 || name.substr(name.size() - 4) != ".TMP")
            continue;
        const std::string copy = item.path().string();
        // Copies of other diaries stop here, before anything below could delete them.
        if (!SamePath(RecordedDiary(copy), diaryPath) || IsHeldOpen(copy))
            continue;
        // A copy as old as the diary counts as not newer and is removed.
        const auto written = fs::last_write_time(copy, error);
        if (error)
            continue;
        // A copy that holds nothing the diary lacks goes, even when it is
        // newer (a run that died after saving).
        if (written > saved && Contents(copy) != Contents(diaryPath))
            found.emplace_back(written, copy);
        else
            RemoveWorkCopy(copy);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> copies;
    for (auto& [written, copy] : found)
        copies.push_back(std::move(copy));
    return copies;
}

} // namespace koyo

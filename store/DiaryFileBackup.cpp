// Backup copies of a saved diary. A copy never replaces the previous backup
// until it is complete, flushed and read back equal to the diary, and only a
// complete copy counts as the last backup.

#include "store/DiaryFile.h"

#include "calendar/Clock.h"
#include "file/FileError.h"
#include "store/DiaryStrings.h"
#include "store/BackupQuestion.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace koyo {
namespace {

// Both comparison buffers have this size whatever the diary's length. The header is read into one
// of them as well, so the value must not fall below kHeaderSize.
constexpr std::size_t kCompareChunk = 64 * 1024;

} // namespace

bool CDiaryFile::ConfirmBackup(bool force) {
    if (!m_backup.enabled || m_backup.folder.empty())
        return false;
    const DateTime now = Now();
    // Forcing skips only the due check; a disabled backup or an empty folder has already ended the
    // call.
    if (!force && !IsBackupDue(m_backup, header.lastBackup, header.created, now))
        return false;
    // A zero lastBackup means no backup is recorded, so the creation date is shown instead.
    const double base = header.lastBackup != 0.0 ? header.lastBackup : header.created;
    BackupConfirmation confirmation;
    confirmation.folder = m_backup.folder;
    confirmation.settingText = BackupSettingText(m_backup);
    confirmation.diaryPath = path;
    confirmation.lastBackupText = DateTime::FromOleDate(base).Format("%c");
    confirmation.requiredSize = file.Length();
    confirmation.targetPath = BackupTargetPath(m_backup, path, now);
    return AskBackupConfirmation(confirmation);
}

bool CDiaryFile::CopyToBackup() {
    if (!file.IsOpen() || m_backup.folder.empty())
        return false;
    const DateTime now = Now();
    const std::string target = BackupTargetPath(m_backup, path, now);
    // The new date goes into a copy of the header, so a failed backup leaves the diary's own
    // lastBackup as it was. A read-only diary is copied with its date unchanged.
    DiaryHeader stamped = header;
    if (!readOnly)
        stamped.lastBackup = now.ToOleDate();
    if (!WriteVerifiedCopy(target, stamped.ToImage()))
        return false;
    if (!readOnly) {
        header.lastBackup = stamped.lastBackup;
        WriteHeader(true);
    }
    if (m_backup.generations > 1)
        RemoveExpiredBackups(target);
    return true;
}

bool CDiaryFile::WriteVerifiedCopy(const std::string& target, const HeaderImage& image) {
    File copy;
    try {
        // The temporary file is made in the target's folder, which lets the rename below finish
        // the job without moving data between volumes.
        copy.CreateUnique(FolderOf(target), HiddenSiblingPrefix(target), ".tmp");
        CopyWholeFile(file, copy);
        // CopyWholeFile also brought over the diary's header, which is now overwritten with the
        // stamped image.
        copy.Seek(0);
        copy.Write(image.data(), image.size());
        copy.Flush();
        File readBack;
        readBack.Open(copy.Path(), OpenMode::Read, ShareMode::DenyNone);
        if (!MatchesDiary(readBack, file, image)) {
            RemoveFileQuietly(copy.Path());
            Note(StoreError::Naming(ids::BackupMismatch, target));
            return false;
        }
        copy.RenameTo(target);
    } catch (const FileError& error) {
        RemoveFileQuietly(copy.Path());
        NoteFileError(target, error);
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

// Older dated copies go only after the newest one is in place.
void CDiaryFile::RemoveExpiredBackups(const std::string& target) const {
    const std::string folder = FolderOf(target);
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and names stays empty.
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
        names.push_back(item.path().filename().string());
    for (const std::string& name : ExpiredBackups(names, path, m_backup.generations))
        RemoveFileQuietly((std::filesystem::path(folder) / name).string());
}

// The copy's header is checked against the image, not the diary, because the diary's file does not
// carry the new backup date yet. Everything after the header must equal the diary byte for byte.
bool MatchesDiary(File& copy, File& diary, const HeaderImage& header) {
    const std::uint64_t length = diary.Length();
    if (copy.Length() != length || length < kHeaderSize)
        return false;
    std::vector<std::uint8_t> a(kCompareChunk);
    std::vector<std::uint8_t> b(kCompareChunk);
    copy.Seek(0);
    if (copy.Read(a.data(), kHeaderSize) != kHeaderSize ||
        std::memcmp(a.data(), header.data(), kHeaderSize) != 0)
        return false;
    // Reading the header already left the copy at this offset, so only the diary is moved.
    diary.Seek(kHeaderSize);
    for (std::uint64_t done = kHeaderSize; done < length;) {
        // With 150,000 bytes left after the header, the passes take 65,536, 65,536 and 18,928
        // bytes. A short read on either side counts as a mismatch.
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(kCompareChunk, length - done));
        if (copy.Read(a.data(), want) != want || diary.Read(b.data(), want) != want ||
            std::memcmp(a.data(), b.data(), want) != 0)
            return false;
        done += want;
    }
    return true;
}

} // namespace koyo

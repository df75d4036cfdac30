// Saving a store: the working copy is written beside the file and renamed
// over it, so that a complete diary stands at the path at every moment and a
// failed save leaves the diary and its previous version exactly as they were.

#include "store/DiaryFile.h"

#include "calendar/Clock.h"
#include "file/FileError.h"
#include "store/DiaryStrings.h"
#include "file/PathCompare.h"
#include "store/WorkCopies.h"

#include <random>

namespace koyo {
namespace {

// A hidden name beside the target that no file has yet.
std::string UnusedSiblingName(const std::string& target, const char* suffix) {
    static std::mt19937 random{std::random_device{}()};
    std::string base = FolderOf(target) + "/" + HiddenSiblingPrefix(target);
    for (;;) {
        std::string name = base + std::to_string(random() % 1000000) + suffix;
        if (!FileExists(name))
            return name;
    }
}

} // namespace

bool CDiaryFile::Save(const std::string& target, bool keepPrevious, bool force) {
    const bool samePath = !untitled && SamePath(target, path);
    if (samePath && !modified && !force)
        return true;
    // A diary open for reading only is copied as it is.
    header.saved = Now().ToOleDate();
    if (!readOnly && !WriteHeader(false))
        return false;
    // The file as it was before encryption holds its texts in the clear: it
    // is not kept as the previous version, and an older one goes.
    const bool keepOld = samePath && keepPrevious && saveCount == 0 && !m_clearCopyBehind &&
                         PreviousVersionPath(target) != target;
    File placed;
    if (!PutCopyInPlaceOf(target, samePath, keepOld, placed))
        return false;
    file = std::move(placed);
    path = target;
    // A read-only store has no working copy to name the new file.
    if (!workPath.empty())
        RecordWorkCopy(workPath, path);
    untitled = false;
    if (m_clearCopyBehind && samePath)
        RemoveFileQuietly(PreviousVersionPath(target));
    m_clearCopyBehind = false;
    // The save has succeeded whatever becomes of the backup.
    if (samePath && kind == KIND_DIARY && ConfirmBackup(force))
        CopyToBackup();
    modified = false;
    ++saveCount;
    return true;
}

// Writes the working copy to a new file beside the target, flushed to disk,
// with the target's permissions and owner.
CDiaryFile::Replacement CDiaryFile::WriteReplacement(const std::string& target,
                                                     File& replacement) {
    try {
        replacement.CreateUnique(FolderOf(target), HiddenSiblingPrefix(target), ".tmp");
        if (FileExists(target)) {
            replacement.CopyPermissionsFrom(target);
            if (!replacement.CopyOwnerFrom(target)) {
                RemoveFileQuietly(replacement.Path());
                return Replacement::OwnerNotKept;
            }
        }
    } catch (const FileError& error) {
        NoteFileError(target, error);
        return Replacement::Failed;
    }
    try {
        CopyWholeFile(Source(), replacement);
        return Replacement::Written;
    } catch (const FileError& error) {
        NoteFileError(target, error);
        RemoveFileQuietly(replacement.Path());
        return Replacement::Failed;
    }
}

// Writes the working copy over the file itself, for a file that must keep
// its identity; the previous version is then a copy.
bool CDiaryFile::WriteInPlace(const std::string& target, File& held, bool keepPrevious,
                              File& placed) {
    try {
        OverwriteInPlace(held, Source(), keepPrevious ? PreviousVersionPath(target) : "");
    } catch (const FileError& error) {
        NoteFileError(target, error);
        return false;
    }
    placed = std::move(held);
    return true;
}

bool CDiaryFile::PutCopyInPlaceOf(const std::string& named, bool holdsTarget, bool keepPrevious,
                                  File& placed) {
    // A save through a symbolic link changes the file the link names.
    const std::string target = LinkTarget(named);
    RemoveStaleSiblings(target, ".tmp");
    // Another name's existing file is held alone until it is replaced, so a
    // diary that another running copy has open is never pulled from under it.
    File guard;
    if (!holdsTarget && FileExists(target)) {
        try {
            guard.Open(target, OpenMode::ReadWrite, ShareMode::Exclusive);
        } catch (const FileError& error) {
            NoteFileError(target, error);
            return false;
        }
    }
    // A file with other names, or one whose owner a new file cannot take,
    // is written in place: replacing it would part it from them.
    bool inPlace = FileExists(target) && HasOtherNames(target);
    File replacement;
    if (!inPlace) {
        const Replacement written = WriteReplacement(target, replacement);
        if (written == Replacement::Failed)
            return false;
        inPlace = written == Replacement::OwnerNotKept;
    }
    if (inPlace)
        return WriteInPlace(target, holdsTarget ? file : guard, keepPrevious, placed);
    std::string previous;
    bool linked = false;
    try {
        if (keepPrevious && FileExists(target))
            previous = MakePreviousVersion(target, linked);
        if (ReplacingNeedsClosedTarget()) {
            guard.Close();
            if (holdsTarget)
                file.Close();
        }
        replacement.RenameTo(target);
    } catch (const FileError& error) {
        NoteFileError(target, error);
        RemoveFileQuietly(replacement.Path());
        RemoveFileQuietly(previous);
        if (holdsTarget)
            HoldDiaryAgain(target);
        return false;
    }
    if (!previous.empty()) {
        try {
            RenameFile(previous, PreviousVersionPath(target));
        } catch (const FileError& error) {
            NoteFileError(target, error);
            if (ReplacingNeedsClosedTarget())
                replacement.Close();
            RestoreAfterFailedSwap(target, previous, linked);
            return false;
        }
    }
    SyncFolder(FolderOf(target));
    placed = std::move(replacement);
    return true;
}

// Gives the file at the target a second name: a hard link where the file
// system has them, else a flushed copy. The target never stops existing.
std::string CDiaryFile::MakePreviousVersion(const std::string& target, bool& linked) {
    std::string name = UnusedSiblingName(target, ".old");
    linked = LinkFile(target, name);
    if (linked)
        return name;
    try {
        File copy;
        copy.Open(name, OpenMode::Create, ShareMode::Exclusive);
        copy.CopyPermissionsFrom(target);
        CopyWholeFile(file, copy);
    } catch (const FileError&) {
        RemoveFileQuietly(name);
        throw;
    }
    return name;
}

// Puts the old diary back at its name after the new one went in but its
// previous version could not be kept.
void CDiaryFile::RestoreAfterFailedSwap(const std::string& target, const std::string& previous,
                                        bool linked) {
    FileFaults::Suspend recovery;
    try {
        RenameFile(previous, target);
        if (!linked) // the restored diary is a copy: hold that file now
            file.Close();
        HoldDiaryAgain(target);
    } catch (const FileError& error) {
        NoteFileError(target, error);
    }
}

// Opens the diary again after a failed replacement closed it (Windows).
void CDiaryFile::HoldDiaryAgain(const std::string& target) {
    if (file.IsOpen())
        return;
    FileFaults::Suspend recovery;
    try {
        file.Open(target, OpenMode::ReadWrite, ShareMode::DenyWrite);
    } catch (const FileError& error) {
        NoteFileError(target, error);
    }
}

} // namespace koyo

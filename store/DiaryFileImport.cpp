// Converting the old text formats: the text is read into a new store, the
// text file is kept as NAME.OLD, and the new container takes its name. A
// failure at any step leaves the folder as it was.

#include "store/DiaryFile.h"

#include "file/FileError.h"
#include "framework/SaveLoadReport.h"
#include "store/DiaryStrings.h"
#include "store/LegacyImportReader.h"
#include "store/LegacyLineReader.h"

namespace koyo {
namespace {

constexpr const char* kOldSuffix = ".OLD";

void ReportOpenFailure(const std::string& path, const FileError& error) {
    ReportSaveLoadException(path, &error, false, ids::FailedToOpenDoc);
}

// Stores one imported day through the store's entry operations. False once
// the store can take no more (full: the message has been shown).
bool StoreDay(CDiaryFile& store, const ImportedDay& imported) {
    std::unique_ptr<CDiaryEntry> entry = store.GetEntry(imported.year, imported.month, imported.day);
    if (!entry)
        throw FileError(FileCause::Generic, store.workPath); // read failure, reported
    // The marks go first, so that a day of the same date met again replaces
    // them and a day with marks and no text keeps them.
    entry->weather = imported.weather;
    entry->feeling = imported.feeling;
    if ((entry->headBlock != 0 || imported.weather != 0 || imported.feeling != 0) &&
        !store.WriteMarks(*entry))
        return false;
    return store.WriteEntryText(*entry, imported.text);
}

// Reads the text file into the store; false after a reported failure.
bool ReadInto(CDiaryFile& store, const std::string& path, LegacyImportReader::Format format,
              std::string_view lineKey) {
    File text;
    try {
        text.Open(path, OpenMode::Read, ShareMode::DenyWrite);
    } catch (const FileError& error) {
        ReportOpenFailure(path, error);
        return false;
    }
    bool full = false;
    LegacyImportReader reader(
        format,
        [&](const ImportedDay& day) {
            // A full store keeps what it holds; the rest stays in NAME.OLD.
            if (!full)
                full = !StoreDay(store, day);
        },
        lineKey);
    LegacyLineReader lines([&](char* buffer, std::size_t size) { return text.Read(buffer, size); });
    try {
        while (std::optional<std::string> line = lines.Next())
            reader.Line(std::move(*line));
    } catch (const FileError& error) {
        if (error.FileName() == path)
            ReportOpenFailure(path, error); // a failure of the working copy is reported by the store
        return false;
    }
    try {
        reader.Finish();
    } catch (const FileError&) {
        return false; // reported by the store
    }
    return true;
}

// Moves the text file to NAME.OLD without ever replacing a file of that
// name: a second name by a hard link, then the first name removed (a rename
// where the file system has no hard links, after a look for NAME.OLD).
bool KeepAsOld(const std::string& path, const std::string& old) {
    try {
        if (LinkFile(path, old)) {
            RemoveFile(path);
        } else {
            if (FileExists(old))
                throw FileError(FileCause::AccessDenied, old);
            RenameFile(path, old);
        }
        return true;
    } catch (const FileError& error) {
        ReportOpenFailure(path, error.About(old));
        return false;
    }
}

// Undoes KeepAsOld after the container could not be saved.
void PutTextBack(const std::string& path, const std::string& old) {
    FileFaults::Suspend recovery;
    try {
        RemoveFileQuietly(path);
        RenameFile(old, path);
    } catch (const FileError& error) {
        ReportOpenFailure(path, error);
    }
}

} // namespace

bool CDiaryFile::ImportText(const std::string& path, std::uint16_t targetKind,
                            const std::string& protectWith, std::string_view lineKey) {
    CDiaryFile converted(targetKind);
    if (!converted.Create())
        return false;
    if (!protectWith.empty() && !converted.SetPassword(1, protectWith)) {
        ReportSaveLoadException(path, nullptr, false, ids::FailedToOpenDoc);
        return false;
    }
    const auto format = targetKind == KIND_DIARY ? LegacyImportReader::Format::OldDiary
                                                 : LegacyImportReader::Format::AnnivText;
    if (!ReadInto(converted, path, format, lineKey))
        return false;
    const std::string old = path + kOldSuffix;
    if (!KeepAsOld(path, old))
        return false;
    if (!converted.Save(path, false, false)) {
        PutTextBack(path, old);
        return false;
    }
    return true;
}

bool CDiaryFile::ImportAnnivText(const std::string& path) {
    return ImportText(path, KIND_ANNIV, {}, {});
}

bool CDiaryFile::ImportOldDiary(const std::string& path, const FileProbe& probed) {
    return ImportText(path, KIND_DIARY, probed.hasPassword ? probed.password : std::string(),
                      probed.lineKey ? std::string_view(probed.password) : std::string_view());
}

} // namespace koyo

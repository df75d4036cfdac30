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

// The errors of a conversion in the order they happened: those of the new
// store, taken before each of the conversion's own and at the end.
class ImportLog {
public:
    ImportLog(CDiaryFile& store, StoreErrors& errors) : m_store(store), m_errors(errors) {}
    ~ImportLog() { TakeStoreErrors(); }
    ImportLog(const ImportLog&) = delete;
    ImportLog& operator=(const ImportLog&) = delete;

    void Add(StoreError error) {
        TakeStoreErrors();
        m_errors.push_back(std::move(error));
    }
    // A failure to open the text file, or to put it aside.
    void AddOpenFailure(const std::string& path, const FileError& error) {
        Add(StoreError::FromFile(error, path));
    }

private:
    void TakeStoreErrors() {
        for (StoreError& error : m_store.TakeErrors())
            m_errors.push_back(std::move(error));
    }

    CDiaryFile& m_store;
    StoreErrors& m_errors;
};

// Stores one imported day through the store's entry operations. False once
// the store can take no more (full: the store has recorded it).
bool StoreDay(CDiaryFile& store, const ImportedDay& imported) {
    std::unique_ptr<CDiaryEntry> entry = store.GetEntry(imported.year, imported.month, imported.day);
    if (!entry)
        throw FileError(FileCause::Generic, store.WorkPath()); // read failure, recorded
    // The marks go first, so that a day of the same date met again replaces
    // them and a day with marks and no text keeps them.
    entry->weather = imported.weather;
    entry->feeling = imported.feeling;
    if ((entry->headBlock != 0 || imported.weather != 0 || imported.feeling != 0) &&
        !store.WriteMarks(*entry))
        return false;
    return store.WriteEntryText(*entry, imported.text);
}

// Reads the text file into the store; false after a failure.
bool ReadInto(CDiaryFile& store, const std::string& path, LegacyImportReader::Format format,
              std::string_view lineKey, ImportLog& log) {
    File text;
    try {
        text.Open(path, OpenMode::Read, ShareMode::DenyWrite);
    } catch (const FileError& error) {
        log.AddOpenFailure(path, error);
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
            log.AddOpenFailure(path, error); // a failure of the working copy is recorded by the store
        return false;
    }
    try {
        reader.Finish();
    } catch (const FileError&) {
        return false; // recorded by the store
    }
    return true;
}

// Moves the text file to NAME.OLD without ever replacing a file of that
// name: a second name by a hard link, then the first name removed (a rename
// where the file system has no hard links, after a look for NAME.OLD).
bool KeepAsOld(const std::string& path, const std::string& old, ImportLog& log) {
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
        log.AddOpenFailure(path, error.About(old));
        return false;
    }
}

// Undoes KeepAsOld after the container could not be saved.
void PutTextBack(const std::string& path, const std::string& old, ImportLog& log) {
    FileFaults::Suspend recovery;
    try {
        RemoveFileQuietly(path);
        RenameFile(old, path);
    } catch (const FileError& error) {
        log.AddOpenFailure(path, error);
    }
}

} // namespace

bool CDiaryFile::ImportText(const std::string& path, std::uint16_t targetKind,
                            const std::string& protectWith, std::string_view lineKey,
                            StoreErrors& errors) {
    CDiaryFile converted(targetKind);
    ImportLog log(converted, errors);
    if (!converted.Create())
        return false;
    if (!protectWith.empty() && !converted.SetPassword(1, protectWith)) {
        log.Add({ids::FailedToOpenDoc, FileTitle(path), path});
        return false;
    }
    const auto format = targetKind == KIND_DIARY ? LegacyImportReader::Format::OldDiary
                                                 : LegacyImportReader::Format::AnnivText;
    if (!ReadInto(converted, path, format, lineKey, log))
        return false;
    const std::string old = path + kOldSuffix;
    if (!KeepAsOld(path, old, log))
        return false;
    if (!converted.Save(path, false, false)) {
        PutTextBack(path, old, log);
        return false;
    }
    return true;
}

bool CDiaryFile::ImportAnnivText(const std::string& path, StoreErrors& errors) {
    return ImportText(path, KIND_ANNIV, {}, {}, errors);
}

bool CDiaryFile::ImportOldDiary(const std::string& path, const FileProbe& probed,
                                StoreErrors& errors) {
    return ImportText(path, KIND_DIARY, probed.hasPassword ? probed.password : std::string(),
                      probed.lineKey ? std::string_view(probed.password) : std::string_view(),
                      errors);
}

} // namespace koyo

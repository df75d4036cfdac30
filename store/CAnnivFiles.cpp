/*
 * Holds two month-and-day stores and reaches their texts through the entries of one fixed year.
 * OpenFiles fills the two pointers, and the other methods take a null pointer as a file that is
 * unavailable. The class passes a store's gathered errors to ReportErrorsOf after using it, so
 * callers only see a flag or an absent text.
 */
#include "store/CAnnivFiles.h"

#include "file/File.h"
#include "store/DiaryStrings.h"
#include "store/StoreError.h"

#include <filesystem>

namespace koyo {
namespace {

std::string InFolder(const std::string& folder, const char* name) {
    return (std::filesystem::path(folder) / name).string();
}

} // namespace

std::optional<std::string> ReadAnnivText(CDiaryFile& store, std::uint8_t month,
                                         std::uint8_t day) {
    const auto entry = store.GetEntry(kAnnivYear, month, day);
    // Head block 0 means that the day has no text.
    if (!entry || entry->headBlock == 0)
        return std::nullopt;
    return store.ReadEntryText(entry->headBlock);
}

CAnnivFiles::CAnnivFiles(std::string applicationFolder)
    : m_myAnnivPath(InFolder(applicationFolder, kAnnivFileName)),
      m_publicPath(InFolder(applicationFolder, kEncyclopediaFileName)) {}

CAnnivFiles::~CAnnivFiles() { CloseFiles(); }

bool CAnnivFiles::OpenFiles() {
    // Both files are opened before either result is tested, so a failure of the first does not
    // keep the second from opening.
    m_myAnniv = OpenAnniversaries();
    m_encyclopedia = OpenEncyclopedia();
    return m_myAnniv && m_encyclopedia;
}

// A file that is there but may not be written is taken as missing: the new
// empty file then cannot take its place, and the failure is reported. A file
// that is there but cannot be opened (damaged, a diary) is never replaced.
std::unique_ptr<CDiaryFile> CAnnivFiles::OpenAnniversaries() const {
    auto store = std::make_unique<CDiaryFile>(KIND_ANNIV);
    // The && binds tighter than the conditional, so Create and Save together form the second
    // branch, which writes a new empty store to the path.
    const bool opened = FileExists(m_myAnnivPath) && IsWritableFile(m_myAnnivPath)
                            ? store->Open(m_myAnnivPath, false)
                            : store->Create() && store->Save(m_myAnnivPath, false, false);
    // Reported before the return below, which destroys a store that failed together with its
    // errors.
    ReportErrorsOf(*store);
    if (!opened)
        return nullptr;
    return store;
}

std::unique_ptr<CDiaryFile> CAnnivFiles::OpenEncyclopedia() const {
    if (!FileExists(m_publicPath)) {
        ReportStoreError(StoreError::Naming(ids::EncyclopediaMissing, m_publicPath));
        return nullptr;
    }
    auto store = std::make_unique<CDiaryFile>(KIND_ANNIV);
    const bool opened = store->Open(m_publicPath, true);
    ReportErrorsOf(*store);
    if (!opened)
        return nullptr;
    return store;
}

void CAnnivFiles::CloseFiles(bool keepPrevious) {
    // The save needs the store, so it comes before the resets. Its result is not used: a failure
    // has been reported and the files close anyway. Once closed, a further call, such as the
    // destructor's, finds no store and saves nothing.
    SaveAnniversaries(keepPrevious);
    m_myAnniv.reset();
    m_encyclopedia.reset();
}

bool CAnnivFiles::SaveAnniversaries(bool keepPrevious) {
    if (!m_myAnniv)
        return true;
    const bool saved = m_myAnniv->Save(m_myAnnivPath, keepPrevious, false);
    ReportErrorsOf(*m_myAnniv);
    return saved;
}

CAnnivFiles::DayTexts CAnnivFiles::ShowDayTexts(std::uint8_t month, std::uint8_t day) {
    const auto textOf = [month, day](CDiaryFile* store) -> std::optional<std::string> {
        if (!store)
            return std::nullopt;
        // The entry is a temporary that lives to the end of this statement, so the pointer stays
        // valid throughout ShowEntryText.
        std::string text = store->ShowEntryText(store->GetEntry(kAnnivYear, month, day).get()).text;
        ReportErrorsOf(*store);
        return text;
    };
    return {textOf(m_myAnniv.get()), textOf(m_encyclopedia.get())};
}

bool CAnnivFiles::SaveAnniversaryText(std::string_view text, bool modified, std::uint8_t month,
                                      std::uint8_t day) {
    if (!modified || !m_myAnniv)
        return true;
    const auto entry = m_myAnniv->GetEntry(kAnnivYear, month, day);
    const bool stored = entry && m_myAnniv->WriteEntryText(*entry, text);
    ReportErrorsOf(*m_myAnniv);
    if (!stored)
        return false;
    // Called only once the text is stored, so a listener that reads the day gets the new note.
    if (m_listener)
        m_listener(month, day);
    return true;
}

std::optional<std::string> CAnnivFiles::GetDayText(int which, std::uint8_t month,
                                                   std::uint8_t day) {
    CDiaryFile* store = which == 0 ? m_myAnniv.get() : which == 1 ? m_encyclopedia.get() : nullptr;
    if (!store)
        return std::nullopt;
    // Unlike ShowDayTexts, this tells a day without a text from one with an empty text.
    std::optional<std::string> text = ReadAnnivText(*store, month, day);
    ReportErrorsOf(*store);
    return text;
}

} // namespace koyo

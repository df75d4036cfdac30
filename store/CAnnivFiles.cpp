#include "store/CAnnivFiles.h"

#include "file/File.h"
#include "framework/Messages.h"
#include "store/DiaryStrings.h"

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
    if (!entry || entry->headBlock == 0)
        return std::nullopt;
    return store.ReadEntryText(entry->headBlock);
}

CAnnivFiles::CAnnivFiles(std::string applicationFolder)
    : m_myAnnivPath(InFolder(applicationFolder, kAnnivFileName)),
      m_publicPath(InFolder(applicationFolder, kEncyclopediaFileName)) {}

CAnnivFiles::~CAnnivFiles() { CloseFiles(); }

bool CAnnivFiles::OpenFiles() {
    m_myAnniv = OpenAnniversaries();
    m_encyclopedia = OpenEncyclopedia();
    return m_myAnniv && m_encyclopedia;
}

// A file that is there but may not be written is taken as missing: the new
// empty file then cannot take its place, and the failure is reported. A file
// that is there but cannot be opened (damaged, a diary) is never replaced.
std::unique_ptr<CDiaryFile> CAnnivFiles::OpenAnniversaries() const {
    auto store = std::make_unique<CDiaryFile>(KIND_ANNIV);
    if (FileExists(m_myAnnivPath) && IsWritableFile(m_myAnnivPath)) {
        if (!store->Open(m_myAnnivPath, false))
            return nullptr;
    } else if (!store->Create() || !store->Save(m_myAnnivPath, false, false)) {
        return nullptr;
    }
    return store;
}

std::unique_ptr<CDiaryFile> CAnnivFiles::OpenEncyclopedia() const {
    if (!FileExists(m_publicPath)) {
        ShowMessage(ids::EncyclopediaMissing, m_publicPath);
        return nullptr;
    }
    auto store = std::make_unique<CDiaryFile>(KIND_ANNIV);
    if (!store->Open(m_publicPath, true))
        return nullptr;
    return store;
}

void CAnnivFiles::CloseFiles(bool keepPrevious) {
    SaveAnniversaries(keepPrevious);
    m_myAnniv.reset();
    m_encyclopedia.reset();
}

bool CAnnivFiles::SaveAnniversaries(bool keepPrevious) {
    return !m_myAnniv || m_myAnniv->Save(m_myAnnivPath, keepPrevious, false);
}

CAnnivFiles::DayTexts CAnnivFiles::ShowDayTexts(std::uint8_t month, std::uint8_t day) {
    const auto textOf = [month, day](CDiaryFile* store) -> std::optional<std::string> {
        if (!store)
            return std::nullopt;
        return store->ShowEntryText(store->GetEntry(kAnnivYear, month, day).get()).text;
    };
    return {textOf(m_myAnniv.get()), textOf(m_encyclopedia.get())};
}

bool CAnnivFiles::SaveAnniversaryText(std::string_view text, bool modified, std::uint8_t month,
                                      std::uint8_t day) {
    if (!modified || !m_myAnniv)
        return true;
    const auto entry = m_myAnniv->GetEntry(kAnnivYear, month, day);
    if (!entry)
        return false;
    if (!m_myAnniv->WriteEntryText(*entry, text))
        return false;
    if (m_listener)
        m_listener(month, day);
    return true;
}

std::optional<std::string> CAnnivFiles::GetDayText(int which, std::uint8_t month,
                                                   std::uint8_t day) {
    CDiaryFile* store = which == 0 ? m_myAnniv.get() : which == 1 ? m_encyclopedia.get() : nullptr;
    if (!store)
        return std::nullopt;
    return ReadAnnivText(*store, month, day);
}

} // namespace koyo

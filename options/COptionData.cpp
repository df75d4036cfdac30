#include "options/COptionData.h"

#include "calendar/Clock.h"
#include "file/FileError.h"
#include "framework/SettingsStore.h"
#include "options/BirthDateQuestion.h"
#include "options/FileAccess.h"
#include "options/FileContents.h"
#include "options/IniFile.h"
#include "options/OptionFile.h"
#include "options/SettingsTable.h"
#include "text/Cp932.h"

#include <filesystem>

namespace koyo {
namespace {

// The previous version of a file: the same name with its last character
// replaced by '$' (KOYO.OPT -> KOYO.OP$), as the diary keeps its own.
std::string PreviousVersionPath(const std::string& path) {
    return path.substr(0, path.size() - 1) + '$';
}

bool KeepPreviousVersion(const std::string& path) {
    std::string bytes;
    try {
        return ReadFileContents(path, bytes) &&
               ReplaceFileContents(PreviousVersionPath(path), bytes);
    } catch (const FileError&) {
        return false;
    }
}

} // namespace

COptionData::COptionData(SettingsStore& settings, std::string applicationFolder)
    : m_strAppFolder(std::move(applicationFolder)), m_settings(settings) {}

void COptionData::CopyFrom(const COptionData& other) {
    if (&other == this)
        return;
    m_strAppFolder = other.m_strAppFolder;
    CopySettings(*this, other);
    CopyListsFrom(other);
}

std::string COptionData::OptionFilePath(bool sample) const {
    return (std::filesystem::path(m_strAppFolder) / (sample ? kSampleFileName : kOptionFileName))
        .string();
}

bool COptionData::LoadOptionFile(bool sample) {
    // The sample file is only ever read, so it needs no write access.
    return ReadOptionFile(OptionFilePath(sample), *this,
                          sample ? OptionFileAccess::Read : OptionFileAccess::ReadWrite);
}

bool COptionData::SaveOptionFile() const {
    return WriteOptionFile(OptionFilePath(false), *this);
}

void COptionData::LoadAll() {
    const std::string optionFile = OptionFilePath(false);
    const bool optionFileUsable = CanReadWriteFile(optionFile);
    const bool initialised = !m_settings.GetProfileString(kVersionSection, kVersionValue).empty();
    if (initialised && optionFileUsable) {
        ReadSettings(*this, m_settings);
        LoadOptionFile(false);
        if (m_births.empty()) {
            m_bIsShow = 0;
            m_nBirthIdx = -1;
        }
        AddDefaultTimeStamps();
        return;
    }
    SetFirstRunDefaults();
    ImportLegacySettings();
    // A usable KOYO.OPT met on a first start holds the user's lists of an
    // earlier setup; it is rebuilt from the sample file, so its contents are
    // kept as KOYO.OP$ first, and left alone when that copy cannot be made:
    // then its lists are the ones in memory too, so that a later list edit
    // saves the user's lists and not the sample's over them.
    unsigned changes = OptionChange::All;
    if (optionFileUsable && !KeepPreviousVersion(optionFile)) {
        changes &= ~OptionChange::Lists;
        RemoveAll();
        LoadOptionFile(false);
        if (m_births.empty()) {
            m_bIsShow = 0;
            m_nBirthIdx = -1;
        }
        AddDefaultTimeStamps();
    }
    SaveSettings(changes);
}

void COptionData::SaveSettings(unsigned changes) {
    WriteSettings(*this, m_settings, changes);
    if (changes & OptionChange::Lists)
        SaveOptionFile();
}

void COptionData::ChooseAgePerson(int index) {
    m_nBirthIdx = index;
    SaveSettings(OptionChange::Age);
}

void COptionData::NextAgePerson() {
    const int next = m_nBirthIdx + 1;
    ChooseAgePerson(next < static_cast<int>(m_births.size()) ? next : 0);
}

void COptionData::ToggleAgeForm() {
    m_nBirthType = m_nBirthType == 0 ? 1 : 0;
    SaveSettings(OptionChange::Age);
}

void COptionData::NextTickerMode() {
    m_nType = (m_nType + 1) % 3;
    SaveSettings(OptionChange::Ticker);
}

void COptionData::UseUpPasswordSkip() {
    m_bViewStyle1 = 1;
    SaveSettings(OptionChange::ViewStyle1);
}

void COptionData::ImportLegacySettings() {
    const std::string path = (std::filesystem::path(m_strAppFolder) / "KOYO.INI").string();
    std::string text;
    if (!ReadFileContents(path, text))
        return;
    const IniFile legacy = IniFile::Parse(text);
    constexpr std::string_view section = "Recent File List";
    for (const char* name : {"File1", "File2", "File3"}) {
        const auto value = legacy.Get(section, name);
        // The legacy file is CP932; the store holds UTF-8.
        if (value && !value->empty())
            m_settings.WriteProfileString(section, name, Cp932ToUtf8(*value));
    }
}

void COptionData::SetFirstRunDefaults() {
    ApplyFirstStartValues(*this);
    RemoveAll();
    LoadOptionFile(true);
    const DateTime today = Now();
    CBirthRec self;
    self.year = static_cast<std::uint16_t>(today.GetYear());
    self.month = static_cast<std::uint8_t>(today.GetMonth());
    self.day = static_cast<std::uint8_t>(today.GetDay());
    self.name = Utf8ToCp932("わたし");
    if (AskBirthDate(self)) {
        m_births.push_back(std::make_unique<CBirthRec>(self));
        m_nBirthIdx = 0;
    }
    AddDefaultTimeStamps();
}

} // namespace koyo

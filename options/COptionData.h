#pragma once

#include "options/OptionChange.h"
#include "options/OptionLists.h"

#include <cstdint>
#include <string>

namespace koyo {

class SettingsStore;

// Everything the user can set: the single settings kept in the settings
// store and the four lists kept in the options file KOYO.OPT of the
// application folder. The application owns one for the whole run; the
// options sheet edits a second one and copies it back with CopyFrom.
//
// Text settings (font face name, backup folder) are UTF-8, as the toolkit and
// the file system take them; the list records hold CP932.
class COptionData : public OptionLists {
public:
    // settings is where the single settings live; applicationFolder holds
    // KOYO.OPT and SAMPLE.OPT (see ResolveApplicationFolder).
    COptionData(SettingsStore& settings, std::string applicationFolder);

    // Copies the application folder, the version and every setting, and
    // replaces the lists by copies of the other's records.
    void CopyFrom(const COptionData& other);

    // Reads the settings and KOYO.OPT at start; on the first start (no
    // "Version" in the store, or no usable KOYO.OPT) puts the first-start
    // values in place, takes the lists of SAMPLE.OPT, asks for the user's
    // birth date and writes everything.
    void LoadAll();
    // Writes the groups named by the OptionChange bits; any list bit rewrites
    // the whole options file.
    void SaveSettings(unsigned changes);
    // What the panes change with a click, each saved at once: the person of
    // the age line (an index of m_births; the next one, after the last the
    // first), the age in years and months or in days, the ticker's mode.
    void ChooseAgePerson(int index);
    void NextAgePerson();
    void ToggleAgeForm();
    void NextTickerMode();
    // Whether the next open skips the password question (ViewStyle1 = 0),
    // and using that skip up, saved at once.
    bool SkipsPasswordQuestion() const { return m_bViewStyle1 == 0; }
    void UseUpPasswordSkip();
    // Takes the recent-file list over from the legacy KOYO.INI of the
    // application folder.
    void ImportLegacySettings();

    // Appends the records of SAMPLE.OPT (sample set) or of KOYO.OPT.
    bool LoadOptionFile(bool sample);
    // Replaces KOYO.OPT with the four lists.
    bool SaveOptionFile() const;
    std::string OptionFilePath(bool sample) const;

    // The first-start values of every setting, the lists of SAMPLE.OPT, the
    // user's birth date when given, and the default time stamps.
    void SetFirstRunDefaults();

    // The values below are set by LoadAll or CopyFrom; the settings table
    // (SettingsTable.cpp) gives their defaults and first-start values.
    std::string m_strAppFolder;
    std::uint16_t m_nVersion = 0;
    int m_bViewStyle1 = 0; // 0: skip the next password question once
    int m_bIsUseDefault = 0;
    int m_nUseFontSize = 0; // tenths of a point
    std::string m_strUseFontName;
    int m_bIsWeekJapan = 0;
    int m_bIsShowEra = 0; // the era year (和暦) beside the year
    int m_bIsControllIME = 0;
    int m_bIsSaveOld = 0;
    int m_bIsBackUp = 0;
    int m_nBackUpType = 0;
    int m_nBackUpWeek = 0;
    int m_nBackUpSpan = 0;
    std::string m_strBackUpDir;
    int m_nBackUpGenerations = 1; // dated copies kept; 1: one copy under the diary's name
    int m_nType = 0; // ticker mode
    int m_bIsUser = 0;
    int m_bIsPublic = 0;
    int m_bIsBirth = 0;
    int m_nBirthDays = 0;
    int m_bIsShow = 0;
    int m_nBirthType = 0;
    int m_nBirthIdx = -1; // index into m_births, -1 for none

private:
    SettingsStore& m_settings;
};

} // namespace koyo

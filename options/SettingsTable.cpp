/*
 * Fills, copies, loads and saves the option settings from a single table. Each row ties a section
 * and value name to a COptionData field through a member pointer, and the variant alternative it
 * holds decides how that field is stored. The functions walk the rows in order and let std::visit
 * pick the code for the alternative. A further setting of an existing kind therefore needs just
 * its field and a row.
 */
#include "options/SettingsTable.h"

#include "framework/SettingsStore.h"
#include "options/COptionData.h"
#include "options/RecordText.h"

#include <cstdlib>

namespace koyo {
namespace {

using D = COptionData;
using C = OptionChange;

// In number and text rows the last two entries are the value for a missing entry and the
// first-start value, and they can differ: UseFontSize reads as 0 when missing but starts at 140.
// Rows with the same change bit are written together, so the WeekJapan bit saves both IsWeekJapan
// and IsShowEra. The names are the keys in the store; respelling one makes entries saved under the
// old spelling read as missing.
constexpr SettingDef kTable[] = {
    {kVersionSection, kVersionValue, C::Version, VersionSetting{&D::m_nVersion, 0x0300}},
    {"Identify", "ViewStyle1", C::ViewStyle1, NumberSetting{&D::m_bViewStyle1, 1, 1}},
    {"TextIO", "IsUseDefault", C::Font, NumberSetting{&D::m_bIsUseDefault, 1, 1}},
    {"TextIO", "UseFontSize", C::Font, NumberSetting{&D::m_nUseFontSize, 0, 140}},
    {"TextIO", "UseFontName", C::Font, TextSetting{&D::m_strUseFontName, "", "System"}},
    {"TextIO", "IsWeekJapan", C::WeekJapan, NumberSetting{&D::m_bIsWeekJapan, 0, 0}},
    {"TextIO", "IsShowEra", C::WeekJapan, NumberSetting{&D::m_bIsShowEra, 0, 0}},
    {"TextIO", "IsControllIME", C::ControlIme, NumberSetting{&D::m_bIsControllIME, 1, 1}},
    {"BackUp", "IsSaveOld", C::Backup, NumberSetting{&D::m_bIsSaveOld, 1, 1}},
    {"BackUp", "IsBackUp", C::Backup, NumberSetting{&D::m_bIsBackUp, 0, 0}},
    {"BackUp", "BackUpType", C::Backup, NumberSetting{&D::m_nBackUpType, 0, 0}},
    {"BackUp", "BackUpWeek", C::Backup, NumberSetting{&D::m_nBackUpWeek, 0, 0}},
    {"BackUp", "BackUpSpan", C::Backup, NumberSetting{&D::m_nBackUpSpan, 0, 10}},
    {"BackUp", "BackUpDir", C::Backup, TextSetting{&D::m_strBackUpDir, "", ""}},
    {"BackUp", "BackUpGenerations", C::Backup, NumberSetting{&D::m_nBackUpGenerations, 1, 1}},
    {"Ticker", "Type", C::Ticker, NumberSetting{&D::m_nType, 2, 2}},
    {"Ticker", "IsUser", C::Ticker, NumberSetting{&D::m_bIsUser, 1, 1}},
    {"Ticker", "IsPublic", C::Ticker, NumberSetting{&D::m_bIsPublic, 1, 1}},
    {"Ticker", "IsBirth", C::Ticker, NumberSetting{&D::m_bIsBirth, 1, 1}},
    {"Ticker", "BirthDays", C::Ticker, NumberSetting{&D::m_nBirthDays, 7, 7}},
    {"Age", "IsShow", C::Age, NumberSetting{&D::m_bIsShow, 1, 1}},
    {"Age", "BirthType", C::Age, NumberSetting{&D::m_nBirthType, 1, 1}},
    {"Age", "BirthIdx", C::Age, NumberSetting{&D::m_nBirthIdx, 0, -1}},
};

// Merges one lambda per alternative into a single visitor. std::visit must be able to call it for
// every alternative, so a new kind in the variant does not compile until the visitors below can
// take it.
template <typename... F> struct Overloaded : F... { using F::operator()...; };
template <typename... F> Overloaded(F...) -> Overloaded<F...>;

// Reads base 16 with no prefix needed, so "300" gives 0x0300. Text without leading hexadecimal
// digits, including empty text, gives 0, and the cast keeps only the low 16 bits.
std::uint16_t ParseVersion(const std::string& text) {
    return static_cast<std::uint16_t>(std::strtoul(text.c_str(), nullptr, 16));
}

} // namespace

std::span<const SettingDef> SettingsTable() {
    return kTable;
}

void ApplyFirstStartValues(COptionData& options) {
    for (const SettingDef& def : kTable) {
        std::visit(Overloaded{
                       [&](const NumberSetting& s) { options.*s.field = s.firstStart; },
                       [&](const TextSetting& s) { options.*s.field = s.firstStart; },
                       [&](const VersionSetting& s) { options.*s.field = s.firstStart; },
                   },
                   def.kind);
    }
}

// One generic lambda is enough because each alternative calls its member pointer field; a new kind
// has to keep that name. Fields without a row keep their value in the target.
void CopySettings(COptionData& to, const COptionData& from) {
    for (const SettingDef& def : kTable)
        std::visit([&](const auto& s) { to.*s.field = from.*s.field; }, def.kind);
}

void ReadSettings(COptionData& options, const SettingsStore& store) {
    for (const SettingDef& def : kTable) {
        std::visit(Overloaded{
                       [&](const NumberSetting& s) {
                           options.*s.field =
                               store.GetProfileInt(def.section, def.value, s.readDefault);
                       },
                       [&](const TextSetting& s) {
                           options.*s.field =
                               store.GetProfileString(def.section, def.value, s.readDefault);
                       },
                       [&](const VersionSetting& s) {
                           options.*s.field =
                               ParseVersion(store.GetProfileString(def.section, def.value));
                       },
                   },
                   def.kind);
    }
}

void WriteSettings(const COptionData& options, SettingsStore& store, unsigned changes) {
    for (const SettingDef& def : kTable) {
        // The test is by group, not by value: a row is written when its bit is set, even if its
        // own field did not change. With changes at 0 nothing is written.
        if (!(changes & def.changeBit))
            continue;
        std::visit(Overloaded{
                       [&](const NumberSetting& s) {
                           store.WriteProfileInt(def.section, def.value, options.*s.field);
                       },
                       [&](const TextSetting& s) {
                           store.WriteProfileString(def.section, def.value, options.*s.field);
                       },
                       [&](const VersionSetting& s) {
                           // 0x0300 is stored as "300", which ParseVersion turns back into the
                           // same number. The field is widened to unsigned because that is the
                           // type %x expects.
                           store.WriteProfileString(def.section, def.value,
                                                    FormatText("%x", unsigned{options.*s.field}));
                       },
                   },
                   def.kind);
    }
}

} // namespace koyo

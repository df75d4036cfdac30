#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace koyo {

class COptionData;
class SettingsStore;

// A number of the settings store: its field, the value a missing entry reads
// as, and the value of the first start.
struct NumberSetting {
    int COptionData::*field;
    int readDefault;
    int firstStart;
};

struct TextSetting {
    std::string COptionData::*field;
    std::string_view readDefault;
    std::string_view firstStart;
};

// The 16-bit settings version, kept as hexadecimal text; empty when the store
// was never initialised.
struct VersionSetting {
    std::uint16_t COptionData::*field;
    std::uint16_t firstStart;
};

// One value of the settings store and the change bit of its group.
struct SettingDef {
    std::string_view section;
    std::string_view value;
    unsigned changeBit;
    std::variant<NumberSetting, TextSetting, VersionSetting> kind;
};

// Every value of the settings store, in the order they are read and written.
std::span<const SettingDef> SettingsTable();

inline constexpr std::string_view kVersionSection = "Identify";
inline constexpr std::string_view kVersionValue = "Version";

// Sets every field of the table to its first-start value.
void ApplyFirstStartValues(COptionData& options);
// Copies every field of the table.
void CopySettings(COptionData& to, const COptionData& from);
// Reads every value of the table, a missing one as its read default.
void ReadSettings(COptionData& options, const SettingsStore& store);
// Writes the values of the groups named by changes, in table order.
void WriteSettings(const COptionData& options, SettingsStore& store, unsigned changes);

} // namespace koyo

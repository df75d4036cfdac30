/*
 * Works out from settings and dates whether a copy is due, where it goes and which older copies
 * have expired. Nothing here keeps state or touches the disk: the caller supplies the time and the
 * names in the folder. BackupTargetPath and DateOfCopy must agree on the form of a dated name, or
 * ExpiredBackups no longer recognises the copies.
 */
#include "store/BackupSchedule.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace koyo {
namespace {

// Drops the time of day, so a copy made at 23:50 counts as one day old at 00:10.
std::int64_t DayNumber(const DateTime& t) {
    return DaysFromCivil(t.GetYear(), t.GetMonth(), t.GetDay());
}

const char* const kWeekdayKanji[] = {"日", "月", "火", "水", "木", "金", "土"};

struct NameParts {
    std::string stem;
    std::string extension; // with its dot, or empty
};

NameParts SplitName(const std::string& diaryPath) {
    const std::filesystem::path name = std::filesystem::path(diaryPath).filename();
    return {name.stem().string(), name.extension().string()};
}

// The YYYYMMDD of a dated copy's name, or empty when the name is not one.
std::string DateOfCopy(const std::string& name, const NameParts& parts) {
    // For the diary "diary.365", the name "diary.20240131.365" has 5 + 1 + 8 + 4 = 18 characters.
    // Testing the length first keeps the index and the comparisons below inside the name.
    const std::size_t dated = parts.stem.size() + 1 + 8 + parts.extension.size();
    if (name.size() != dated || name.compare(0, parts.stem.size(), parts.stem) != 0 ||
        name[parts.stem.size()] != '.' ||
        name.compare(dated - parts.extension.size(), std::string::npos, parts.extension) != 0)
        return {};
    std::string digits = name.substr(parts.stem.size() + 1, 8);
    const bool allDigits = std::all_of(digits.begin(), digits.end(),
                                       [](unsigned char c) { return std::isdigit(c) != 0; });
    return allDigits ? digits : std::string{};
}

} // namespace

bool IsBackupDue(const BackupSettings& settings, double lastBackup, double created,
                 const DateTime& now) {
    const DateTime base = DateTime::FromOleDate(lastBackup != 0.0 ? lastBackup : created);
    if (!base.IsValid() || !now.IsValid())
        return false;
    const std::int64_t days = DayNumber(now) - DayNumber(base);
    // GetDayOfWeek counts Sunday as 1 but the setting counts it as 0, hence the + 1. Requiring a
    // day's distance keeps a second copy from falling due on the day of the last one.
    if (settings.kind == BackupSettings::Kind::Weekday)
        return now.GetDayOfWeek() == settings.weekday + 1 && days >= 1;
    return days >= settings.span;
}

std::string BackupSettingText(const BackupSettings& settings) {
    if (settings.kind == BackupSettings::Kind::Weekday) {
        const int w = std::clamp(settings.weekday, 0, 6);
        return std::string("曜日指定：毎週") + kWeekdayKanji[w] + "曜日";
    }
    return "間隔指定： " + std::to_string(settings.span) + " 日ごと";
}

std::string NormaliseBackupFolder(const std::string& folder) {
    std::string normal = folder;
    // Stopping at one character keeps the root, and "/a//" becomes "/a". An empty folder stays
    // empty.
    while (normal.size() > 1 && (normal.back() == '/' || normal.back() == '\\'))
        normal.pop_back();
    return normal;
}

std::string BackupTargetPath(const BackupSettings& settings, const std::string& diaryPath,
                             const DateTime& now) {
    const std::string folder = NormaliseBackupFolder(settings.folder);
    const std::string separator = folder == "/" ? "" : "/";
    if (settings.generations <= 1)
        return folder + separator + std::filesystem::path(diaryPath).filename().string();
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", now.GetYear(), now.GetMonth(), now.GetDay());
    const NameParts parts = SplitName(diaryPath);
    return folder + separator + parts.stem + "." + date + parts.extension;
}

std::vector<std::string> ExpiredBackups(const std::vector<std::string>& namesInFolder,
                                        const std::string& diaryPath, int keep) {
    const NameParts parts = SplitName(diaryPath);
    std::vector<std::pair<std::string, std::string>> copies; // date, name
    for (const std::string& name : namesInFolder) {
        std::string date = DateOfCopy(name, parts);
        if (!date.empty())
            copies.emplace_back(std::move(date), name);
    }
    // YYYYMMDD sorts as text in date order, so descending order puts the newest first. With keep 2
    // and three copies only index 2, the oldest, expires; a keep of 0 or less still spares the
    // newest.
    std::sort(copies.begin(), copies.end(), std::greater<>());
    std::vector<std::string> expired;
    for (std::size_t i = static_cast<std::size_t>(std::max(keep, 1)); i < copies.size(); ++i)
        expired.push_back(copies[i].second);
    return expired;
}

} // namespace koyo

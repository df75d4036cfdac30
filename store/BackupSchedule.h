#pragma once

#include "calendar/DateTime.h"

#include <string>
#include <vector>

namespace koyo {

// When and where scheduled backup copies of a diary go.
struct BackupSettings {
    enum class Kind { Weekday = 0, Interval = 1 };

    bool enabled = false;
    Kind kind = Kind::Weekday;
    int weekday = 0;  // 0 Sunday … 6 Saturday
    int span = 0;     // days between copies under Kind::Interval
    std::string folder;
    // How many dated copies to keep; 1 keeps one copy under the diary's own name.
    int generations = 1;
};

// Whether a scheduled copy is due today. The base is the last backup, or the
// creation of the diary when there was none; both count from midnight.
bool IsBackupDue(const BackupSettings& settings, double lastBackup, double created,
                 const DateTime& now);

// The schedule in words (UTF-8), as the confirmation window shows it.
std::string BackupSettingText(const BackupSettings& settings);

// The folder without trailing separators ("/" itself stays).
std::string NormaliseBackupFolder(const std::string& folder);

// The file the copy goes to: the diary's own name in the folder, or with
// several generations "NAME.YYYYMMDD.EXT" of today.
std::string BackupTargetPath(const BackupSettings& settings, const std::string& diaryPath,
                             const DateTime& now);

// Of the names in the backup folder, the dated copies of this diary beyond
// the newest `keep`, oldest last.
std::vector<std::string> ExpiredBackups(const std::vector<std::string>& namesInFolder,
                                        const std::string& diaryPath, int keep);

} // namespace koyo

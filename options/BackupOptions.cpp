/*
 * Turns the stored backup options, plain integers and a folder, into the typed settings of the
 * backup schedule.
 */
#include "options/BackupOptions.h"

#include <algorithm>

namespace koyo {

BackupSettings BackupSettingsOf(const COptionData& options) {
    BackupSettings settings;
    settings.enabled = options.m_bIsBackUp != 0;
    // Every type other than 1 means the weekday schedule.
    settings.kind = options.m_nBackUpType == 1 ? BackupSettings::Kind::Interval
                                                : BackupSettings::Kind::Weekday;
    settings.weekday = options.m_nBackUpWeek;
    settings.span = options.m_nBackUpSpan;
    settings.folder = options.m_strBackUpDir;
    // A stored 0 becomes 1 and 150 becomes 99.
    settings.generations = std::clamp(options.m_nBackUpGenerations, 1, 99);
    return settings;
}

} // namespace koyo

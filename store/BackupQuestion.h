#pragma once

#include <cstdint>
#include <string>

namespace koyo {

// What the backup confirmation shows (texts in UTF-8).
struct BackupConfirmation {
    std::string folder;
    std::string settingText;
    std::string diaryPath;
    std::string lastBackupText;
    std::uint64_t requiredSize = 0;
    std::string targetPath;
};

// Asks whether to make the backup copy now. The application installs its
// window here; without one no backup is confirmed.
class BackupQuestion {
public:
    virtual ~BackupQuestion() = default;
    // true when the user started the backup (the folder checks passed).
    virtual bool Confirm(const BackupConfirmation& confirmation) = 0;
};

// Replaces the question; nullptr restores the default that declines. Returns
// the previous one.
BackupQuestion* SetBackupQuestion(BackupQuestion* question);
bool AskBackupConfirmation(const BackupConfirmation& confirmation);

} // namespace koyo

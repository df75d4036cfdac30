#pragma once

#include "store/BackupQuestion.h"

namespace koyo {

// Asks for the backup with the window CBackupConfirmDlg over the active
// window. The application installs it (SetBackupQuestion) for its run.
class QtBackupQuestion : public BackupQuestion {
public:
    bool Confirm(const BackupConfirmation& confirmation) override;
};

} // namespace koyo

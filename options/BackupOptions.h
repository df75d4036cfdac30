#pragma once

#include "options/COptionData.h"
#include "store/BackupSchedule.h"

namespace koyo {

// The backup schedule and folder the options hold.
BackupSettings BackupSettingsOf(const COptionData& options);

} // namespace koyo

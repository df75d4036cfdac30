#include "app/options/COptSheet.h"

#include "app/options/COptBackup.h"
#include "app/options/COptBirth.h"
#include "app/options/COptHoliday.h"
#include "app/options/COptTextIO.h"
#include "app/options/COptTicker.h"
#include "app/options/COptTime.h"
#include "app/options/COptWord.h"
#include "features/OptionPageRules.h"

#include <utility>

namespace koyo {

COptSheet::COptSheet(QWidget* parent, int startPage, COptionData& edited, ApplyFn apply)
    : PropertySheet(QStringLiteral("百葉記 オプション設定"), parent, startPage), m_data(edited),
      m_apply(std::move(apply)) {
    AddPage(new COptTextIO(*this));
    AddPage(new COptBackup(*this));
    AddPage(new COptTicker(*this));
    AddPage(new COptBirth(*this));
    AddPage(new COptHoliday(*this));
    AddPage(new COptWord(*this));
    AddPage(new COptTime(*this));
}

// A stored setting may hold scheduled backups without a folder even when the
// backup page was never shown, so the sheet checks on OK as on Apply.
bool COptSheet::CheckBeforeApply() {
    if (CheckBackupFolder(m_data))
        return true;
    SetActivePage(Backup);
    static_cast<COptBackup*>(Page(Backup))->FocusFolder();
    return false;
}

void COptSheet::accept() {
    if (m_changes != 0 && !CheckBeforeApply())
        return;
    PropertySheet::accept();
}

void COptSheet::OnApplyNow() {
    if (m_changes == 0 || !CheckBeforeApply() || !ApplyPages())
        return;
    m_apply(m_changes, m_data);
    m_changes = 0;
    CancelToClose();
}

} // namespace koyo

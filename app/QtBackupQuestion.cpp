/*
 * Runs the confirmation window modally over the active window; any result but Accepted counts as
 * no.
 */
#include "app/QtBackupQuestion.h"

#include "app/CBackupConfirmDlg.h"

#include <QApplication>

namespace koyo {

bool QtBackupQuestion::Confirm(const BackupConfirmation& confirmation) {
    CBackupConfirmDlg dialog(confirmation, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace koyo

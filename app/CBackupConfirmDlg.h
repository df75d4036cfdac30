#pragma once

#include "store/BackupQuestion.h"

#include <QDialog>

namespace koyo {

// The window "バックアップの確認": shows where the diary is copied and when the
// last backup was made, so the user can prepare the medium. "ﾊﾞｯｸｱｯﾌﾟ開始"
// closes it only when the folder exists, has room and takes a file; a refusal
// shows its message and keeps the window open for another try.
class CBackupConfirmDlg : public QDialog {
    Q_OBJECT

public:
    CBackupConfirmDlg(const BackupConfirmation& confirmation, QWidget* parent = nullptr);

    void accept() override;

private:
    BackupConfirmation m_confirmation;
};

} // namespace koyo

/*
 * Presents the data of a planned backup in read-only fields and asks whether to start. The start
 * button leads to accept(), which checks the folder at that moment and closes the dialog as
 * accepted only when no problem is found. The dialog copies no diary itself; its result tells the
 * caller the answer. It keeps its own copy of the confirmation, because the check needs folder,
 * size and target path after the constructor has returned.
 */
#include "app/CBackupConfirmDlg.h"

#include "framework/Messages.h"
#include "qtframework/QtText.h"
#include "store/BackupFolderCheck.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace koyo {
namespace {

// Read-only rather than disabled, so the user can still select and copy a path.
QLineEdit* ReadOnlyField(const std::string& utf8, const char* name) {
    auto* edit = new QLineEdit(FromUtf8(utf8));
    edit->setReadOnly(true);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(36, u'0')));
    // A line edit scrolls to its cursor, which starts at the end of the text; moving it to 0 shows
    // the beginning of a long path.
    edit->setCursorPosition(0);
    return edit;
}

} // namespace

CBackupConfirmDlg::CBackupConfirmDlg(const BackupConfirmation& confirmation, QWidget* parent)
    : QDialog(parent), m_confirmation(confirmation) {
    setWindowTitle(QStringLiteral("バックアップの確認"));

    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
    auto* intro = new QLabel(QStringLiteral("表示中の日記ファイルをバックアップします。\n"
                                            "ドライブの準備ができたら「ﾊﾞｯｸｱｯﾌﾟ開始」ボタンを押してください。"));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(intro, 1);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("ドライブ＆フォルダ："), ReadOnlyField(confirmation.folder, "folder"));
    fields->addRow(QStringLiteral("現在の日記ファイル："), ReadOnlyField(confirmation.diaryPath, "diary"));
    fields->addRow(QStringLiteral("最後にバックアップした日：\n(始めてならﾌｧｲﾙ作成日）"),
                   ReadOnlyField(confirmation.lastBackupText, "lastBackup"));
    fields->addRow(QStringLiteral("現在のバックアップ設定："),
                   ReadOnlyField(confirmation.settingText, "setting"));

    auto* start = new QPushButton(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ開始"));
    start->setObjectName(QStringLiteral("start"));
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    start->setDefault(true);
    start->setFocus(); // Enter starts, once the medium is ready
    connect(start, &QPushButton::clicked, this, &CBackupConfirmDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CBackupConfirmDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // Ties the window to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The check runs anew at each press, so a medium inserted after a refusal is noticed on the next
// try.
void CBackupConfirmDlg::accept() {
    const BackupFolderProblem problem = CheckBackupFolder(
        m_confirmation.folder, m_confirmation.requiredSize, m_confirmation.targetPath);
    // A message id of 0 stands for no problem. For any other, returning without QDialog::accept()
    // keeps the modal loop running.
    if (problem.messageId != 0) {
        ShowMessage(problem.messageId, problem.arg);
        return;
    }
    QDialog::accept();
}

} // namespace koyo

/*
 * Lets the user switch a diary's password on or off, choose encryption and type a new password,
 * and hands the choices back through getters without touching the diary itself. The check boxes
 * hold the choices, while m_password holds what the entry window gave, whether opened by the
 * change button or by accept. On OK, accept compares the boxes with the state passed to the
 * constructor to decide if a password must still be asked for. Results have to be read before the
 * dialog is destroyed, as the destructor wipes the password.
 */
#include "app/PasswordDlg.h"

#include "app/PasswordEntryDlg.h"
#include "qtframework/DialogButtons.h"
#include "qtframework/QtText.h"
#include "store/PasswordField.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace koyo {

PasswordDlg::PasswordDlg(const std::string& fileTitle, bool protectedNow, bool encryptedNow,
                         QWidget* parent)
    : QDialog(parent), m_fileTitle(fileTitle), m_protectedNow(protectedNow),
      m_encryptedNow(encryptedNow) {
    setWindowTitle(QStringLiteral("パスワード設定"));

    auto* icon = new QLabel;
    icon->setPixmap(QIcon(QStringLiteral(":/icons/password.svg")).pixmap(32, 32));
    auto* about = new QLabel(
        QStringLiteral("パスワードを設定すると、日記ファイルを開\n"
                       "く時にいつもパスワードの入力を求めます。\n\n"
                       "「日記の内容を暗号化する」をつけると、日記の文章はパスワードで\n"
                       "暗号化され、パスワードを知らない人にはファイルを読めません。\n"
                       "パスワードを忘れると、誰にも元に戻せません。\n\n"
                       "暗号化をしなければ、パスワードが守るのはこのプログラムで日記を\n"
                       "開くことだけです。内容は暗号化されないので、ファイルを読める人には\n"
                       "読めます。"));
    about->setObjectName(QStringLiteral("about"));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(about, 1);

    auto* target = new QGroupBox;
    auto* targetRow = new QHBoxLayout(target);
    auto* title = new QLabel(FromUtf8(fileTitle));
    title->setObjectName(QStringLiteral("fileTitle"));
    targetRow->addWidget(new QLabel(QStringLiteral("対象ﾌｧｲﾙ:")));
    targetRow->addWidget(title, 1);

    auto* setting = new QGroupBox;
    auto* settingRow = new QHBoxLayout(setting);
    m_checkUse = new QCheckBox(QStringLiteral("パスワードを設定する(&P)"));
    m_checkUse->setObjectName(QStringLiteral("usePassword"));
    m_checkUse->setChecked(protectedNow);
    m_btnChange = new QPushButton(QStringLiteral("ﾊﾟｽﾜｰﾄﾞ変更(&C)..."));
    m_btnChange->setObjectName(QStringLiteral("change"));
    // The toggled signal is connected only after setChecked, so it does not fire for the starting
    // state; the first enabled state is set by hand here, and likewise for the encrypt box below.
    m_btnChange->setEnabled(protectedNow);
    settingRow->addWidget(m_checkUse);
    settingRow->addWidget(m_btnChange);
    connect(m_checkUse, &QCheckBox::toggled, m_btnChange, &QWidget::setEnabled);
    // A new password encrypts by default; a protected diary shows what it has.
    m_checkEncrypt = new QCheckBox(QStringLiteral("日記の内容を暗号化する(&E)"));
    m_checkEncrypt->setObjectName(QStringLiteral("encrypt"));
    m_checkEncrypt->setChecked(protectedNow ? encryptedNow : true);
    m_checkEncrypt->setEnabled(protectedNow);
    connect(m_checkUse, &QCheckBox::toggled, m_checkEncrypt, &QWidget::setEnabled);
    connect(m_btnChange, &QPushButton::clicked, this, [this] { AskNewPassword(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(target);
    layout->addWidget(setting);
    layout->addWidget(m_checkEncrypt);
    layout->addLayout(OkCancelRow(*this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

PasswordDlg::~PasswordDlg() { WipeSecret(m_password); }

bool PasswordDlg::UsePassword() const { return m_checkUse->isChecked(); }

// The box keeps its check mark while disabled: a diary left unprotected still gives true by
// default, so the answer counts only when UsePassword is true.
bool PasswordDlg::Encrypt() const { return m_checkEncrypt->isChecked(); }

bool PasswordDlg::AskNewPassword() {
    PasswordEntryDlg entry(m_fileTitle, this);
    if (entry.exec() != QDialog::Accepted)
        return false;
    // The swap gives the old string to entry, which is destroyed on return, so an earlier password
    // is wiped first. A cancelled entry has already returned above and leaves the earlier one in
    // place.
    WipeSecret(m_password);
    m_password.swap(entry.NewPassword());
    return true;
}

void PasswordDlg::accept() {
    // Turning the protection on needs a password; without one the window
    // ends as cancelled and nothing changes.
    // Sealing the texts under a password, or leaving encryption for the lock
    // alone, also needs the password typed now: the diary keeps none to reuse.
    const bool needsPassword =
        UsePassword() && m_password.empty() && (!m_protectedNow || Encrypt() != m_encryptedNow);
    // For a diary locked but not encrypted, checking the encrypt box gives true != false and asks;
    // with both boxes as they started, OK closes without asking.
    if (needsPassword && !AskNewPassword()) {
        reject();
        return;
    }
    QDialog::accept();
}

} // namespace koyo

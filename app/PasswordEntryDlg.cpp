/*
 * Asks for a password in one of two modes, which the constructor fixes by how it sets up m_entry:
 * checking a typed password, or taking a new one typed twice. Build shapes the window to the mode,
 * and each OK passes the typed text to m_entry, whose outcome closes the window or keeps it open
 * for another try.
 */
#include "app/PasswordEntryDlg.h"

#include "qtframework/DialogButtons.h"
#include "qtframework/QtText.h"
#include "store/PasswordField.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace koyo {
namespace {

QLineEdit* MaskedField(const char* name) {
    auto* edit = new QLineEdit;
    edit->setEchoMode(QLineEdit::Password);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(20, u'0')));
    return edit;
}

// The typed text as CP932, and the field emptied.
std::string TakeText(QLineEdit* edit) {
    // In check mode there is no confirmation field, so its pointer is null and an empty string
    // stands in for it.
    if (!edit)
        return {};
    std::string text = ToCp932(edit->text());
    edit->clear();
    return text;
}

} // namespace

PasswordEntryDlg::PasswordEntryDlg(const std::string& fileTitle, const PasswordCheck& check,
                                     QWidget* parent)
    : QDialog(parent), m_entry(check) {
    // Build asks m_entry for its mode, so it has to run after the member is initialised.
    Build(fileTitle);
}

PasswordEntryDlg::PasswordEntryDlg(const std::string& fileTitle, QWidget* parent)
    : QDialog(parent) {
    Build(fileTitle);
}

void PasswordEntryDlg::Build(const std::string& fileTitle) {
    setWindowTitle(QStringLiteral("パスワード"));
    auto* icon = new QLabel;
    icon->setPixmap(QIcon(QStringLiteral(":/icons/password.svg")).pixmap(32, 32));
    auto* title = new QLabel(FromUtf8(fileTitle));
    title->setObjectName(QStringLiteral("fileTitle"));
    auto* intro = new QVBoxLayout;
    intro->addWidget(new QLabel(QStringLiteral("日記ﾌｧｲﾙ")));
    intro->addWidget(title);
    intro->addWidget(new QLabel(m_entry.IsCheckMode()
                                    ? QStringLiteral("のパスワードを入力してください。")
                                    : QStringLiteral("の新しいパスワードを入力してください。")));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(intro, 1);

    auto* fields = new QFormLayout;
    m_editEntered = MaskedField("entered");
    fields->addRow(QStringLiteral("ﾊﾟｽﾜｰﾄﾞ:"), m_editEntered);
    if (!m_entry.IsCheckMode()) {
        m_editConfirm = MaskedField("confirmation");
        fields->addRow(QStringLiteral("確認:"), m_editConfirm);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addLayout(OkCancelRow(*this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_editEntered->setFocus();
}

void PasswordEntryDlg::accept() {
    // Both fields are emptied on every OK, whatever the outcome, so a further try starts from
    // blank fields.
    std::string entered = TakeText(m_editEntered);
    std::string confirmation = TakeText(m_editConfirm);
    const PasswordEntry::Outcome outcome = m_entry.Submit(entered, confirmation);
    // The local copies are wiped before the outcome is acted on, so no branch below can leave with
    // them still filled.
    WipeSecret(entered);
    WipeSecret(confirmation);
    // Any outcome other than accepted or refused keeps the window open and puts the caret back in
    // the first field.
    if (outcome == PasswordEntry::Outcome::Accepted)
        QDialog::accept();
    else if (outcome == PasswordEntry::Outcome::Refused)
        reject();
    else
        m_editEntered->setFocus();
}

} // namespace koyo

#pragma once

#include "features/PasswordEntry.h"

#include <QDialog>

#include <string>

class QLineEdit;

namespace koyo {

class PasswordCheck;

// The window "パスワード": asks for the password of a diary before it opens
// (check mode, three tries), or for a new password, typed twice. The rules
// are PasswordEntry's; the typed characters are masked.
class PasswordEntryDlg : public QDialog {
    Q_OBJECT

public:
    // Check mode: OK only when the typed password matches.
    PasswordEntryDlg(const std::string& fileTitle, const PasswordCheck& check,
                      QWidget* parent = nullptr);
    // New-password mode.
    explicit PasswordEntryDlg(const std::string& fileTitle, QWidget* parent = nullptr);

    // The new password after OK in new-password mode, CP932; the caller wipes it.
    std::string& NewPassword() { return m_entry.Password(); }

    void accept() override;

private:
    void Build(const std::string& fileTitle);

    PasswordEntry m_entry;
    QLineEdit* m_editEntered = nullptr;
    QLineEdit* m_editConfirm = nullptr;
};

} // namespace koyo

#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QPushButton;

namespace koyo {

// The window "パスワード設定": turns the diary's password on or off and sets
// a new one through the password entry window. It says what the password
// does: with encryption the texts in the file are sealed under it; without,
// it only stops this program opening the diary.
class PasswordDlg : public QDialog {
    Q_OBJECT

public:
    // protectedNow: the diary has a password (which cannot be shown: only
    // its hash is kept).
    // encryptedNow: its texts are sealed under the password.
    PasswordDlg(const std::string& fileTitle, bool protectedNow, bool encryptedNow,
                QWidget* parent = nullptr);
    ~PasswordDlg() override;

    bool UsePassword() const;
    // The texts are to be sealed under the password, not only the program locked.
    bool Encrypt() const;
    // The new password chosen with "ﾊﾟｽﾜｰﾄﾞ変更", CP932; empty when none.
    std::string& NewPassword() { return m_password; }

    void accept() override;

private:
    // Runs the entry window for a new password; true when one was given.
    bool AskNewPassword();

    std::string m_fileTitle;
    bool m_protectedNow;
    bool m_encryptedNow;
    std::string m_password;
    QCheckBox* m_checkUse;
    QPushButton* m_btnChange;
    QCheckBox* m_checkEncrypt;
};

} // namespace koyo

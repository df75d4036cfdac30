// The two password windows: the question on opening a protected diary and
// the settings window with its change button.

#include "app/PasswordDlg.h"
#include "app/PasswordEntryDlg.h"
#include "store/DiaryStrings.h"
#include "store/PasswordCheck.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace koyo {
namespace {

// Both members are built before a test body runs and live until it ends, so they are in place
// before the first hash is made or the first dialog opened. Each test has its own sink, whose ids
// hold the messages of all dialogs in that test, in order.
class PasswordDlgTest : public testing::Test {
protected:
    test::ScopedFastPasswordHashes fast;
    test::RecordingSink sink;
};

TEST_F(PasswordDlgTest, TheQuestionStaysForTwoWrongTriesAndEndsAtTheThird) {
    // The check is made from the raw bytes of the hash of "abcd"; the dialog is never handed the
    // password itself.
    const auto field = PasswordField::Hash("abcd");
    const PasswordCheck check(0x0300, reinterpret_cast<const char*>(field->Bytes().data()));
    PasswordEntryDlg dialog("日記.DYR", check);
    dialog.show();
    auto* edit = dialog.findChild<QLineEdit*>("entered");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.findChild<QLabel*>("fileTitle")->text(), QStringLiteral("日記.DYR"));
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("confirmation"));

    // Only the last letter differs from "abcd". The refused accept() must leave the window open,
    // so the same dialog can be tried again.
    edit->setText("abce");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(edit->text().isEmpty()); // emptied for the next try
    edit->setText("abcd");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // The tries are counted per dialog: the wrong one made in the first window does not shorten
    // the three allowed here, although both windows share one check.
    PasswordEntryDlg again("日記.DYR", check);
    again.show();
    auto* field2 = again.findChild<QLineEdit*>("entered");
    for (const char* wrong : {"1", "2", "3"}) {
        field2->setText(wrong);
        again.accept();
    }
    EXPECT_EQ(again.result(), QDialog::Rejected);
    // The first window adds one WrongPassword and the second adds two; its third try reports
    // PasswordThreeTimes instead of a further WrongPassword.
    EXPECT_EQ(sink.ids, (std::vector<unsigned>{ids::WrongPassword, ids::WrongPassword,
                                                ids::WrongPassword, ids::PasswordThreeTimes}));
}

TEST_F(PasswordDlgTest, ANewPasswordIsTypedTwice) {
    // Built without a check, the dialog asks for a new password and has the confirmation field
    // that the question above lacks.
    PasswordEntryDlg dialog("d.DYR");
    dialog.show();
    auto* entered = dialog.findChild<QLineEdit*>("entered");
    auto* confirmation = dialog.findChild<QLineEdit*>("confirmation");
    ASSERT_TRUE(confirmation);
    entered->setText("abcd");
    confirmation->setText("abcx");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    // Both fields are filled again, so the test holds whether or not a mismatch empties them.
    entered->setText("abcd");
    confirmation->setText("abcd");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.NewPassword(), "abcd");
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::PasswordMismatch});
}

TEST_F(PasswordDlgTest, SettingsWindowSaysWhatThePasswordDoesAndEnablesTheChange) {
    // The second argument sets the box for using a password, the third tells whether the diary is
    // encrypted; with false the label must say that it is not.
    PasswordDlg dialog("d.DYR", true, false);
    dialog.show();
    auto* use = dialog.findChild<QCheckBox*>("usePassword");
    auto* change = dialog.findChild<QPushButton*>("change");
    EXPECT_TRUE(use->isChecked());
    EXPECT_TRUE(change->isEnabled());
    EXPECT_TRUE(dialog.findChild<QLabel*>("about")->text().contains(QStringLiteral("暗号化されない")));
    use->setChecked(false);
    EXPECT_FALSE(change->isEnabled());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.UsePassword());
    EXPECT_TRUE(dialog.NewPassword().empty());
}

TEST_F(PasswordDlgTest, ANewPasswordEncryptsByDefaultAndAProtectedDiaryShowsWhatItHas) {
    // Without a password the third argument does not decide the box: it is false here, yet
    // encryption is preselected. With a password, as in the two dialogs below, Encrypt() returns
    // that argument.
    PasswordDlg fresh("d.DYR", false, false);
    auto* encrypt = fresh.findChild<QCheckBox*>("encrypt");
    ASSERT_TRUE(encrypt);
    EXPECT_TRUE(encrypt->isChecked());
    EXPECT_FALSE(encrypt->isEnabled()); // until the password is turned on
    fresh.findChild<QCheckBox*>("usePassword")->setChecked(true);
    EXPECT_TRUE(encrypt->isEnabled());
    EXPECT_TRUE(fresh.Encrypt());

    PasswordDlg locked("d.DYR", true, false);
    EXPECT_FALSE(locked.Encrypt());
    PasswordDlg sealed("d.DYR", true, true);
    EXPECT_TRUE(sealed.Encrypt());
    EXPECT_TRUE(sealed.findChild<QLabel*>("about")->text().contains(QStringLiteral("暗号化")));
}

} // namespace
} // namespace koyo

/*
 * Exercises the window that asks for confirmation before a backup, using a made-up confirmation
 * record and a temporary folder. One test reads the shown texts back through the widgets' object
 * names. The other presses start twice, first without the target folder and then with it. The
 * recording sink collects the ids of reported messages, so the tests can tell a refused start from
 * an accepted one.
 */
#include "app/CBackupConfirmDlg.h"
#include "store/DiaryStrings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace koyo {
namespace {

class CBackupConfirmDlgTest : public testing::Test {
protected:
    BackupConfirmation Confirmation(const std::string& folder) const {
        BackupConfirmation c;
        c.folder = folder;
        c.settingText = "曜日指定：毎週月曜日";
        c.diaryPath = dir.File("日記.DYR");
        c.lastBackupText = "2026年12月14日 10時00分00秒";
        c.requiredSize = 8192;
        c.targetPath = folder + "/日記.DYR";
        return c;
    }
    static void Start(CBackupConfirmDlg& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("start"))->click();
    }

    test::TempDir dir;
    test::RecordingSink sink;
};

TEST_F(CBackupConfirmDlgTest, ShowsWhatIsCopiedWhere) {
    CBackupConfirmDlg dialog(Confirmation("/media/me/USB"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バックアップの確認"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("folder"))->text(),
              QStringLiteral("/media/me/USB"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("setting"))->text(),
              QStringLiteral("曜日指定：毎週月曜日"));
    EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("diary"))->isReadOnly());
}

TEST_F(CBackupConfirmDlgTest, ARefusedFolderKeepsTheWindowOpenUntilItIsReady) {
    const std::string folder = dir.File("usb");
    CBackupConfirmDlg dialog(Confirmation(folder));
    dialog.show();
    Start(dialog); // the medium is not there yet
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::BackupFolderNotReady});
    EXPECT_TRUE(dialog.isVisible());
    // QDialog's result is Rejected until something accepts it, so together with the visible window
    // this shows that the refused start finished nothing.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    std::filesystem::create_directory(folder); // inserted: now it starts
    Start(dialog);
    // The sink still holds the first refusal, so a count of 1 means the second start reported
    // nothing.
    EXPECT_EQ(sink.ids.size(), 1u);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(std::filesystem::exists(folder + "/_$dyr000.tmp"));
}

} // namespace
} // namespace koyo

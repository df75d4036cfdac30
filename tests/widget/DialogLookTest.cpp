// How the application's dialogs look in their window frames: a title and a
// close button only, the whole title, number fields that show their digits,
// Japanese answers with their keys, file dialogs that start in a folder that
// exists and open a folder picked by name.

#include "app/CJumpDlg.h"
#include "qtframework/DialogFrame.h"
#include "qtframework/DiaryFileDialog.h"
#include "qtframework/NumberField.h"
#include "qtframework/QtFileDialogs.h"
#include "qtframework/QtMessageSink.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace koyo {
namespace {

// Each test runs with a DialogFrame filtering the events of the whole application, so the windows
// it shows get their frame without asking for it. The tests drive real widgets without a user:
// they show or accept them, then read back flags, widths, button keys and results. The digit and
// folder tests call their helpers directly and need nothing from the filter.
class DialogLookTest : public testing::Test {
protected:
    DialogLookTest() { QApplication::instance()->installEventFilter(&frame); }
    // The application outlives every test, so the filter is taken off before the member is
    // destroyed.
    ~DialogLookTest() override { QApplication::instance()->removeEventFilter(&frame); }

    // Qt::CustomizeWindowHint turns off the default title bar hints, so the title and the close
    // button have to be named beside it.
    static bool HasOnlyTitleAndClose(const QWidget& window) {
        const Qt::WindowFlags flags = window.windowFlags();
        return flags.testFlag(Qt::WindowTitleHint) && flags.testFlag(Qt::WindowCloseButtonHint) &&
               flags.testFlag(Qt::CustomizeWindowHint) &&
               !flags.testFlag(Qt::WindowMinimizeButtonHint) &&
               !flags.testFlag(Qt::WindowMaximizeButtonHint);
    }

    DialogFrame frame;
};

TEST_F(DialogLookTest, DialogsAndMessageBoxesHaveATitleAndACloseButtonOnly) {
    CJumpDlg jump;
    jump.SetDate({2026, 12, 20});
    jump.show();
    EXPECT_TRUE(HasOnlyTitleAndClose(jump));
    // Changing the flags of a shown widget hides it in Qt, so a dialog whose flags were replaced
    // must have been shown again.
    EXPECT_TRUE(jump.isVisible());
    // Wide enough for the frame to show "KOYO ジャンプ" whole.
    EXPECT_GT(jump.width(), QFontMetrics(QApplication::font()).horizontalAdvance(jump.windowTitle()) + 100);

    QMessageBox box(QMessageBox::Question, QStringLiteral("百葉記 KOYO"), QStringLiteral("?"));
    box.show();
    EXPECT_TRUE(HasOnlyTitleAndClose(box));

    QDialog popup(nullptr, Qt::Popup);
    popup.show();
    EXPECT_EQ(popup.windowType(), Qt::Popup); // popups keep their own
}

TEST_F(DialogLookTest, NumberFieldsShowTheirDigitsWhole) {
    for (const QString& face : {QStringLiteral("IPAPGothic"), QStringLiteral("Liberation Serif"),
                                QApplication::font().family()}) {
        QLineEdit edit;
        edit.setFont(QFont(face, 13));
        FitDigits(&edit, 4);
        // What the style needs around the widest four digits and the cursor.
        QStyleOptionFrame option;
        option.initFrom(&edit);
        // initFrom fills in only what all widgets share; the frame width has to be added by hand.
        option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
        // Digits may differ in width in a proportional face, so the widest of several samples
        // counts.
        int widest = 0;
        for (const QString& digits : {QStringLiteral("2026"), QStringLiteral("8888"),
                                      QStringLiteral("0000"), QStringLiteral("1999")})
            widest = std::max(widest, edit.fontMetrics().horizontalAdvance(digits));
        const QSize needed = edit.style()->sizeFromContents(
            QStyle::CT_LineEdit, &option, QSize(widest + 5, edit.fontMetrics().height()), &edit);
        EXPECT_GE(edit.width(), needed.width()) << face.toStdString();
    }
}

TEST_F(DialogLookTest, YesAndNoHaveTheirKeys) {
    QtMessageSink sink;
    QStringList keys;
    // Show blocks in its own event loop, so the timer is set beforehand and fires once the box is
    // up.
    QTimer::singleShot(0, [&keys] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons())
            keys << QKeySequence::mnemonic(button->text()).toString();
        // Closes the box; otherwise Show would never return.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(sink.Show(0, "?", MessageButtons::YesNoCancel, MessageIcon::Question), Answer::Cancel);
    // Button order depends on the platform. Sorted, the empty string of Cancel, which has no key,
    // comes first.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QString(), QStringLiteral("Alt+N"), QStringLiteral("Alt+Y")}));
}

TEST_F(DialogLookTest, FileDialogsStartInAFolderThatExists) {
    QTemporaryDir dir;
    // Neither "Documents" nor the folder in it exists, so the search has to climb two levels.
    const QString missing = dir.filePath(QStringLiteral("Documents/日記"));
    EXPECT_EQ(QtFileDialogs::ExistingFolder(missing), dir.path());
    EXPECT_EQ(QtFileDialogs::ExistingFolder(dir.path()), dir.path());
}

TEST_F(DialogLookTest, SavingOntoAFolderNameOpensTheFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Documents")));
    DiaryFileDialog dialog(nullptr, QStringLiteral("名前を付けて保存"), dir.path());
    // The test works on Qt's own dialog, which can be filled in and accepted from code.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // With this suffix a bare "Documents" could be taken for a new file "Documents.DYR"; the
    // existing folder must win.
    dialog.setDefaultSuffix(QStringLiteral("DYR"));
    dialog.selectFile(QStringLiteral("Documents"));
    dialog.accept();
    // The dialog stays unaccepted and only moves into the folder, ready for a file name.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.directory().absolutePath(), QDir(dir.filePath(QStringLiteral("Documents"))).absolutePath());

    dialog.selectFile(QStringLiteral("日記"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The name typed after the move lands in "Documents" and gets the suffix: 日記 becomes
    // Documents/日記.DYR.
    EXPECT_EQ(dialog.selectedFiles().value(0), dir.filePath(QStringLiteral("Documents/日記.DYR")));
}

} // namespace
} // namespace koyo

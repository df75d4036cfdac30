// The anniversary window: stepping through the days with wrap-around, notes
// stored on leaving a day, cancel, and the file saved when the window closes.

#include "app/CAnniversaryDlg.h"
#include "app/EntryEdit.h"
#include "store/CAnnivFiles.h"
#include "support/AnnivFixture.h"
#include "support/TestSupport.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace koyo;

namespace {

// Runs the window on real files in a temporary folder. The encyclopedia has texts for just three
// days, the two ends of the year and the leap day, so other days show an empty text. Each change
// the files report is collected in `told` as month and day.
class CAnniversaryDlgTest : public ::testing::Test {
protected:
    CAnniversaryDlgTest() {
        test::MakeAnnivFile(dir.File(kEncyclopediaFileName),
                            {{1, 1, "元日"}, {2, 29, "閏日"}, {12, 31, "大晦日"}});
        // Comes after the encyclopedia is written, so that the files object finds it when opening.
        files.OpenFiles();
        files.SetChangeListener([this](std::uint8_t m, std::uint8_t d) { told.emplace_back(m, d); });
    }

    // The year is fixed at 2001, a common year, so a test that reaches February 29 shows that the
    // window steps by a leap-year calendar whatever the year.
    std::unique_ptr<CAnniversaryDlg> Open(int month, int day) {
        auto dialog = std::make_unique<CAnniversaryDlg>(
            files,
            DiaryDate{2001, static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)},
            false);
        dialog->show();
        return dialog;
    }
    // Joins the two labels without padding, as in "2/29".
    static QString Date(const CAnniversaryDlg& dialog) {
        return dialog.findChild<QLabel*>("month")->text() + "/" +
               dialog.findChild<QLabel*>("day")->text();
    }
    static void Click(CAnniversaryDlg& dialog, const char* button) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // Types the text key by key (QTest's key clicks take ASCII only).
    static void Type(CAnniversaryDlg& dialog, const QString& text) {
        dialog.AnniversaryEdit()->setFocus();
        for (const QChar ch : text) {
            // The key code says nothing about the character; the edit has to take it from the
            // event's text, which is how Japanese gets in without an input method.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(dialog.AnniversaryEdit(), &press);
        }
    }
    static QString Encyclopedia(const CAnniversaryDlg& dialog) {
        return dialog.EncyclopediaEdit()->toPlainText();
    }
    // Goes by the file's path and not through `files`, so that a note held only in memory does not
    // pass for a saved one.
    std::string OnDisk(int month, int day) const {
        return test::AnnivTextOnDisk(dir.File(kAnnivFileName), month, day);
    }

    test::TempDir dir;
    test::RecordingSink sink;
    // Declared after `dir`, whose path it needs, and therefore destroyed before the folder is
    // removed.
    CAnnivFiles files{dir.Path().string()};
    std::vector<std::pair<int, int>> told;
};

TEST_F(CAnniversaryDlgTest, SteppingWrapsRoundTheLeapYearCalendar) {
    auto dialog = Open(12, 31);
    EXPECT_EQ(Encyclopedia(*dialog), QStringLiteral("大晦日"));
    EXPECT_TRUE(dialog->EncyclopediaEdit()->isReadOnly());
    Click(*dialog, "next");
    EXPECT_EQ(Date(*dialog), QStringLiteral("1/1"));
    EXPECT_EQ(Encyclopedia(*dialog), QStringLiteral("元日"));
    // Crosses the turn of the year three more times: 12/31, 1/1, and 12/31 again.
    Click(*dialog, "prev");
    Click(*dialog, "next");
    Click(*dialog, "prev");
    EXPECT_EQ(Date(*dialog), QStringLiteral("12/31"));

    auto february = Open(2, 28); // the document's year 2001 is a common year
    Click(*february, "next");
    EXPECT_EQ(Date(*february), QStringLiteral("2/29"));
    EXPECT_EQ(Encyclopedia(*february), QStringLiteral("閏日"));
    Click(*february, "next");
    EXPECT_EQ(Date(*february), QStringLiteral("3/1"));
    EXPECT_EQ(Encyclopedia(*february), QString()) << "a day without a text is emptied";
    EXPECT_TRUE(told.empty()) << "stepping over days without editing writes nothing";
}

TEST_F(CAnniversaryDlgTest, ANoteIsStoredOnLeavingItsDayAndShownAgain) {
    auto dialog = Open(5, 5);
    Type(*dialog, QStringLiteral("こどもの日の約束"));
    Click(*dialog, "next");
    // Stepping on to 5/6 stores the note, and the listener hears of 5/5 once. The edit is then
    // empty, so the note has not moved along to the next day.
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{5, 5}}));
    EXPECT_EQ(dialog->AnniversaryEdit()->toPlainText(), QString());
    Click(*dialog, "prev");
    EXPECT_EQ(dialog->AnniversaryEdit()->toPlainText(), QStringLiteral("こどもの日の約束"));
}

TEST_F(CAnniversaryDlgTest, ClosingStoresTheNoteAndSavesTheFile) {
    auto dialog = Open(7, 7);
    Type(*dialog, QStringLiteral("七夕"));
    Click(*dialog, "close");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // On disk now, so a program killed afterwards keeps it.
    EXPECT_EQ(OnDisk(7, 7), "七夕");
}

TEST_F(CAnniversaryDlgTest, CancelDropsOnlyTheDayShown) {
    // The note of 8/1 is already stored when "next" leaves that day, while the one of 8/2 is still
    // only in the edit when Escape comes. Cancel therefore loses the second, yet the file is saved
    // with the first.
    auto dialog = Open(8, 1);
    Type(*dialog, QStringLiteral("残る"));
    Click(*dialog, "next");
    Type(*dialog, QStringLiteral("消える"));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(OnDisk(8, 1), "残る") << "saved when the window closed";
    EXPECT_EQ(OnDisk(8, 2), "");
}

TEST_F(CAnniversaryDlgTest, WithoutAnAnniversaryFileTheNoteCannotBeTyped) {
    // The files are closed before the anniversary file is overwritten and then opened again, so
    // that the damaged bytes are what gets read.
    files.CloseFiles();
    test::WriteAll(dir.File(kAnnivFileName), "damaged");
    files.OpenFiles();
    ASSERT_FALSE(files.HasAnniversaries());
    auto dialog = Open(1, 1);
    EXPECT_TRUE(dialog->AnniversaryEdit()->isReadOnly());
    // The encyclopedia is a file of its own and still shows its text.
    EXPECT_EQ(Encyclopedia(*dialog), QStringLiteral("元日"));
}

TEST_F(CAnniversaryDlgTest, TheNoteTakesAtMost4095Bytes) {
    auto dialog = Open(9, 9);
    // Starts one byte below the limit: "b" brings the text to 4095 bytes and is taken, "c" would
    // make 4096 and is refused with the single beep counted below.
    dialog->AnniversaryEdit()->SetWindowText(std::string(4094, 'a'));
    Type(*dialog, QStringLiteral("bc"));
    EXPECT_EQ(dialog->AnniversaryEdit()->GetWindowText().size(), 4095u);
    EXPECT_EQ(sink.beeps, 1);
}

} // namespace

/*
 * Drives the popup list that offers persons, sentences or time stamps, and checks the number it
 * closes with. A chosen line returns its record's index in the options times 256 plus 1; leaving
 * without a choice returns kCancel, and the edit button returns kEdit. The list is sorted, so the
 * row and the record index can differ, and several tests rely on that difference. Each test fills
 * the options first and then opens the window, reads the list and closes it by button, key or
 * mouse.
 */
#include "app/CChoiceListDlg.h"
#include "options/COptionData.h"
#include "options/FileSettingsStore.h"
#include "text/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace koyo {
namespace {

class CChoiceListDlgTest : public testing::Test {
protected:
    // Three persons, the third the age line's; by birth date the list shows
    // the second, the first, the third.
    CChoiceListDlgTest() {
        const CBirthRec persons[] = {{1990, 5, 5, Utf8ToCp932("母")},
                                     {1965, 7, 4, Utf8ToCp932("父")},
                                     {2001, 1, 2, Utf8ToCp932("わたし")}};
        for (const CBirthRec& person : persons)
            options.m_births.push_back(std::make_unique<CBirthRec>(person));
        // The index counts in m_births order from 0, so 2 is the person added last, wherever the
        // sorted list puts that person.
        options.m_nBirthIdx = 2;
    }

    // A shown window of the kind.
    std::unique_ptr<CChoiceListDlg> Open(int kind) {
        auto dialog = std::make_unique<CChoiceListDlg>(options, kind);
        dialog->show();
        return dialog;
    }
    static QListWidget* List(QWidget& window) { return window.findChild<QListWidget*>("list"); }
    static QString Selected(QWidget& window) {
        const QList<QListWidgetItem*> items = List(window)->selectedItems();
        return items.isEmpty() ? QString() : items.first()->text();
    }
    static QPushButton* Button(QWidget& window, const QString& text) {
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text() == text)
                return button;
        return nullptr;
    }
    // The result of a window closed with the button.
    static int Press(CChoiceListDlg& dialog, const char* button) {
        // Clicking by caption goes through the button's real signal. The dialog must outlive the
        // call because its result is read afterwards; a temporary from Open lives until the end of
        // the full expression, which is enough.
        Button(dialog, QString::fromUtf8(button))->click();
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    }

    test::TempDir dir;
    // Members are built in declaration order: the folder first, then the store inside it, then the
    // options that take both. Reordering them would use a member before it is constructed.
    FileSettingsStore store{dir.File("settings.ini")};
    COptionData options{store, dir.Path().string()};
};

TEST_F(CChoiceListDlgTest, CaptionLessListWithTheAgeLinePersonSelected) {
    auto dialog = Open(choice::kBirthdays);
    EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
    ASSERT_EQ(List(*dialog)->count(), 3);
    EXPECT_EQ(List(*dialog)->item(0)->text(), QStringLiteral("1965年07月04日  父"));
    EXPECT_EQ(Selected(*dialog), QStringLiteral("2001年01月02日  わたし"));
    for (const char* text : {"OK", "ｷｬﾝｾﾙ", "追加/編集..."})
        EXPECT_NE(Button(*dialog, QString::fromUtf8(text)), nullptr) << text;
    // Record 2 gives 2 * 256 + 1 = 513.
    EXPECT_EQ(Press(*dialog, "OK"), 2 * 256 + 1);
}

TEST_F(CChoiceListDlgTest, AgeLinePersonOutOfRangeSelectsTheFirstLine) {
    // Three persons have indexes 0 to 2, so 3 is just past the end and the selection falls back to
    // row 0. That row shows record 1, hence 257 below.
    options.m_nBirthIdx = 3;
    auto dialog = Open(choice::kBirthdays);
    EXPECT_EQ(Selected(*dialog), QStringLiteral("1965年07月04日  父"));
    EXPECT_EQ(Press(*dialog, "OK"), 1 * 256 + 1);
}

TEST_F(CChoiceListDlgTest, ChosenLineGivesItsRecordIndex) {
    auto dialog = Open(choice::kBirthdays);
    // Row 1 is the person born in 1990, who was added first, so the result carries record 0 and
    // not the row number.
    List(*dialog)->setCurrentRow(1);
    EXPECT_EQ(Press(*dialog, "OK"), 0 * 256 + 1);

    dialog = Open(choice::kBirthdays);
    QListWidget* list = List(*dialog);
    // The item's rectangle is in viewport coordinates, so the clicks must go to the viewport and
    // not to the list widget itself.
    const QRect line = list->visualItemRect(list->item(0));
    // A double click as the user makes it: a click, then the press that doubles it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 1 * 256 + 1);
}

TEST_F(CChoiceListDlgTest, CancelEditAndNothingSelected) {
    EXPECT_EQ(Press(*Open(choice::kBirthdays), "ｷｬﾝｾﾙ"), choice::kCancel);
    EXPECT_EQ(Press(*Open(choice::kBirthdays), "追加/編集..."), choice::kEdit);

    auto dialog = Open(choice::kBirthdays);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), choice::kCancel);

    dialog = Open(choice::kBirthdays);
    // With nothing selected there is no record to return, so even OK ends as a cancel.
    List(*dialog)->clearSelection();
    EXPECT_EQ(Press(*dialog, "OK"), choice::kCancel);
}

TEST_F(CChoiceListDlgTest, EmptySentenceList) {
    auto dialog = Open(choice::kSentences);
    EXPECT_EQ(List(*dialog)->count(), 0);
    EXPECT_EQ(Press(*dialog, "OK"), choice::kCancel);
    EXPECT_EQ(Press(*Open(choice::kSentences), "追加/編集..."), choice::kEdit);
}

TEST_F(CChoiceListDlgTest, TimeStampLinesShowTheStampsNow) {
    // The lines contain the current time, so the clock is fixed before the window builds them.
    const test::ScopedClock clock(DateTime(2026, 12, 20, 14, 5, 9));
    options.m_times.push_back(std::make_unique<CTimeRec>(CTimeRec{1, 1, "%H:%M"}));
    options.m_times.push_back(std::make_unique<CTimeRec>(CTimeRec{0, 0, "%Y/%m/%d"}));
    auto dialog = Open(choice::kTimeStamps);
    ASSERT_EQ(List(*dialog)->count(), 2);
    EXPECT_EQ(List(*dialog)->item(0)->text(), QStringLiteral("Alt+1  2026/12/20"));
    EXPECT_EQ(List(*dialog)->item(1)->text(), QStringLiteral("Alt+2  14:05"));
    EXPECT_EQ(Selected(*dialog), QStringLiteral("Alt+1  2026/12/20"));
    // The stamp numbered 0 was added second but is listed first as Alt+1, so choosing it returns
    // record 1, or 257.
    EXPECT_EQ(Press(*dialog, "OK"), 1 * 256 + 1);
}

} // namespace
} // namespace koyo

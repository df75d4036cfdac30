// The options sheet on the offscreen platform: opened from each command on
// its page, the list pages' add, change and delete, the font and stamp
// pages, Apply, OK and Cancel, the backup folder check, and what survives a
// restart.

#include "app/CKoyoApp.h"
#include "app/options/COptBackup.h"
#include "app/options/COptSheet.h"
#include "app/options/COptTextIO.h"
#include "document/DiaryCommands.h"
#include "store/DiaryStrings.h"
#include "options/BirthDateQuestion.h"
#include "options/COptionData.h"
#include "options/FileSettingsStore.h"
#include "options/OptionChange.h"
#include "qtframework/CommandActions.h"
#include "qtframework/QSettingsStore.h"
#include "text/Cp932.h"
#include "support/FakeFileDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace koyo {
namespace {

// Finds a widget by object name and type. A miss is reported with the name, but null is still
// returned, so callers that use the result at once rely on the name being there. The default type
// serves where just the enabled state matters.
template <typename T = QWidget>
T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Compares the whole label, with its mnemonic and dots, and returns the first match. A label that
// is not found fails the test and gives null.
QPushButton* Button(QWidget* parent, const QString& text) {
    for (QPushButton* button : parent->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
}

// Fills and answers the next modal window (the edit windows of the pages)
// once it runs.
void AnswerNextWindow(std::function<void(QWidget&)> answer) {
    // A modal window runs its own event loop inside the click that opens it, and the click returns
    // when the window closes. The answer must therefore be queued before the click; the zero timer
    // then fires within that loop. The assertion leaves just this function, so a test goes on
    // after it.
    QTimer::singleShot(0, [answer] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        answer(*window);
    });
}

// Returns the lines in the order shown, which can differ from the order of the records: own
// holidays come before national ones, for instance.
QStringList Lines(QWidget* page) {
    QStringList lines;
    QListWidget* list = Child<QListWidget>(page, "list");
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// A sheet over a working copy, with what it applied recorded.
class SheetTest : public ::testing::Test {
protected:
    // An index of -1 means that nobody is chosen for the age line.
    SheetTest() {
        data.m_nBirthIdx = -1;
        data.AddDefaultTimeStamps();
    }
    // The sheet edits the fixture's data directly, so tests can read a change there before Apply.
    // The callback keeps just the change bits, which tells how often and for what Apply was
    // carried out. Opening again replaces the former sheet.
    COptSheet& Open(int page) {
        sheet = std::make_unique<COptSheet>(nullptr, page, data,
                                            [this](unsigned changes, const COptionData&) {
                                                applied.push_back(changes);
                                            });
        sheet->show();
        return *sheet;
    }
    QWidget* Page(int index) const { return sheet->Page(index); }

    // The order matters: the store needs the folder, and the data need both. The sheet is declared
    // after the data it edits, so it is destroyed before them.
    test::TempDir dir;
    FileSettingsStore store{dir.File("settings.ini")};
    COptionData data{store, dir.Path().string()};
    test::RecordingSink sink;
    std::unique_ptr<COptSheet> sheet;
    std::vector<unsigned> applied;
};

TEST_F(SheetTest, SevenPagesInTabOrderAndOnlyTheShownOneSetUp) {
    COptSheet& opened = Open(COptSheet::Word);
    EXPECT_EQ(opened.windowTitle(), QStringLiteral("百葉記 オプション設定"));
    QStringList titles;
    for (int i = 0; i < opened.PageCount(); ++i)
        titles << opened.Page(i)->Title();
    EXPECT_EQ(titles, (QStringList{"文字設定", "ﾊﾞｯｸｱｯﾌﾟ", "電光掲示", "誕生日", "休日設定",
                                   "短文登録", "日時挿入"}));
    EXPECT_EQ(opened.ActiveIndex(), COptSheet::Word);
    // A page is set up when it is first shown, so the widgets of the other pages are not filled in
    // yet. A test that turns to another page has to activate it first.
    for (int i = 0; i < opened.PageCount(); ++i)
        EXPECT_EQ(opened.Page(i)->IsInitialised(), i == COptSheet::Word) << i;
    EXPECT_FALSE(opened.ApplyButton()->isEnabled());
}

TEST_F(SheetTest, HolidayAddChangeDelete) {
    // The equinox has month 9 and day 0, since its day differs from year to year; the second
    // record has a full date.
    data.m_holidays.push_back(std::make_unique<CHolidayRec>(9, 0, 0, 0, true, Utf8ToCp932("秋分の日")));
    data.m_holidays.push_back(std::make_unique<CHolidayRec>(5, 3, 1949, 0, true, Utf8ToCp932("憲法記念日")));
    Open(COptSheet::Holiday);
    QWidget* page = Page(COptSheet::Holiday);
    EXPECT_EQ(Child<QLineEdit>(page, "name")->text(), QStringLiteral("秋分の日")); // record 0

    // The equinox record is not changed.
    Button(page, QStringLiteral("変更(&M)..."))->click();
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::EquinoxFixed});

    // A refused date keeps the window open; then the holiday is added.
    AnswerNextWindow([](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("休日"));
        Child<QLineEdit>(&window, "month")->setText(QStringLiteral("2"));
        Child<QLineEdit>(&window, "day")->setText(QStringLiteral("29"));
        Child<QLineEdit>(&window, "name")->setText(QStringLiteral("創立記念日"));
        Button(&window, QStringLiteral("OK"))->click();
        EXPECT_TRUE(window.isVisible());
        Child<QLineEdit>(&window, "month")->setText(QStringLiteral("11"));
        Child<QLineEdit>(&window, "day")->setText(QStringLiteral("1"));
        Button(&window, QStringLiteral("OK"))->click();
    });
    Button(page, QStringLiteral("追加(&A)..."))->click();
    ASSERT_EQ(data.m_holidays.size(), 3u);
    // The new record goes to the end of the vector although its line is first in the list. Row 0
    // therefore stands for record 2, and the change and the deletion below must go through that
    // mapping.
    EXPECT_EQ(data.m_holidays[2]->month, 11);
    EXPECT_EQ(data.m_holidays[2]->national, 0);
    EXPECT_EQ(Lines(page).first(), QStringLiteral("11月01日 [私]  創立記念日")); // own ones first
    EXPECT_EQ(sheet->Changes(), OptionChange::Holidays);
    EXPECT_TRUE(sheet->ApplyButton()->isEnabled());

    // Change the new holiday: its line is selected, the window shows it.
    Child<QListWidget>(page, "list")->setCurrentRow(0);
    AnswerNextWindow([](QWidget& window) {
        EXPECT_EQ(Child<QLineEdit>(&window, "month")->text(), QStringLiteral("11"));
        Child<QLineEdit>(&window, "day")->setText(QStringLiteral("2"));
        Button(&window, QStringLiteral("OK"))->click();
    });
    Button(page, QStringLiteral("変更(&M)..."))->click();
    EXPECT_EQ(data.m_holidays[2]->day, 2);

    // Delete it after the question; the selection falls on the last record.
    sink.Clear();
    // The question is asked during the click, so its answer has to be waiting beforehand.
    sink.QueueAnswer(Answer::Yes);
    Button(page, QStringLiteral("削除(&D)"))->click();
    EXPECT_EQ(sink.texts, std::vector<std::string>{"<創立記念日>を削除してもいいですか？"});
    ASSERT_EQ(data.m_holidays.size(), 2u);
    EXPECT_EQ(Child<QLineEdit>(page, "name")->text(), QStringLiteral("憲法記念日"));
}

TEST_F(SheetTest, BirthdayPageAddsDeletesAndSetsTheAgeLine) {
    // Sets today's date before the edit window opens; the window offers this year, 2026, as the
    // year of birth.
    const test::ScopedClock clock(DateTime(2026, 12, 20, 9, 0, 0));
    data.m_bIsShow = 1;
    data.m_nBirthType = 1;
    Open(COptSheet::Birth);
    QWidget* page = Page(COptSheet::Birth);
    EXPECT_FALSE(Child(page, "show")->isEnabled()); // nobody yet
    EXPECT_FALSE(Button(page, QStringLiteral("削除(&D)"))->isEnabled());

    AnswerNextWindow([](QWidget& window) {
        EXPECT_EQ(Child<QLineEdit>(&window, "year")->text(), QStringLiteral("2026"));
        Child<QLineEdit>(&window, "year")->setText(QStringLiteral("1965"));
        Child<QLineEdit>(&window, "month")->setText(QStringLiteral("7"));
        Child<QLineEdit>(&window, "day")->setText(QStringLiteral("4"));
        Child<QLineEdit>(&window, "name")->setText(QStringLiteral("花子"));
        Button(&window, QStringLiteral("OK"))->click();
    });
    Button(page, QStringLiteral("追加(&A)..."))->click();
    EXPECT_EQ(Lines(page), QStringList{QStringLiteral("1965年07月04日  花子")});
    // The first person added is selected, which moves the index from -1 to 0.
    EXPECT_EQ(data.m_nBirthIdx, 0); // the selected person is the age line's
    EXPECT_EQ(sheet->Changes(), OptionChange::Birthdays);

    Child<QRadioButton>(page, "age")->click();
    EXPECT_EQ(data.m_nBirthType, 0);
    // Changes() collects bits until they are applied, so the earlier addition is still reported
    // beside the new one.
    EXPECT_EQ(sheet->Changes(), OptionChange::Birthdays | OptionChange::Age);

    // No comes first and must leave the person in place; the second question is answered with Yes
    // and empties the list.
    sink.QueueAnswer(Answer::No);
    Button(page, QStringLiteral("削除(&D)"))->click();
    EXPECT_EQ(sink.texts, std::vector<std::string>{"<花子>さんを削除してもいいですか？"});
    EXPECT_EQ(data.m_births.size(), 1u);
    sink.QueueAnswer(Answer::Yes);
    Button(page, QStringLiteral("削除(&D)"))->click();
    EXPECT_TRUE(data.m_births.empty());
    // With the last person gone the index returns to -1 and the age controls are disabled again.
    EXPECT_EQ(data.m_nBirthIdx, -1);
    EXPECT_FALSE(Child(page, "age")->isEnabled());
}

TEST_F(SheetTest, ShortSentencePageOffersFreeKeysAndStopsAt26) {
    // Keys 0 to 24 are the letters A to Y, which leaves key 25, Z, as the one the edit window can
    // offer.
    for (int key = 0; key < 25; ++key)
        data.m_words.push_back(std::make_unique<CWordRec>(CWordRec{key, "t"}));
    Open(COptSheet::Word);
    QWidget* page = Page(COptSheet::Word);
    AnswerNextWindow([](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("短文"));
        auto* keys = Child<QComboBox>(&window, "key");
        ASSERT_EQ(keys->count(), 1);
        EXPECT_EQ(keys->currentText(), QStringLiteral("Ctrl + Alt + Z"));
        // An empty text is refused with a message and the window stays open, so the same answer
        // can fill it in and press OK again.
        Button(&window, QStringLiteral("OK"))->click(); // no text yet: stays
        EXPECT_TRUE(window.isVisible());
        Child<QLineEdit>(&window, "text")->setText(QStringLiteral("おやすみ"));
        Button(&window, QStringLiteral("OK"))->click();
    });
    Button(page, QStringLiteral("追加(&A)..."))->click();
    EXPECT_EQ(sink.texts, std::vector<std::string>{"短文を入力してください"});
    ASSERT_EQ(data.m_words.size(), 26u);
    EXPECT_EQ(data.m_words[25]->key, 25);
    // All 26 letters are taken, so adding is disabled until a deletion frees one.
    EXPECT_FALSE(Button(page, QStringLiteral("追加(&A)..."))->isEnabled());
    EXPECT_EQ(sheet->Changes(), OptionChange::Words);

    sink.QueueAnswer(Answer::Yes);
    Button(page, QStringLiteral("削除(&D)"))->click();
    EXPECT_EQ(data.m_words.size(), 25u);
    EXPECT_TRUE(Button(page, QStringLiteral("追加(&A)..."))->isEnabled());
}

TEST_F(SheetTest, FontPageTakesFaceAndSizeOnly) {
    // No size and no name: setting up the page fills in 140 and "System", and this does not count
    // as a change by the user.
    data.m_nUseFontSize = 0;
    data.m_strUseFontName.clear();
    data.m_bIsUseDefault = 1;
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSizeF(10.5);
    chosen.setBold(true);
    // Stands in for the font dialog. It captures a local by reference, so it has to be reset
    // before the test ends, or a later choice would read a font that is gone.
    COptTextIO::SetFontChooser([&chosen](const QFont&, QWidget*) { return chosen; });
    Open(COptSheet::TextIO);
    QWidget* page = Page(COptSheet::TextIO);
    EXPECT_EQ(data.m_nUseFontSize, 140);
    EXPECT_EQ(data.m_strUseFontName, "System");
    EXPECT_EQ(sheet->Changes(), 0u);
    EXPECT_EQ(Child<QLineEdit>(page, "fontSize")->text(), QStringLiteral("14"));
    EXPECT_FALSE(Child(page, "chooseFont")->isEnabled());

    // The box starts checked, from m_bIsUseDefault = 1. Clearing it makes the button for choosing
    // a font usable.
    Child<QCheckBox>(page, "standard")->click();
    EXPECT_TRUE(Child(page, "chooseFont")->isEnabled());
    EXPECT_EQ(data.m_bIsUseDefault, 0);
    Child<QPushButton>(page, "chooseFont")->click();
    // Sizes are kept in tenths of a point: 10.5 becomes 105. The page shows whole points, so 105
    // reads as 10 and the 140 above as 14.
    EXPECT_EQ(data.m_nUseFontSize, 105);
    EXPECT_EQ(data.m_strUseFontName, chosen.family().toStdString());
    EXPECT_EQ(Child<QLineEdit>(page, "fontSize")->text(), QStringLiteral("10"));
    EXPECT_EQ(sheet->Changes(), OptionChange::Font);

    Child<QRadioButton>(page, "japanese")->click();
    EXPECT_EQ(data.m_bIsWeekJapan, 1);
    EXPECT_EQ(sheet->Changes(), OptionChange::Font | OptionChange::WeekJapan);
    EXPECT_FALSE(Child<QCheckBox>(page, "era")->isChecked());
    Child<QCheckBox>(page, "era")->click();
    EXPECT_EQ(data.m_bIsShowEra, 1);
    COptTextIO::SetFontChooser({});
}

TEST_F(SheetTest, StampPageCreatesTheRecordOfAKeyWithoutOne) {
    data.m_times.clear();
    Open(COptSheet::Time);
    QWidget* page = Page(COptSheet::Time);
    EXPECT_FALSE(Child<QRadioButton>(page, "kind2_1")->isChecked());
    // Formats are numbered from 1 on the page and from 0 in the data, so this button belongs to
    // the record with key 1. There is none yet, and the click must create it.
    Child<QRadioButton>(page, "kind2_1")->click(); // 時刻のみ of format 2
    const CTimeRec* rec = data.FindTimeStamp(1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->format, "(%X)");
    EXPECT_EQ(Child<QLineEdit>(page, "format2")->text(), QStringLiteral("(%X)"));
    EXPECT_FALSE(Child<QLineEdit>(page, "sample2")->text().isEmpty());
    EXPECT_EQ(sheet->Changes(), OptionChange::TimeStamps);
}

TEST_F(SheetTest, TickerAndBackupPagesWriteTheirGroups) {
    Open(COptSheet::Ticker);
    QWidget* ticker = Page(COptSheet::Ticker);
    Child<QRadioButton>(ticker, "type0")->click();
    EXPECT_EQ(data.m_nType, 0);
    EXPECT_FALSE(Child(ticker, "birth")->isEnabled());
    EXPECT_EQ(sheet->Changes(), OptionChange::Ticker);
    EXPECT_EQ(Child<QComboBox>(ticker, "days")->count(), 14);

    sheet->SetActivePage(COptSheet::Backup);
    QWidget* backup = Page(COptSheet::Backup);
    EXPECT_FALSE(Child(backup, "folder")->isEnabled());
    // The chooser outlives the test, so it is reset at the end; otherwise later tests would get
    // this folder.
    COptBackup::SetFolderChooser([](const QString&, QWidget*) { return QStringLiteral("/media/usb"); });
    // Backup has to be on before browsing, since the folder controls are disabled without it.
    Child<QCheckBox>(backup, "backUp")->click();
    Child<QPushButton>(backup, "browse")->click();
    EXPECT_EQ(data.m_bIsBackUp, 1);
    EXPECT_EQ(data.m_strBackUpDir, "/media/usb");
    EXPECT_EQ(Child<QComboBox>(backup, "span")->count(), 30);
    // The bits of both pages add up, because nothing was applied when the page was changed.
    EXPECT_EQ(sheet->Changes(), OptionChange::Ticker | OptionChange::Backup);
    COptBackup::SetFolderChooser({});
}

TEST_F(SheetTest, ApplyWithBackupButNoFolderIsRefused) {
    Open(COptSheet::Backup);
    QWidget* backup = Page(COptSheet::Backup);
    Child<QCheckBox>(backup, "backUp")->click();
    // Leaves the backup page, so the check must look beyond the page in view. The refusal then
    // brings the backup page back.
    sheet->SetActivePage(COptSheet::Ticker);
    sheet->ApplyButton()->click();
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::BackupDriveRequired});
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(sheet->ActiveIndex(), COptSheet::Backup);
    EXPECT_EQ(sheet->Changes(), OptionChange::Backup); // kept
    // OK goes through the same check: the message comes a second time and the sheet stays open.
    sheet->OkButton()->click();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sink.ids.size(), 2u);

    Child<QLineEdit>(backup, "folder")->setText(QStringLiteral("/media/usb"));
    Child<QCheckBox>(backup, "saveOld")->click(); // a change of the group takes the folder
    sheet->ApplyButton()->click();
    // One call with the backup bit alone: the two refused attempts did not reach the callback.
    EXPECT_EQ(applied, std::vector<unsigned>{OptionChange::Backup});
    EXPECT_EQ(sheet->Changes(), 0u);
    // What was applied cannot be cancelled any more, so the button now reads as closing the sheet.
    EXPECT_EQ(sheet->CancelButton()->text(), QStringLiteral("閉じる"));
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    // QAbstractButton::click() does nothing on a disabled button, so the callback is not called
    // again.
    sheet->ApplyButton()->click(); // nothing left to apply
    EXPECT_EQ(applied.size(), 1u);
}

// The whole application: each command opens its page; applied changes reach
// the program and survive a restart; Cancel changes nothing.
class AppSheetTest : public ::testing::Test {
protected:
    // Each test works on copies in its own folder, so saving options leaves the shared test data
    // alone. The environment variable must be set before MakeApp() builds the application that is
    // to find this folder.
    AppSheetTest() {
        std::filesystem::create_directory(appFolder);
        std::filesystem::copy_file(test::DataFolder() + "/SAMPLE.OPT", appFolder + "/SAMPLE.OPT");
        std::filesystem::copy_file(KOYO_PUBLIC_365_PATH, appFolder + "/PUBLIC.365");
        setenv("KOYO_APPDIR", appFolder.c_str(), 1);
        SetBirthDateQuestion(nullptr);
    }
    ~AppSheetTest() override { unsetenv("KOYO_APPDIR"); }

    // The tests start it once a recording sink is over its message boxes.
    std::unique_ptr<CKoyoApp> MakeApp() {
        auto app = std::make_unique<CKoyoApp>(settings, &dialogs);
        // Set once more after the application is built, so that no question waits for an answer
        // during the first start.
        SetBirthDateQuestion(nullptr); // the first start's question cancels
        return app;
    }

    // The folder comes first, since the paths of the application folder and the settings are made
    // from it.
    test::TempDir dir;
    std::string appFolder = dir.File("app");
    test::ScopedClock clock{DateTime(2026, 11, 1, 9, 0, 0)};
    QSettingsStore settings{QString::fromStdString(dir.File("settings.ini"))};
    test::FakeFileDialogs dialogs;
};

TEST_F(AppSheetTest, EachCommandOpensItsPage) {
    auto app = MakeApp();
    test::RecordingSink sink;
    ASSERT_TRUE(app->InitInstance({}));
    std::vector<int> pages;
    // Replaces running the sheet as a dialog: it notes the page and returns at once, so the
    // commands below do not wait for a user.
    app->SetSheetRunner([&pages](COptSheet& sheet) {
        sheet.show();
        pages.push_back(sheet.ActiveIndex());
        return int(QDialog::Rejected);
    });
    for (unsigned id : {cmd::Options, cmd::BackupSettings, cmd::AddPerson, cmd::WordSettings,
                        cmd::StampSettings})
        app->Actions()->Execute(id);
    // The ticker page, 2, and the holiday page, 4, are not opened by any of these five commands.
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 3, 5, 6}));
    app->ExitInstance();
}

TEST_F(AppSheetTest, AppliedChangesStayAndCancelChangesNothing) {
    {
        auto app = MakeApp();
        test::RecordingSink sink;
        ASSERT_TRUE(app->InitInstance({}));
        // Cancel alone: nothing.
        app->SetSheetRunner([](COptSheet& sheet) {
            sheet.show();
            // Writes to the sheet's working copy. Rejected is returned without Apply, so the
            // application's own options must still hold 0.
            Child<QRadioButton>(sheet.Page(COptSheet::TextIO), "japanese")->click();
            return int(QDialog::Rejected);
        });
        app->OpenOptions(COptSheet::TextIO);
        EXPECT_EQ(app->Options().m_bIsWeekJapan, 0);

        // Apply, then Cancel (now 閉じる): kept.
        app->SetSheetRunner([](COptSheet& sheet) {
            sheet.show();
            Child<QRadioButton>(sheet.Page(COptSheet::TextIO), "japanese")->click();
            // Apply hands the change over while the sheet is open, so the Rejected returned below
            // can no longer undo it.
            sheet.ApplyButton()->click();
            EXPECT_EQ(sheet.CancelButton()->text(), QStringLiteral("閉じる"));
            return int(QDialog::Rejected);
        });
        app->OpenOptions(COptSheet::TextIO);
        EXPECT_EQ(app->Options().m_bIsWeekJapan, 1);

        // OK after adding an own holiday on today's date.
        app->SetSheetRunner([](COptSheet& sheet) {
            sheet.show();
            sheet.SetActivePage(COptSheet::Holiday);
            AnswerNextWindow([](QWidget& window) {
                Child<QLineEdit>(&window, "month")->setText(QStringLiteral("11"));
                Child<QLineEdit>(&window, "day")->setText(QStringLiteral("1"));
                Child<QLineEdit>(&window, "name")->setText(QStringLiteral("創立記念日"));
                Button(&window, QStringLiteral("OK"))->click();
            });
            Button(sheet.Page(COptSheet::Holiday), QStringLiteral("追加(&A)..."))->click();
            sheet.OkButton()->click();
            // Returns the outcome that OK left in the dialog, so the application takes the changes
            // as after a real run.
            return sheet.result();
        });
        app->OpenOptions(COptSheet::Holiday);
        std::string name;
        // Today by the fixed clock, and the date entered above.
        EXPECT_TRUE(app->Options().GetHolidayName(2026, 11, 1, name));
        EXPECT_EQ(Cp932ToUtf8(name), "創立記念日");
        app->ExitInstance();
    }
    // The second application is built over the same settings and folder after the first has ended,
    // so what it finds must have been stored.
    auto app = MakeApp();
    test::RecordingSink sink;
    ASSERT_TRUE(app->InitInstance({}));
    EXPECT_EQ(app->Options().m_bIsWeekJapan, 1);
    std::string name;
    // Asks for another year than the first time: the holiday was entered without one and holds in
    // 2030 too.
    EXPECT_TRUE(app->Options().GetHolidayName(2030, 11, 1, name));
    EXPECT_EQ(Cp932ToUtf8(name), "創立記念日");
    app->ExitInstance();
}

} // namespace
} // namespace koyo

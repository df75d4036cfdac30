/*
 * Drives the birthday window and the first-start birth-date window as a user would: fields are
 * found by object name, buttons and labels by their exact text, and a click on OK runs the
 * window's own checks. Messages land in the fixture's recording sink, so a test can compare which
 * ones a click caused. The last test goes through COptionData instead, which opens the window
 * itself by way of the installed question.
 */
#include "app/CBirthDateDlg.h"
#include "app/CBirthdayDlg.h"
#include "app/QtBirthDateQuestion.h"
#include "store/DiaryStrings.h"
#include "options/COptionData.h"
#include "options/FileSettingsStore.h"
#include "text/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <vector>

namespace koyo {
namespace {

// The application's first-start question, installed as the application does.
struct InstalledQuestion {
    InstalledQuestion() : previous(SetBirthDateQuestion(&question)) {}
    // Runs before the members are destroyed, so the question is withdrawn while it still exists.
    ~InstalledQuestion() { SetBirthDateQuestion(previous); }
    // Must stay declared above `previous`: members are built in this order, and the initializer of
    // `previous` installs the question's address.
    QtBirthDateQuestion question;
    BirthDateQuestion* previous;
};

class BirthdayDialogsTest : public testing::Test {
protected:
    // Gives null when no line edit has this object name; the callers here use the result
    // unchecked, so renaming a field in a window ends the test program instead of failing one
    // check.
    static QLineEdit* Field(QWidget& window, const char* name) {
        return window.findChild<QLineEdit*>(name);
    }
    // Compares the whole text, so the half-width katakana of the cancel button has to match
    // exactly.
    static QPushButton* Button(QWidget& window, const QString& text) {
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text() == text)
                return button;
        return nullptr;
    }
    static bool HasLabel(QWidget& window, const QString& text) {
        for (QLabel* label : window.findChildren<QLabel*>())
            if (label->text() == text)
                return true;
        return false;
    }
    // Replaces all four fields but presses nothing. Numbers come as text so that a test can also
    // enter something that is not a number.
    static void Enter(QWidget& window, const char* year, const char* month, const char* day,
                      const QString& name) {
        Field(window, "year")->setText(QString::fromUtf8(year));
        Field(window, "month")->setText(QString::fromUtf8(month));
        Field(window, "day")->setText(QString::fromUtf8(day));
        Field(window, "name")->setText(name);
    }
    static void ClickOk(QWidget& window) { Button(window, QStringLiteral("OK"))->click(); }

    // Declared in the fixture so that it is in place before a test opens its window and catches
    // each message from then on.
    test::RecordingSink sink;
};

TEST_F(BirthdayDialogsTest, BirthdayWindowStartsEmpty) {
    CBirthdayDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("誕生日"));
    EXPECT_EQ(Field(dialog, "year")->text(), QStringLiteral("0"));
    EXPECT_EQ(Field(dialog, "month")->text(), QStringLiteral("0"));
    EXPECT_EQ(Field(dialog, "day")->text(), QStringLiteral("0"));
    EXPECT_EQ(Field(dialog, "name")->text(), QString());
    for (const char* text : {"誕生日：", "年", "月", "日", "名前：", "生まれた年は、西暦で入れてください"})
        EXPECT_TRUE(HasLabel(dialog, QString::fromUtf8(text))) << text;
    EXPECT_NE(Button(dialog, QStringLiteral("ｷｬﾝｾﾙ")), nullptr);
}

// Each refused entry shows one message and leaves the window open; a name
// too long or missing takes the focus.
TEST_F(BirthdayDialogsTest, RefusedEntriesKeepTheBirthdayWindowOpen) {
    // Each row fails one check further along or in another field. 1997 is a common year, so
    // February 29 is refused as a date, and although the name is empty too, only the date is
    // reported. 1996 is a leap year, so the same day passes and the empty name is what gets
    // refused. The row with month "x" must stay last, because the text checked after the loop is
    // its message.
    const struct {
        const char *year, *month, *day, *name;
        unsigned message;
        const char* focus; // the field then holding the focus, or none
    } cases[] = {
        {"1990", "1", "1", "ああああああああああああああああああああああああああああああああa",
         ids::ParseStringSize, "name"},
        {"1997", "2", "29", "", ids::BadDate, nullptr},
        {"1996", "2", "29", "", ids::NameRequired, "name"},
        {"1996", "x", "29", "a", ids::ParseInt, "month"},
    };
    CBirthdayDlg dialog;
    dialog.show();
    for (const auto& c : cases) {
        // The window and the sink serve all rows, so the messages of the row before are dropped;
        // the comparison below then demands exactly one message per click.
        sink.Clear();
        Enter(dialog, c.year, c.month, c.day, QString::fromUtf8(c.name));
        ClickOk(dialog);
        EXPECT_TRUE(dialog.isVisible()) << c.message;
        EXPECT_EQ(sink.ids, std::vector<unsigned>{c.message});
        if (c.focus) {
            EXPECT_EQ(dialog.focusWidget(), Field(dialog, c.focus)) << c.message;
        }
    }
    // Only the last row's message is left, the one for a month that is not a number.
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "整数を入力してください。");
}

TEST_F(BirthdayDialogsTest, OkClosesTheBirthdayWindowWithThePerson) {
    CBirthdayDlg dialog;
    // Names are held in CP932 in the person and shown as Unicode in the field, so the test
    // converts on the way in and again when it reads the result. Only the name is edited; 1965, 7
    // and 4 must come back as they were set.
    dialog.SetPerson({1965, 7, 4, Utf8ToCp932("父")});
    EXPECT_EQ(Field(dialog, "name")->text(), QStringLiteral("父"));
    dialog.show();
    Field(dialog, "name")->setText(QStringLiteral("山田 太郎"));
    ClickOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Person().year, 1965);
    EXPECT_EQ(dialog.Person().month, 7);
    EXPECT_EQ(dialog.Person().day, 4);
    EXPECT_EQ(Cp932ToUtf8(dialog.Person().name), "山田 太郎");
    EXPECT_TRUE(sink.ids.empty());
}

TEST_F(BirthdayDialogsTest, BirthDateWindowTextsAndDayFirstReading) {
    CBirthDateDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("百葉記 - 生年月日"));
    for (const char* text : {"百葉記をご利用いただき、ありがとうございます。",
                             "始めにあなたの生年月日を教えてください。西暦でお願いします。",
                             "生年月日：", "西暦", "表示する名前："})
        EXPECT_TRUE(HasLabel(dialog, QString::fromUtf8(text))) << text;
    dialog.show();
    // Year and day are both unreadable, yet one message appears and the focus lands on the day:
    // the day is read before the year, and reading stops at the first failure.
    Enter(dialog, "x", "1", "y", QStringLiteral("a"));
    ClickOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::ParseInt});
    EXPECT_EQ(dialog.focusWidget(), Field(dialog, "day"));
}

// The first start in an empty application folder asks through the installed
// question; OK adds the person as the age line's, cancel adds nobody.
TEST_F(BirthdayDialogsTest, FirstStartAsksForTheBirthDate) {
    const test::ScopedClock clock(DateTime(2026, 12, 20, 9, 0, 0));
    const InstalledQuestion question;
    for (bool answer : {true, false}) {
        // A new folder and settings file for each round make both rounds a first start; otherwise
        // the second could find what the first one stored.
        test::TempDir dir;
        FileSettingsStore store(dir.File("settings.ini"));
        COptionData options(store, dir.Path().string());
        // Has to be queued before LoadAll, which does not return while the modal window is open.
        // The timer fires inside that window's event loop, checks the fields filled in from the
        // fixed clock, and closes the window with the chosen button.
        QTimer::singleShot(0, [answer] {
            QWidget* window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->windowTitle(), QStringLiteral("百葉記 - 生年月日"));
            EXPECT_EQ(Field(*window, "year")->text(), QStringLiteral("2026"));
            EXPECT_EQ(Field(*window, "month")->text(), QStringLiteral("12"));
            EXPECT_EQ(Field(*window, "day")->text(), QStringLiteral("20"));
            EXPECT_EQ(Field(*window, "name")->text(), QStringLiteral("わたし"));
            // Only the year changes, so an accepted person has the year 1970 and keeps day 20 and
            // the suggested name.
            Field(*window, "year")->setText(QStringLiteral("1970"));
            Button(*window, answer ? QStringLiteral("OK") : QStringLiteral("ｷｬﾝｾﾙ"))->click();
        });
        options.LoadAll();
        if (answer) {
            ASSERT_EQ(options.m_births.size(), 1u);
            EXPECT_EQ(options.m_births[0]->year, 1970);
            EXPECT_EQ(options.m_births[0]->day, 20);
            EXPECT_EQ(Cp932ToUtf8(options.m_births[0]->name), "わたし");
            EXPECT_EQ(options.m_nBirthIdx, 0);
        } else {
            EXPECT_TRUE(options.m_births.empty());
            EXPECT_EQ(options.m_nBirthIdx, -1);
        }
        // The default 99 matches neither 0 nor -1, so the check also fails when the index was not
        // written to the settings at all.
        EXPECT_EQ(store.GetProfileInt("Age", "BirthIdx", 99), options.m_nBirthIdx);
    }
}

} // namespace
} // namespace koyo

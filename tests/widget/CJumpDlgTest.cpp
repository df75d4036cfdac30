/*
 * Tests the window that asks for a date to jump to, filling its three fields by object name and
 * clicking buttons found by caption. Input is checked in two stages: each field for a number in
 * its range, then the three together for a day that exists. Any refusal reports one message,
 * recorded by the sink, and leaves the window open. The last test runs the window modally through
 * Ask and answers it from a timer.
 */
#include "app/CJumpDlg.h"
#include "store/DiaryStrings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <vector>

namespace koyo {
namespace {

class CJumpDlgTest : public testing::Test {
protected:
    void SetUp() override {
        dialog.SetDate({2024, 7, 9});
        dialog.show();
    }

    QLineEdit* Field(const char* name) { return dialog.findChild<QLineEdit*>(name); }
    static QPushButton* Button(QWidget& window, const QString& text) {
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text() == text)
                return button;
        return nullptr;
    }
    // A left click in the middle of the widget, as the user makes it.
    static void Click(QWidget* widget) {
        // The centre is computed in floating point because the QMouseEvent constructor used here
        // takes QPointF for both the local and the global position.
        const QPointF pos = QRectF(widget->rect()).center();
        const QPointF global = widget->mapToGlobal(pos);
        QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
    void Enter(const char* year, const char* month, const char* day) {
        Field("year")->setText(QString::fromUtf8(year));
        Field("month")->setText(QString::fromUtf8(month));
        Field("day")->setText(QString::fromUtf8(day));
    }

    // Declared before the dialog, so the sink is there for as long as the dialog can report
    // something.
    test::RecordingSink sink;
    CJumpDlg dialog;
};

TEST_F(CJumpDlgTest, TextsAndPreset) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("KOYO ジャンプ"));
    EXPECT_EQ(Field("year")->text(), QStringLiteral("2024"));
    EXPECT_EQ(Field("month")->text(), QStringLiteral("7"));
    EXPECT_EQ(Field("day")->text(), QStringLiteral("9"));
    // The year starts out selected, so typing replaces it at once.
    EXPECT_EQ(Field("year")->selectedText(), QStringLiteral("2024"));
    EXPECT_NE(Button(dialog, QStringLiteral("OK")), nullptr);
    EXPECT_NE(Button(dialog, QStringLiteral("ｷｬﾝｾﾙ")), nullptr);
}

// A refused entry shows one message, puts the focus into the field at fault
// with its text selected, and leaves the window open.
TEST_F(CJumpDlgTest, RefusedFieldTakesTheFocus) {
    const struct {
        const char *year, *month, *day;
        const char* field;
        unsigned message;
    } cases[] = {
        {"1899", "1", "1", "year", ids::ParseIntRange},
        {"2000", "13", "1", "month", ids::ParseIntRange},
        {"2000", "1", "32", "day", ids::ParseIntRange},
        {"2000", "1", "x", "day", ids::ParseUnsigned},
    };
    // Each case has one bad field: 1899, month 13 and day 32 are numbers out of range, while "x"
    // is no number and gets a different message.
    for (const auto& c : cases) {
        // The sink and the dialog are shared by all cases, so the earlier message must go before
        // the next is compared.
        sink.Clear();
        Enter(c.year, c.month, c.day);
        Click(Button(dialog, QStringLiteral("OK")));
        EXPECT_TRUE(dialog.isVisible()) << c.field;
        EXPECT_EQ(sink.ids, std::vector<unsigned>{c.message}) << c.field;
        EXPECT_EQ(dialog.focusWidget(), Field(c.field)) << c.field;
        EXPECT_EQ(Field(c.field)->selectedText(), Field(c.field)->text()) << c.field;
    }
}

TEST_F(CJumpDlgTest, DateThatDoesNotExistKeepsTheWindowOpen) {
    // Every field is within its own range, but 1999 is no leap year, so only the check of the
    // whole date can refuse it.
    Enter("1999", "2", "29");
    Click(Button(dialog, QStringLiteral("OK")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::BadDate});
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "指定した日付 1999/2/29 は間違っています。");
}

TEST_F(CJumpDlgTest, OkClosesWithTheDate) {
    // 2000 is divisible by 400 and so a leap year, which makes February 29 valid here.
    Enter("2000", "2", "29");
    Click(Button(dialog, QStringLiteral("OK")));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Date(), (DiaryDate{2000, 2, 29}));
    EXPECT_TRUE(sink.ids.empty());
}

// Ask runs the window modally from the preset and hands back what the user chose.
TEST_F(CJumpDlgTest, AskGivesTheChosenDateOrNothing) {
    const auto answer = [](const char* button, const char* day) {
        // Ask blocks until its window closes, so the answer is queued beforehand and runs inside
        // the modal event loop. The lambda outlives this call, so it copies the two pointers,
        // which point to string literals.
        QTimer::singleShot(0, [=] {
            QWidget* window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            auto* dayField = window->findChild<QLineEdit*>("day");
            // Seeing the preset day 9 before it is overwritten shows that Ask passed its date on
            // to the window.
            EXPECT_EQ(dayField->text(), QStringLiteral("9"));
            dayField->setText(QString::fromUtf8(day));
            Click(Button(*window, QString::fromUtf8(button)));
        });
    };
    answer("OK", "20");
    EXPECT_EQ(CJumpDlg::Ask(nullptr, {2024, 7, 9}), (DiaryDate{2024, 7, 20}));
    answer("ｷｬﾝｾﾙ", "20");
    // The day was changed to 20 here as well, but cancelling drops it and gives no date at all.
    EXPECT_EQ(CJumpDlg::Ask(nullptr, {2024, 7, 9}), std::nullopt);
}

} // namespace
} // namespace koyo

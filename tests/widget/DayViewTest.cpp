#include "app/CDayView.h"
#include "app/EntryEdit.h"
#include "app/EntryTextLayout.h"
#include "app/SharedResources.h"
#include "document/CKoyoDoc.h"
#include "features/DayViewLayout.h"
#include "document/DiaryCommands.h"
#include "store/DiaryStrings.h"
#include "framework/StringTable.h"
#include "qtframework/QtText.h"
#include "options/COptionData.h"
#include "options/FileSettingsStore.h"
#include "options/OptionChange.h"
#include "text/Cp932.h"
#include "support/DocumentTestAccess.h"
#include "support/PaneHost.h"
#include "qtframework/QtGeometry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusTipEvent>
#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace koyo {
namespace {

// The pane with its controls in reach of the tests.
class InspectableDayView : public CDayView {
public:
    using CDayView::CDayView;
    using CDayView::m_stEra;
    using CDayView::m_stFeeling;
    using CDayView::m_stHoliday;
    using CDayView::m_stWeather;
    using CDayView::m_stWeek;
    using CDayView::m_stYear;
};

// Three panes (the current year with its 28-pixel strip, then the two years
// before) on a new diary whose today is set per test.
class DayViewTest : public testing::Test {
protected:
    DayViewTest()
        : settings(dir.File("settings.ini")), options(settings, dir.Path().string()),
          resources(options), host(options), doc(host) {
        auto holiday = std::make_unique<CHolidayRec>();
        EXPECT_TRUE(holiday->FromLine(Utf8ToCp932("11,23,1948,0,1,勤労感謝の日")));
        options.m_holidays.push_back(std::move(holiday));
        window.resize(472, 400);
        const int tops[] = {28, 0, 0};
        for (int k = 0; k < 3; ++k) {
            panes[k] = new InspectableDayView(PaneContext{resources, options}, k, tops[k], &window);
            panes[k]->setGeometry(0, k * 130, 472, 128);
            panes[k]->SetDocument(&doc);
            host.views.push_back(panes[k]);
        }
    }

    // A new diary showing the day.
    void Open(int year, int month, int day) {
        clock = std::make_unique<test::ScopedClock>(DateTime(year, month, day, 9, 0, 0));
        ASSERT_TRUE(doc.OnNewDocument());
    }

    static void Type(QWidget* target, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    }
    static void PressKey(QWidget* target, Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QApplication::sendEvent(target, &press);
    }
    static void Compose(QWidget* target, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(target, &event);
    }
    // Shows the window and puts the keyboard focus into a pane's edit.
    void Focus(CDayView* pane) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        pane->Edit()->setFocus();
        ASSERT_TRUE(pane->Edit()->hasFocus());
    }
    bool Enabled(CDayView* pane, unsigned id) {
        CommandState state;
        EXPECT_TRUE(pane->OnUpdateCommand(id, state));
        return state.enabled;
    }

    test::RecordingSink sink;
    test::TempDir dir;
    FileSettingsStore settings;
    COptionData options;
    SharedResources resources;
    PaneHost host;
    CKoyoDoc doc;
    std::unique_ptr<test::ScopedClock> clock;
    QWidget window;
    InspectableDayView* panes[3] = {};
};

TEST_F(DayViewTest, NationalHolidayIsNamedInRedAndMovesTheLabels) {
    Open(2023, 11, 23); // a Thursday
    for (int k : {0, 2}) {
        const InspectableDayView* pane = panes[k];
        const int top = k == 0 ? 28 : 0;
        const DayLabelRects holiday = PlaceDayLabels(true, top);
        EXPECT_EQ(pane->m_stYear->text(), QString::number(2023 - k));
        EXPECT_EQ(pane->m_stHoliday->text(), QStringLiteral("勤労感謝の日"));
        EXPECT_EQ(pane->m_stHoliday->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(pane->m_stYear->geometry(), ToQRect(holiday.year));
        EXPECT_EQ(pane->m_stWeek->geometry(), ToQRect(holiday.week));
        EXPECT_EQ(pane->m_stHoliday->geometry(), ToQRect(holiday.holiday));
    }
    // Only the holiday's name is red; a holiday on a weekday keeps the
    // weekday's normal colour.
    EXPECT_EQ(panes[0]->m_stWeek->text(), QStringLiteral("THU"));
    EXPECT_EQ(panes[0]->m_stWeek->palette().color(QPalette::WindowText),
              resources.m_brText.color());

    // The day before is no holiday: year and weekday move right, the name goes.
    ASSERT_TRUE(doc.OnCommand(cmd::PrevDay));
    const DayLabelRects plain = PlaceDayLabels(false, 28);
    EXPECT_EQ(panes[0]->m_stHoliday->text(), QString());
    EXPECT_EQ(panes[0]->m_stYear->geometry(), ToQRect(plain.year));
    EXPECT_EQ(panes[0]->m_stWeek->geometry(), ToQRect(plain.week));
    EXPECT_EQ(panes[0]->m_stHoliday->geometry(), ToQRect(plain.holiday));
}

TEST_F(DayViewTest, WeekdayNamesAndColours) {
    Open(2023, 11, 26); // Sunday; the panes below show Saturday and Friday
    const QColor text = resources.m_brText.color();
    const struct {
        int weekJapan;
        QString names[3];
    } cases[] = {
        {0, {QStringLiteral("SUN"), QStringLiteral("SAT"), QStringLiteral("FRI")}},
        {1, {QStringLiteral("(日)"), QStringLiteral("(土)"), QStringLiteral("(金)")}},
    };
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 0, 255), text};
    for (const auto& c : cases) {
        options.m_bIsWeekJapan = c.weekJapan;
        host.UpdateAllViews(OptionChange::WeekJapan);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(panes[k]->m_stWeek->text(), c.names[k]) << k;
            EXPECT_EQ(panes[k]->m_stWeek->palette().color(QPalette::WindowText), colours[k]) << k;
            EXPECT_EQ(panes[k]->m_stWeek->font(), c.weekJapan ? resources.m_fontWeekJa
                                                              : resources.m_fontWeekEn);
        }
    }
}

TEST_F(DayViewTest, TheEraYearShowsWhenItIsChosen) {
    Open(2020, 5, 1);
    for (InspectableDayView* pane : panes)
        EXPECT_TRUE(pane->m_stEra->text().isEmpty());
    options.m_bIsShowEra = 1;
    host.UpdateAllViews(OptionChange::WeekJapan);
    EXPECT_EQ(panes[0]->m_stEra->text(), QStringLiteral("令和2年"));
    EXPECT_EQ(panes[1]->m_stEra->text(), QStringLiteral("令和元年"));
    EXPECT_EQ(panes[2]->m_stEra->text(), QStringLiteral("平成30年"));
    // Beside the holiday's name in the years before, clear of the big date in this year's pane.
    EXPECT_GE(panes[1]->m_stEra->geometry().left(), panes[1]->m_stHoliday->geometry().right());
    EXPECT_LE(panes[0]->m_stEra->geometry().bottom(), 28);
}

TEST_F(DayViewTest, TwentyNinthOfFebruaryInCommonYears) {
    Open(2024, 2, 29);
    const QImage weather0 = resources.m_hWeatherIcons[0].pixmap(32, 32).toImage();
    const QImage feeling0 = resources.m_hFeelingIcons[0].pixmap(32, 32).toImage();
    for (int weekJapan : {0, 1}) {
        options.m_bIsWeekJapan = weekJapan;
        host.UpdateAllViews(OptionChange::WeekJapan);
        for (int k : {1, 2}) {
            const InspectableDayView* pane = panes[k];
            EXPECT_EQ(pane->m_stYear->text(), QString::number(2024 - k));
            EXPECT_EQ(pane->m_stWeek->text(), weekJapan ? QStringLiteral("----")
                                                        : QStringLiteral("---"));
            EXPECT_EQ(pane->m_stWeather->pixmap().toImage(), weather0);
            EXPECT_EQ(pane->m_stFeeling->pixmap().toImage(), feeling0);
            EXPECT_EQ(pane->m_stWeather->toolTip(), QStringLiteral("天気"));
            EXPECT_TRUE(pane->Edit()->toPlainText().isEmpty());
            EXPECT_TRUE(pane->Edit()->isReadOnly());
        }
    }
    EXPECT_FALSE(panes[0]->Edit()->isReadOnly()); // 2024 is a leap year
}

TEST_F(DayViewTest, TheCurrentYearOfACommonYearsTwentyNinthIsReadOnly) {
    Open(2024, 2, 29);
    ASSERT_TRUE(doc.OnCommand(cmd::PrevYear)); // 2023-02-29 does not exist
    EXPECT_TRUE(panes[0]->Edit()->isReadOnly());
    EXPECT_EQ(panes[0]->m_stWeek->text(), QStringLiteral("---"));
}

TEST_F(DayViewTest, AnUnreadableRecordShowsTheDayWithNothingWritten) {
    Open(2023, 11, 23);
    ASSERT_TRUE(doc.OnCommand(cmd::PrevDay));
    panes[0]->Edit()->SetWindowText(Utf8ToCp932("another day's text"));
    DocumentTestAccess::DropEntry(doc, 0); // as after a failed read, which the store reports
    host.UpdateAllViews(0);
    EXPECT_EQ(panes[0]->m_stYear->text(), QStringLiteral("2023"));
    EXPECT_EQ(panes[0]->m_stWeek->text(), QStringLiteral("WED"));
    EXPECT_TRUE(panes[0]->Edit()->toPlainText().isEmpty());
    EXPECT_TRUE(panes[0]->Edit()->isReadOnly()); // typing there could not be stored
}

// 16,719 double-byte characters: 33,438 of the 33,440 bytes.
const QString kAlmostFull(16719, QChar(0x3042)); // あ

// The status tips that reach a window from its children.
class StatusTips : public QObject {
public:
    explicit StatusTips(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::StatusTip)
            shown.push_back(static_cast<QStatusTipEvent*>(event)->tip());
        return false;
    }
    QStringList shown;
};

TEST_F(DayViewTest, ByteLimitRefusesWhatWouldPassIt) {
    Open(2023, 11, 23);
    EntryEdit* edit = panes[0]->Edit();
    StatusTips tips(&window);
    const QString why = FromUtf8(LoadString(ids::EntryTooLong));
    enum Way { Key, InputMethod, Paste, Return, Insert };
    const struct Case {
        const char* what;
        QString start;
        bool selectLast; // the last character is selected and replaced
        Way way;
        QString inserted;
        bool accepted;
    } cases[] = {
        {"a double-byte key to the last byte", kAlmostFull, false, Key, QStringLiteral("い"), true},
        {"a single-byte key", kAlmostFull, false, Key, QStringLiteral("a"), true},
        {"composed text passing it", kAlmostFull, false, InputMethod, QStringLiteral("いう"),
         false},
        {"composed text filling it", kAlmostFull, false, InputMethod, QStringLiteral("い"), true},
        {"pasted text passing it", kAlmostFull, false, Paste, QStringLiteral("いい"), false},
        {"pasted over a selection", kAlmostFull, true, Paste, QStringLiteral("いa"), true},
        {"a line end, two bytes in the file", kAlmostFull + "a", false, Return, {}, false},
        {"a double-byte key past it", kAlmostFull + "a", false, Key, QStringLiteral("い"), false},
        {"an inserted sentence passing it", kAlmostFull, false, Insert, QStringLiteral("いう"),
         false},
        {"an inserted sentence over a selection", kAlmostFull, true, Insert,
         QStringLiteral("いう"), true},
    };
    for (const Case& c : cases) {
        edit->SetWindowText(ToCp932(c.start));
        QTextCursor cursor = edit->textCursor();
        cursor.movePosition(QTextCursor::End);
        if (c.selectLast)
            cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        const int beeps = sink.beeps;
        switch (c.way) {
        case Key:
            Type(edit, c.inserted);
            break;
        case InputMethod:
            Compose(edit, c.inserted);
            break;
        case Paste:
            QApplication::clipboard()->setText(c.inserted);
            edit->paste();
            break;
        case Return:
            PressKey(edit, Qt::Key_Return);
            break;
        case Insert:
            EXPECT_EQ(edit->ReplaceSelection(c.inserted), c.accepted) << c.what;
            break;
        }
        const std::size_t bytes = edit->GetWindowText().size();
        EXPECT_LE(bytes, 33440u) << c.what;
        if (c.accepted) {
            EXPECT_NE(edit->toPlainText(), c.start) << c.what;
            EXPECT_EQ(sink.beeps, beeps) << c.what;
            edit->undo(); // one step takes the insertion back
            EXPECT_EQ(edit->toPlainText(), c.start) << c.what;
            EXPECT_TRUE(tips.shown.isEmpty() || tips.shown.last().isEmpty()) << c.what;
        } else {
            EXPECT_EQ(edit->toPlainText(), c.start) << c.what; // nothing cut in
            EXPECT_EQ(sink.beeps, beeps + 1) << c.what;
            // The status bar says why, until the next change that fits.
            EXPECT_EQ(tips.shown.value(tips.shown.size() - 1), why) << c.what;
            Type(edit, QStringLiteral("x"));
            edit->undo();
            EXPECT_EQ(tips.shown.last(), QString()) << c.what;
        }
    }
}

TEST_F(DayViewTest, TypingMarksTheDocumentModifiedOnlyInTheCurrentYear) {
    Open(2023, 11, 23);
    EXPECT_FALSE(doc.IsModified()); // showing the entries is no change

    Type(panes[1]->Edit(), QStringLiteral("a"));
    Compose(panes[2]->Edit(), QStringLiteral("あ"));
    EXPECT_TRUE(panes[1]->Edit()->toPlainText().isEmpty());
    EXPECT_TRUE(panes[2]->Edit()->toPlainText().isEmpty());
    EXPECT_FALSE(doc.IsModified());

    Type(panes[0]->Edit(), QStringLiteral("晴"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(panes[0]->Edit()->IsModifiedSinceLoad());
}

TEST_F(DayViewTest, TheTypedTextReachesTheDiaryAndComesBack) {
    Open(2023, 11, 23);
    Compose(panes[0]->Edit(), QStringLiteral("今日は晴れ"));
    PressKey(panes[0]->Edit(), Qt::Key_Return);
    Compose(panes[0]->Edit(), QStringLiteral("😀"));
    ASSERT_TRUE(doc.OnCommand(cmd::PrevDay)); // stores the text, shows 22 November
    EXPECT_TRUE(panes[0]->Edit()->toPlainText().isEmpty());
    ASSERT_TRUE(doc.OnCommand(cmd::NextDay));
    EXPECT_EQ(panes[0]->Edit()->toPlainText(), QStringLiteral("今日は晴れ\n😀"));
    EXPECT_EQ(panes[0]->Edit()->GetWindowText(), Utf8ToCp932("今日は晴れ\r\n😀"));
    EXPECT_FALSE(panes[0]->Edit()->IsModifiedSinceLoad());
    EXPECT_FALSE(panes[0]->Edit()->CanUndo()); // a shown entry is nothing to undo
}

// The glyphs of a paragraph's layout with their places, in order of place
// (the layout groups them by font).
std::vector<std::tuple<qreal, qreal, quint32>> GlyphsOf(const QTextLayout& layout, int length) {
    std::vector<std::tuple<qreal, qreal, quint32>> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns(0, length)) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            glyphs.emplace_back(places[i].y(), places[i].x(), indexes[i]);
    }
    std::sort(glyphs.begin(), glyphs.end());
    return glyphs;
}

TEST_F(DayViewTest, PastYearsShowTheGlyphsTheShaperGives) {
    Open(2023, 11, 23);
    window.show(); // the edits skip the shaper only once they have been shown
    EntryEdit* edit = panes[1]->Edit();
    auto* layout = static_cast<EntryTextLayout*>(edit->document()->documentLayout());
    const QString paragraphs[] = {
        QStringLiteral("夕食は鍋焼きうどん。母から電話があり、週末に帰ると伝えた。"),
        QStringLiteral("ABC商店でノートを3冊、AVとToを買った。"),
        QStringLiteral("か\u3099き\u309Aの音、e\u0301とa\u0300。"), // combining marks join kana
        QStringLiteral("ﾒﾓ: 来週の水曜日までに書類を出すこと。fi fl office"),
    };
    // A text that takes typing, and one only shown (whose font skips the
    // shaper), each first laid out and then known.
    for (const bool shownOnly : {false, true, true}) {
        layout->SetShownOnly(shownOnly);
        for (const QString& paragraph : paragraphs) {
            edit->setPlainText(paragraph + u'\n' + paragraph);
            for (QTextBlock block = edit->document()->firstBlock(); block.isValid(); block = block.next()) {
                layout->blockBoundingRect(block);
                QFont font = edit->document()->defaultFont();
                font.setStyleStrategy(QFont::PreferDefault);
                QTextLayout shaped(paragraph, font);
                shaped.setTextOption(edit->document()->defaultTextOption());
                shaped.beginLayout();
                for (int i = 0; i < block.layout()->lineCount(); ++i) {
                    QTextLine line = shaped.createLine();
                    line.setLineWidth(block.layout()->lineAt(i).width());
                    line.setPosition(block.layout()->lineAt(i).position());
                }
                shaped.endLayout();
                EXPECT_EQ(GlyphsOf(*block.layout(), static_cast<int>(paragraph.size())),
                          GlyphsOf(shaped, static_cast<int>(paragraph.size())))
                    << paragraph.toStdString() << (shownOnly ? " (shown only)" : "");
            }
        }
    }
}

// Whether the character at skips the shaper in the paragraph's layout: the
// document's font, or a format of the layout over it, says so.
bool SkipsShaper(const QTextBlock& block, int at) {
    bool unshaped = block.document()->defaultFont().styleStrategy() & QFont::PreferNoShaping;
    for (const QTextLayout::FormatRange& run : block.layout()->formats())
        if (run.start <= at && at < run.start + run.length &&
            run.format.hasProperty(QTextFormat::FontStyleStrategy))
            unshaped = run.format.fontStyleStrategy() & QFont::PreferNoShaping;
    return unshaped;
}

TEST_F(DayViewTest, WhatIsTypedIntoAParagraphIsShaped) {
    Open(2023, 11, 23);
    window.show();
    EntryEdit* edit = panes[0]->Edit();
    // Writable from the start, and shown only (a day not to be written)
    // before the row takes typing.
    for (const bool shownFirst : {false, true}) {
        if (shownFirst) {
            edit->SetWritable(false);
            edit->SetWindowText(Utf8ToCp932("去年は雨\r\n明日も雨"));
            edit->SetWritable(true);
            // Typing, and what an input method shows before it is typed,
            // comes in the font that shapes.
            EXPECT_FALSE(edit->document()->defaultFont().styleStrategy() & QFont::PreferNoShaping);
        }
        edit->SetWindowText(Utf8ToCp932("今日は晴れ\r\n明日も晴れ"));
        const QTextBlock first = edit->document()->firstBlock();
        edit->document()->documentLayout()->blockBoundingRect(first); // as the first paint does
        Type(edit, QStringLiteral("AV"));
        edit->document()->documentLayout()->blockBoundingRect(first);
        // Only Japanese may skip the shaper, never the typed pair whose
        // kerning the shaper gives.
        EXPECT_FALSE(SkipsShaper(first, 0)) << shownFirst;
        EXPECT_FALSE(SkipsShaper(first, 1)) << shownFirst;
        edit->undo();
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("今日は晴れ\n明日も晴れ"));
    }
}

TEST_F(DayViewTest, JapaneseThatAMarkOrJoinerFollowsIsShapedWithIt) {
    Open(2023, 11, 23);
    window.show();
    EntryEdit* edit = panes[1]->Edit();
    auto* layout = static_cast<EntryTextLayout*>(edit->document()->documentLayout());
    // The shaper takes each of these with the character before it (a
    // variant glyph, a composed or placed mark, a joined pair), whatever
    // the font's tables say: the paragraph is shaped whole.
    const QString paragraphs[] = {
        QStringLiteral("葛\U000E0100城の話"), // an ideographic variation selector
        QStringLiteral("辻\uFE00の角"),       // a standardized variant
        QStringLiteral("は\u20DDなし"),       // an enclosing mark
        QStringLiteral("あ\u200Dい"),         // a zero-width joiner
    };
    for (const bool shownOnly : {false, true}) {
        layout->SetShownOnly(shownOnly);
        for (const QString& paragraph : paragraphs) {
            edit->setPlainText(paragraph + u'\n' + paragraph);
            for (QTextBlock block = edit->document()->firstBlock(); block.isValid(); block = block.next()) {
                layout->blockBoundingRect(block);
                for (int at = 0; at < block.length() - 1; ++at)
                    EXPECT_FALSE(SkipsShaper(block, at)) << paragraph.toStdString();
            }
        }
    }
}

TEST_F(DayViewTest, EditCommandsInAPastYear) {
    Open(2023, 11, 23);
    panes[1]->Edit()->SetWindowText(Utf8ToCp932("去年の日記"));
    QApplication::clipboard()->setText(QStringLiteral("貼り付け"));

    Focus(panes[1]);
    EXPECT_FALSE(Enabled(panes[1], cmd::EditCopy)); // nothing selected yet
    panes[1]->Edit()->selectAll();
    EXPECT_TRUE(Enabled(panes[1], cmd::EditCopy));
    EXPECT_FALSE(Enabled(panes[1], cmd::EditCut));
    EXPECT_FALSE(Enabled(panes[1], cmd::EditPaste));
    EXPECT_FALSE(Enabled(panes[1], cmd::EditUndo));
    // Without the focus, the current year's pane has every command disabled.
    for (unsigned id : {cmd::EditCopy, cmd::EditCut, cmd::EditPaste, cmd::EditUndo})
        EXPECT_FALSE(Enabled(panes[0], id)) << id;

    EXPECT_TRUE(panes[1]->OnCommand(cmd::EditCopy));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("去年の日記"));
    EXPECT_TRUE(panes[1]->OnCommand(cmd::EditPaste)); // handled, but changes nothing
    EXPECT_EQ(panes[1]->Edit()->toPlainText(), QStringLiteral("去年の日記"));
    EXPECT_FALSE(panes[1]->OnCommand(cmd::NextDay)); // not a pane command
}

TEST_F(DayViewTest, EditCommandsInTheCurrentYear) {
    Open(2023, 11, 23);
    Focus(panes[0]);
    Type(panes[0]->Edit(), QStringLiteral("a"));
    panes[0]->Edit()->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("b"));
    for (unsigned id : {cmd::EditCopy, cmd::EditCut, cmd::EditPaste, cmd::EditUndo})
        EXPECT_TRUE(Enabled(panes[0], id)) << id;

    EXPECT_TRUE(panes[0]->OnCommand(cmd::EditCut));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a"));
    EXPECT_FALSE(Enabled(panes[0], cmd::EditCut)); // the selection went with it
    EXPECT_TRUE(panes[0]->OnCommand(cmd::EditUndo));
    EXPECT_EQ(panes[0]->Edit()->toPlainText(), QStringLiteral("a"));

    QApplication::clipboard()->clear();
    EXPECT_FALSE(Enabled(panes[0], cmd::EditPaste));
}

TEST_F(DayViewTest, EditFollowsThePaneSize) {
    Open(2023, 11, 23);
    window.show(); // a shown pane gets its resize at once
    const struct {
        QSize pane;
        QRect edit;
    } cases[] = {
        {{472, 163}, QRect(QPoint(48, 48), QPoint(465, 160))},
        {{405, 163}, QRect(QPoint(48, 48), QPoint(399, 160))}, // keeps its right edge at 400
        {{472, 60}, QRect(QPoint(48, 48), QPoint(465, 127))},  // and its bottom at m + 100
    };
    for (const auto& c : cases) {
        panes[0]->resize(c.pane);
        EXPECT_EQ(panes[0]->Edit()->geometry(), c.edit) << c.pane.width() << " x " << c.pane.height();
    }
}

TEST_F(DayViewTest, MarksAreFramedRaisedInTheCurrentYearAndSunkenBefore) {
    Open(2023, 11, 23);
    window.show();
    const QColor text = resources.m_brText.color();
    const QColor light = resources.m_penHighlight.color();
    const QColor dark = resources.m_penShadow.color();
    // Left of the weather mark (x = 8), halfway down: the outline is 3 pixels
    // out in a raised frame and 1 pixel out in a sunken one.
    const struct {
        int pane;
        QColor at5, at6, at7;
    } cases[] = {
        {0, text, light, light},
        {1, dark, dark, text},
    };
    for (const auto& c : cases) {
        const QImage image = panes[c.pane]->grab().toImage();
        const int y = panes[c.pane]->m_stWeather->geometry().center().y();
        EXPECT_EQ(image.pixel(5, y), c.at5.rgb()) << c.pane;
        EXPECT_EQ(image.pixel(6, y), c.at6.rgb()) << c.pane;
        EXPECT_EQ(image.pixel(7, y), c.at7.rgb()) << c.pane;
    }
}

TEST_F(DayViewTest, EntryFontFollowsTheSettings) {
    Open(2023, 11, 23);
    options.m_bIsUseDefault = 0;
    options.m_strUseFontName = "IPAGothic";
    options.m_nUseFontSize = 140;
    resources.CreateEntryFont(options);
    host.UpdateAllViews(OptionChange::Font);
    EXPECT_EQ(panes[0]->Edit()->font().family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(panes[0]->Edit()->font().pointSizeF(), 14.0);

    options.m_bIsUseDefault = 1;
    host.UpdateAllViews(OptionChange::Font);
    EXPECT_EQ(panes[0]->Edit()->font(), QApplication::font(panes[0]->Edit()));
}

} // namespace
} // namespace koyo

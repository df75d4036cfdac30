/*
 * Drives the today pane with mouse and key events, commands and option updates, and checks its
 * labels, the diary entry behind it and the settings file. The base fixture wires options, shared
 * resources, document, command router and two panes into one window; further fixtures derive from
 * it for marks, text insertion and the choice lists. Open sets the clock and starts a new diary,
 * so it comes before a test acts on the pane. The mark picker and the choice lists are replaced by
 * runners that answer at once and record what they were asked, so no test waits for a user.
 */
#include "app/EntryEdit.h"
#include "app/CommandTable.h"
#include "app/CHoverButton.h"
#include "app/CIconPickerDlg.h"
#include "app/CTodayView.h"
#include "app/SharedResources.h"
#include "document/CKoyoDoc.h"
#include "features/ChoiceList.h"
#include "qtframework/AcceleratorFilter.h"
#include "qtframework/CommandActions.h"
#include "document/DiaryCommands.h"
#include "framework/CommandRouter.h"
#include "qtframework/QtText.h"
#include "framework/RecentFileList.h"
#include "options/COptionData.h"
#include "options/FileSettingsStore.h"
#include "options/OptionChange.h"
#include "text/Cp932.h"
#include "support/PaneHost.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <vector>

namespace koyo {
namespace {

// The pane with its controls in reach of the tests.
class InspectableTodayView : public CTodayView {
public:
    using CTodayView::CTodayView;
    using CTodayView::m_btnAgeMode;
    using CTodayView::m_btnNextPerson;
    using CTodayView::m_btnOptions;
    using CTodayView::m_stAge;
    using CTodayView::m_stAgeName;
    using CTodayView::m_stDay;
    using CTodayView::m_stFeeling;
    using CTodayView::m_stMonth;
    using CTodayView::m_stWeather;
};

std::unique_ptr<CBirthRec> Person(std::uint16_t year, std::uint8_t month, std::uint8_t day,
                                  const char* name) {
    auto person = std::make_unique<CBirthRec>();
    person->year = year;
    person->month = month;
    person->day = day;
    person->name = Utf8ToCp932(name);
    return person;
}

// The button state follows Qt's rules: a move carries no button, a press names the left button and
// also reports it as held, and a release names it but no longer reports it as held. sendEvent
// returns after the event was handled, so results can be checked right away.
void SendMouse(QWidget* target, QEvent::Type type, QPoint pos) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A left click at a point of a widget, delivered to the child under it as
// the window system would.
void ClickAt(QWidget* widget, QPoint pos) {
    // childAt gives null where no child lies; the widget itself then gets the click at the
    // unchanged point. For a child the point is converted to the child's own coordinates.
    QWidget* target = widget->childAt(pos);
    if (target)
        pos = target->mapFrom(widget, pos);
    else
        target = widget;
    SendMouse(target, QEvent::MouseButtonPress, pos);
    // The press may already have hidden the target, in which case no release follows.
    if (target->isVisible())
        SendMouse(target, QEvent::MouseButtonRelease, pos);
}

QPoint Centre(const PixelRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The today pane above last year's pane, in a window with the application's
// commands and keys, on a new diary whose today is set per test. The person
// of the age line is ゆき, born 1990-03-15.
class TodayViewTest : public testing::Test {
protected:
    // Members are built in declaration order, so dir and settings exist before options, and
    // options before resources and host. Starting a diary is left to Open, because its today
    // depends on the clock a test sets.
    TodayViewTest()
        : settings(SettingsPath()), options(settings, dir.Path().string()), resources(options),
          host(options), doc(host) {
        options.m_bIsShow = 1;
        options.m_nBirthType = 0;
        options.m_nBirthIdx = 0;
        options.m_births.push_back(Person(1990, 3, 15, "ゆき"));

        const PaneContext context{resources, options, actions.Filter()};
        today = new InspectableTodayView(context, [this](int page) { pages.push_back(page); },
                                         &window);
        today->setGeometry(0, 0, 472, 130);
        past = new CDayView(context, 1, 0, &window);
        past->setGeometry(0, 132, 472, 102);
        for (CDayView* pane : {static_cast<CDayView*>(today), past})
            pane->SetDocument(&doc);
        host.views = {today, past};
        window.setGeometry(100, 100, 472, 236);
        actions.AttachTo(&window);
        router.SetTarget(CommandRouter::ActiveView, today);
    }

    std::string SettingsPath() const { return dir.File("settings.ini"); }

    // A new diary showing the day.
    void Open(int year, int month, int day) {
        clock.reset(); // the old clock puts back the one before it
        clock = std::make_unique<test::ScopedClock>(DateTime(year, month, day, 9, 30, 0));
        ASSERT_TRUE(doc.OnNewDocument());
    }
    void JumpTo(DiaryDate date) {
        host.jumpAnswer = date;
        ASSERT_TRUE(doc.OnCommand(cmd::Jump));
    }

    // Shows the window and puts the keyboard focus into a pane.
    void Focus(CDayView* pane) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        pane->setFocus(); // passed on to the edit
        ASSERT_TRUE(pane->Edit()->hasFocus());
    }

    QString Age() const { return today->m_stAge->text(); }
    QString AgeName() const { return today->m_stAgeName->text(); }
    bool AgeLineShown() const {
        // isHidden looks at the widget's own flag, so the answer is right even while the window
        // has not been shown; isVisible would be false for the four widgets then. One hidden
        // widget is enough for false.
        for (QWidget* w : {static_cast<QWidget*>(today->m_stAgeName),
                           static_cast<QWidget*>(today->m_stAge),
                           static_cast<QWidget*>(today->m_btnNextPerson),
                           static_cast<QWidget*>(today->m_btnAgeMode)})
            if (w->isHidden())
                return false;
        return true;
    }
    // Reads the settings file through a new store, which sees what was saved and not what options
    // holds in memory. A missing value gives -9, which no test expects.
    int Stored(const char* value) const {
        return FileSettingsStore(SettingsPath()).GetProfileInt("Age", value, -9);
    }

    test::RecordingSink sink;
    test::TempDir dir;
    FileSettingsStore settings;
    COptionData options;
    SharedResources resources;
    PaneHost host;
    CKoyoDoc doc;
    RecentFileList recent;
    CommandRouter router;
    CommandActions actions{KoyoCommands(), router, recent};
    std::unique_ptr<test::ScopedClock> clock;
    // Owns both panes as their parent. It is declared after the options, resources and document
    // the panes use, so it is destroyed before them and takes the panes along.
    QWidget window;
    InspectableTodayView* today = nullptr;
    CDayView* past = nullptr;
    std::vector<int> pages;
};

TEST_F(TodayViewTest, StripShowsTheDate) {
    Open(2023, 11, 23);
    EXPECT_EQ(today->m_stMonth->text(), QStringLiteral("11"));
    EXPECT_EQ(today->m_stDay->text(), QStringLiteral("23"));
    ASSERT_TRUE(doc.OnCommand(cmd::NextDay));
    EXPECT_EQ(today->m_stDay->text(), QStringLiteral("24"));
    EXPECT_EQ(today->m_stMonth->palette().color(QPalette::Window), QColor(0, 128, 128));
    EXPECT_EQ(today->m_stMonth->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

TEST_F(TodayViewTest, AgeOfThePersonOnTheShownDate) {
    Open(2023, 11, 23);
    // Form 0 counts years and months, form 1 days. On 2000-03-10 the tenth birthday is still five
    // days off and the last full month ended on 15 February, hence 9 years 11 months. The day
    // before the birth gives -1 in days, while form 0 has words for the birth day and the time
    // before.
    const struct {
        DiaryDate shown;
        int birthType;
        const char* age;
    } cases[] = {
        {{2000, 3, 15}, 0, "10 歳の誕生日"}, {{2000, 3, 10}, 0, "9 歳 11 ヶ月"},
        {{1990, 3, 15}, 0, "生まれた日"},    {{1989, 12, 31}, 0, "生まれる前"},
        {{1990, 3, 16}, 1, "生後 1 日"},     {{1990, 3, 14}, 1, "生後 -1 日"},
    };
    for (const auto& c : cases) {
        options.m_nBirthType = c.birthType;
        JumpTo(c.shown);
        EXPECT_EQ(AgeName(), QStringLiteral("ゆき は"));
        EXPECT_EQ(Age(), QString::fromUtf8(c.age)) << c.shown.year << '-' << int(c.shown.day);
    }
}

// Going back a year keeps month and day, so the diary can stand on a date that does not exist. The
// age is then emptied, while the person's name stays.
TEST_F(TodayViewTest, NoAgeOnTheTwentyNinthOfACommonYear) {
    Open(2024, 2, 29);
    // The 33rd birthday was 2023-03-15 and the eleventh month after it was full on 2024-02-15.
    EXPECT_EQ(Age(), QStringLiteral("33 歳 11 ヶ月"));
    ASSERT_TRUE(doc.OnCommand(cmd::PrevYear)); // 2023-02-29 does not exist
    EXPECT_EQ(Age(), QString());
    EXPECT_EQ(AgeName(), QStringLiteral("ゆき は"));
}

TEST_F(TodayViewTest, AgeLineShownOnlyForAPersonToShow) {
    Open(2023, 11, 23);
    EXPECT_TRUE(AgeLineShown());

    // No person chosen: the texts keep what they showed.
    options.m_nBirthIdx = 1;
    // The list holds one person, so index 1 is out of range; the pane must cope with it and leave
    // the line alone.
    ASSERT_TRUE(doc.OnCommand(cmd::NextDay));
    EXPECT_EQ(Age(), QStringLiteral("33 歳 8 ヶ月"));

    // The age settings and the birthday list decide whether the line shows;
    // other updates leave it.
    options.m_bIsShow = 0;
    host.UpdateAllViews(0);
    EXPECT_TRUE(AgeLineShown());
    host.UpdateAllViews(OptionChange::Age);
    EXPECT_FALSE(AgeLineShown());
    options.m_bIsShow = 1;
    host.UpdateAllViews(OptionChange::Birthdays);
    EXPECT_TRUE(AgeLineShown());
    options.m_births.clear();
    host.UpdateAllViews(OptionChange::Birthdays);
    EXPECT_FALSE(AgeLineShown());
}

TEST_F(TodayViewTest, StartsWithoutAnAgeForNobody) {
    // A person list without a chosen person (the first start cancelled).
    options.m_nBirthIdx = -1;
    // A pane of its own, because the fixture's was built with a valid index. It has never shown a
    // person, so its texts stay empty instead of keeping an earlier one.
    InspectableTodayView pane(PaneContext{resources, options}, [](int) {});
    pane.SetDocument(&doc);
    Open(2023, 11, 23);
    pane.OnUpdate(0);
    EXPECT_EQ(pane.m_stAgeName->text(), QString());
    EXPECT_EQ(pane.m_stAge->text(), QString());
}

// The toolbar's edit buttons follow the selection and the clipboard as they
// change, without a turn of the event loop or a timer.
TEST_F(TodayViewTest, EditButtonsFollowChangesAtOnce) {
    Open(2023, 11, 23);
    actions.CreateToolBar(&window);
    Focus(today);
    // The clipboard is shared by the whole process, so what an earlier test left must go before
    // paste can be expected to be disabled.
    QApplication::clipboard()->clear();
    QAction* copy = actions.Action(cmd::EditCopy);
    QAction* paste = actions.Action(cmd::EditPaste);
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(paste->isEnabled());

    today->Edit()->insertPlainText(QStringLiteral("あめ"));
    today->Edit()->selectAll();
    EXPECT_TRUE(copy->isEnabled());
    QTextCursor cursor = today->Edit()->textCursor();
    // textCursor returns a copy, so clearing the selection takes effect only with setTextCursor.
    cursor.clearSelection();
    today->Edit()->setTextCursor(cursor);
    EXPECT_FALSE(copy->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("くもり"));
    EXPECT_TRUE(paste->isEnabled());
}

TEST_F(TodayViewTest, NextPersonAndAgeFormAreSavedAtOnce) {
    options.m_births.push_back(Person(1995, 6, 1, "はると"));
    options.m_births.push_back(Person(2020, 1, 20, "そら"));
    options.m_nBirthIdx = 2;
    Open(2023, 11, 23);
    EXPECT_EQ(AgeName(), QStringLiteral("そら は"));

    today->m_btnNextPerson->click(); // past the last person: back to the first
    EXPECT_EQ(options.m_nBirthIdx, 0);
    EXPECT_EQ(Stored("BirthIdx"), 0);
    EXPECT_EQ(AgeName(), QStringLiteral("ゆき は"));
    today->m_btnNextPerson->click();
    EXPECT_EQ(Stored("BirthIdx"), 1);
    EXPECT_EQ(AgeName(), QStringLiteral("はると は"));

    today->m_btnAgeMode->click();
    EXPECT_EQ(Stored("BirthType"), 1);
    EXPECT_EQ(Stored("IsShow"), 1);
    EXPECT_EQ(Age(), QStringLiteral("生後 10402 日")); // 1995-06-01 to 2023-11-23
    today->m_btnAgeMode->click();
    EXPECT_EQ(Stored("BirthType"), 0);
    EXPECT_EQ(Age(), QStringLiteral("28 歳 5 ヶ月"));
}

// The picker is shown without a modal loop; a click at pickAt in it answers.
class MarkPickTest : public TodayViewTest {
protected:
    void SetUp() override {
        // The runner stands in for the picker's modal loop: it shows the picker, notes its first
        // tooltip and its position, clicks if pickAt is set and returns the result. The click is
        // handled before ClickAt returns, so result already holds the answer.
        today->SetPickerRunner([this](CIconPickerDlg& picker) {
            // The first mark's name tells the kind the picker shows.
            names.push_back(picker.findChildren<QLabel*>().first()->toolTip());
            picker.show();
            positions.push_back(picker.pos());
            if (!pickAt)
                return kPickerCancel;
            ClickAt(&picker, *pickAt);
            return picker.result();
        });
        // ClickAt sends the release only to a visible target, so the clicks on the marks need the
        // window on the screen.
        window.show();
    }
    void ClickMark(QLabel* mark) { ClickAt(today, mark->geometry().center()); }
    QImage Shown(QLabel* mark) const { return mark->pixmap().toImage(); }
    QImage Mark(MarkKind kind, int n) const {
        return resources.MarkIcons(kind)[n].pixmap(32, 32).toImage();
    }

    std::optional<QPoint> pickAt;
    QStringList names;
    std::vector<QPoint> positions;
};

TEST_F(MarkPickTest, ChosenMarkIsStoredInTheDiary) {
    Open(2023, 11, 23);
    pickAt = Centre(PickerIconRect(5));
    ClickMark(today->m_stWeather);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], resources.MarkName(MarkKind::Weather, 1)); // the weather marks
    EXPECT_EQ(positions[0], CIconPickerDlg::PositionBeside(*today->m_stWeather));
    EXPECT_EQ(doc.Entry(0)->weather, 5);
    EXPECT_EQ(Shown(today->m_stWeather), Mark(MarkKind::Weather, 5));
    EXPECT_TRUE(doc.IsModified());

    pickAt = Centre(PickerIconRect(7));
    ClickMark(today->m_stFeeling);
    EXPECT_EQ(names[1], resources.MarkName(MarkKind::Feeling, 1));
    EXPECT_EQ(doc.Entry(0)->feeling, 7);
    EXPECT_EQ(Shown(today->m_stFeeling), Mark(MarkKind::Feeling, 7));

    // Both marks come back from the diary.
    ASSERT_TRUE(doc.OnCommand(cmd::PrevDay));
    // Nothing was chosen for the day before, so its mark 0 proves that the label follows the diary
    // instead of keeping the last pick.
    EXPECT_EQ(Shown(today->m_stWeather), Mark(MarkKind::Weather, 0));
    ASSERT_TRUE(doc.OnCommand(cmd::NextDay));
    EXPECT_EQ(doc.Entry(0)->weather, 5);
    EXPECT_EQ(doc.Entry(0)->feeling, 7);
    EXPECT_EQ(Shown(today->m_stFeeling), Mark(MarkKind::Feeling, 7));
}

TEST_F(MarkPickTest, CancelAndClicksBesideTheIconsKeepTheMark) {
    Open(2023, 11, 23);
    ASSERT_TRUE(doc.SetWeather(3));
    // Saving clears the modified flag that SetWeather set, so the check at the end shows that
    // neither click wrote to the diary.
    ASSERT_TRUE(doc.SaveDiary(dir.File("d.dyr"), false));
    ASSERT_FALSE(doc.IsModified());
    host.UpdateAllViews(0);
    pickAt.reset(); // cancelled
    ClickMark(today->m_stWeather);
    EXPECT_EQ(doc.Entry(0)->weather, 3);

    // A point beside icon 3 at the height of its centre, three pixels past its right edge, which
    // must not count as a choice.
    pickAt = QPoint(PickerIconRect(3).right + 3, Centre(PickerIconRect(3)).y());
    ClickMark(today->m_stWeather);
    EXPECT_EQ(doc.Entry(0)->weather, 3);
    EXPECT_EQ(Shown(today->m_stWeather), Mark(MarkKind::Weather, 3));
    EXPECT_FALSE(doc.IsModified());
}

// The refusal comes before the picker runner is called: one beep for each of the two marks, and
// names stays empty.
TEST_F(MarkPickTest, DayThatCannotBeWrittenBeeps) {
    Open(2024, 2, 29);
    ASSERT_TRUE(doc.OnCommand(cmd::PrevYear)); // 2023-02-29
    pickAt = Centre(PickerIconRect(1));
    for (QLabel* mark : {today->m_stWeather, today->m_stFeeling})
        ClickMark(mark);
    EXPECT_EQ(sink.beeps, 2);
    EXPECT_TRUE(names.isEmpty()); // no picker
    EXPECT_EQ(Shown(today->m_stWeather), Mark(MarkKind::Weather, 0));
}

TEST_F(MarkPickTest, HandOverTheMarksOnly) {
    Open(2023, 11, 23);
    for (QLabel* mark : {today->m_stWeather, today->m_stFeeling}) {
        // cursor() of a widget without its own cursor returns the parent's, so WA_SetCursor is
        // what tells that the mark itself has one.
        EXPECT_TRUE(mark->testAttribute(Qt::WA_SetCursor));
        EXPECT_EQ(mark->cursor().pixmap().toImage(), resources.m_handCursor.pixmap().toImage());
    }
    EXPECT_FALSE(today->testAttribute(Qt::WA_SetCursor)); // the arrow elsewhere
    ClickAt(today, {20, 10}); // beside the marks: no picker
    EXPECT_TRUE(names.isEmpty());
}

// Time stamp 1 "[%Y/%m/%d]" and short sentences B "晴れのち曇り" and D (empty).
class InsertTest : public TodayViewTest {
protected:
    // Keys count from 0 in the records: stamp 0 answers to Alt+1, sentences 1 and 3 to Ctrl+Alt+B
    // and Ctrl+Alt+D. Key 2 has neither a stamp nor a sentence, which the test of missing records
    // relies on.
    void SetUp() override {
        auto stamp = std::make_unique<CTimeRec>();
        stamp->key = 0;
        stamp->format = "[%Y/%m/%d]";
        options.m_times.push_back(std::move(stamp));
        for (auto [key, text] : {std::pair{1, "晴れのち曇り"}, std::pair{3, ""}}) {
            auto word = std::make_unique<CWordRec>();
            word->key = key;
            word->text = Utf8ToCp932(text);
            options.m_words.push_back(std::move(word));
        }
        Open(2023, 11, 23);
        Focus(today);
    }
    // Puts text in the today edit with the caret at a position.
    void Start(const QString& text, int caret) {
        EntryEdit* edit = today->Edit();
        edit->SetWindowText(ToCp932(text));
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(caret);
        edit->setTextCursor(cursor);
    }
    static void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(target, key, modifiers);
    }
    QString Text() const { return today->Edit()->toPlainText(); }
};

// The caret ends up behind what was inserted, so the sentence lands right after the stamp. Each
// undo takes back one whole insertion and not single characters.
TEST_F(InsertTest, KeysInsertAtTheCaretAsOneUndoStep) {
    Start(QStringLiteral("今日はdef"), 3);
    Press(today->Edit(), Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(Text(), QStringLiteral("今日は[2023/11/23]def"));
    EXPECT_TRUE(doc.IsModified());
    Press(today->Edit(), Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Text(), QStringLiteral("今日は[2023/11/23]晴れのち曇りdef"));

    Press(today->Edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("今日は[2023/11/23]def"));
    Press(today->Edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("今日はdef"));
    EXPECT_EQ(sink.beeps, 0);
}

TEST_F(InsertTest, InsertReplacesTheSelection) {
    const auto selectBcd = [this] {
        Start(QStringLiteral("abcdef"), 1);
        QTextCursor cursor = today->Edit()->textCursor();
        // Keeping the anchor at 1 and moving the position to 4 selects bcd.
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        today->Edit()->setTextCursor(cursor);
    };
    selectBcd();
    Press(today->Edit(), Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Text(), QStringLiteral("a晴れのち曇りef"));

    // A stamp of an empty format deletes the selection; an empty sentence
    // leaves it.
    options.m_times[0]->format.clear();
    selectBcd();
    Press(today->Edit(), Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(Text(), QStringLiteral("aef"));
    selectBcd();
    Press(today->Edit(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Text(), QStringLiteral("abcdef"));
    // The one beep comes from the empty sentence; a stamp with an empty format counts as inserted,
    // with nothing as its text.
    EXPECT_EQ(sink.beeps, 1);
}

// 16,719 double-byte characters: 33,438 of the 33,440 bytes.
const QString kAlmostFull(16719, QChar(0x3042)); // あ

TEST_F(InsertTest, WhatCannotBeInsertedBeepsAndChangesNothing) {
    // The start text takes 33,438 bytes and the limit is 33,440. Stamp and sentence are 12 bytes
    // each, the stamp as 12 single-byte characters and the sentence as 6 double-byte ones, so
    // either would come to 33,450 and is refused whole.
    const struct {
        const char* what;
        QString start;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"a stamp past the limit", kAlmostFull, Qt::Key_1, Qt::AltModifier},
        {"a sentence past the limit", kAlmostFull, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier},
        {"no stamp of the key", QStringLiteral("abc"), Qt::Key_3, Qt::AltModifier},
        {"no sentence of the key", QStringLiteral("abc"), Qt::Key_C,
         Qt::ControlModifier | Qt::AltModifier},
        {"an empty sentence", QStringLiteral("abc"), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier},
    };
    for (const auto& c : cases) {
        // The caret stands at 1, inside the text, so an insertion cut to the two free bytes would
        // show.
        Start(c.start, 1);
        const int beeps = sink.beeps;
        Press(today->Edit(), c.key, c.modifiers);
        EXPECT_EQ(Text(), c.start) << c.what; // nothing cut in
        EXPECT_EQ(sink.beeps, beeps + 1) << c.what;
    }
}

TEST_F(InsertTest, NothingInsertedOutsideTheTodayEditOrOnADayNotToWrite) {
    Start(QStringLiteral("abc"), 1);
    Focus(past);
    // Alt+2 has no record and would beep in the today edit; the zero count at the end shows that
    // keys in the past pane are not taken as insertions at all.
    Press(past->Edit(), Qt::Key_2, Qt::AltModifier);
    Press(past->Edit(), Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Text(), QStringLiteral("abc"));
    EXPECT_TRUE(past->Edit()->toPlainText().isEmpty());

    CTimeRec stamp;
    stamp.format = "%Y";
    EXPECT_FALSE(today->InsertStamp(stamp));

    Open(2024, 2, 29);
    ASSERT_TRUE(doc.OnCommand(cmd::PrevYear)); // 2023-02-29 does not exist
    Focus(today);
    Press(today->Edit(), Qt::Key_1, Qt::AltModifier);
    EXPECT_TRUE(Text().isEmpty());
    // Unlike the marks, which beep on such a day, the insertion is dropped silently.
    EXPECT_EQ(sink.beeps, 0);
}

TEST_F(InsertTest, StripCommandsOpenTheOptionsPages) {
    for (unsigned id : {cmd::Options, cmd::AddPerson, cmd::StampSettings, cmd::WordSettings})
        EXPECT_TRUE(today->OnCommand(id));
    today->m_btnOptions->click();
    // Page 0 is the options command and again the button; 3, 6 and 5 are the pages for people,
    // time stamps and sentences.
    EXPECT_EQ(pages, (std::vector<int>{0, 3, 6, 5, 0}));
}

// The choice list answers from a queue and tells which kinds it was opened for.
class ChoiceTest : public InsertTest {
protected:
    void SetUp() override {
        InsertTest::SetUp();
        today->SetChoiceRunner([this](int kind) {
            kinds.push_back(kind);
            return answer;
        });
    }
    int answer = choice::kCancel;
    std::vector<int> kinds;
};

TEST_F(ChoiceTest, ChosenRecordIsInsertedWhateverItsKey) {
    auto morning = std::make_unique<CWordRec>();
    morning->key = 0;
    morning->text = Utf8ToCp932("おはよう");
    options.m_words.push_back(std::move(morning)); // index 2, listed first by its key
    Start(QStringLiteral("ab"), 1);

    // The result carries the position in m_words, not the key: 2 is the record added last, whose
    // key is 0. For stamps 0 is the one the fixture added.
    answer = choice::ChosenResult(2);
    Press(today->Edit(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("aおはようb"));
    answer = choice::ChosenResult(0);
    Press(today->Edit(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("aおはよう[2023/11/23]b"));
    EXPECT_EQ(kinds, (std::vector<int>{choice::kSentences, choice::kTimeStamps}));

    // Cancelled, or a record the list no longer has: nothing.
    for (int result : {choice::kCancel, choice::ChosenResult(3)}) {
        answer = result;
        // The command counts as handled even when nothing is inserted. m_words has three records
        // here, so index 3 is one past the end.
        EXPECT_TRUE(router.Route(cmd::InsertWord));
        EXPECT_EQ(Text(), QStringLiteral("aおはよう[2023/11/23]b"));
    }
    EXPECT_TRUE(pages.empty());
}

TEST_F(ChoiceTest, EditButtonOpensThePageOfTheList) {
    answer = choice::kEdit;
    for (unsigned id : {cmd::InsertStamp, cmd::InsertWord, cmd::ChoosePerson})
        EXPECT_TRUE(router.Route(id));
    EXPECT_EQ(pages, (std::vector<int>{6, 5, 3}));
    EXPECT_TRUE(Text().isEmpty());
}

TEST_F(ChoiceTest, ChosenPersonIsSavedAtOnce) {
    options.m_births.push_back(Person(1995, 6, 1, "はると"));
    options.m_births.push_back(Person(2020, 1, 20, "そら"));
    answer = choice::ChosenResult(2);
    Press(today->Edit(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(kinds, (std::vector<int>{choice::kBirthdays}));
    EXPECT_EQ(Stored("BirthIdx"), 2);
    EXPECT_EQ(AgeName(), QStringLiteral("そら は"));
}

TEST_F(ChoiceTest, EnabledOnlyWithSomethingToChoose) {
    auto enabled = [this](unsigned id) { return router.Update(id).enabled; };
    for (unsigned id : {cmd::InsertStamp, cmd::InsertWord, cmd::ChoosePerson})
        EXPECT_TRUE(enabled(id)) << id;

    options.m_words.clear();
    // With the age line switched off, choosing a person is disabled although the list still has
    // one.
    options.m_bIsShow = 0;
    EXPECT_FALSE(enabled(cmd::InsertWord));
    EXPECT_FALSE(enabled(cmd::ChoosePerson));
    options.m_bIsShow = 1;
    options.m_births.clear();
    EXPECT_FALSE(enabled(cmd::ChoosePerson));

    Open(2024, 2, 29);
    ASSERT_TRUE(doc.OnCommand(cmd::PrevYear)); // 2023-02-29 takes no text
    EXPECT_FALSE(enabled(cmd::InsertStamp));
}

TEST_F(InsertTest, ButtonsLoseTheirHoverWithTheFocus) {
    SendMouse(today->m_btnOptions, QEvent::MouseMove, {10, 10});
    ASSERT_TRUE(today->m_btnOptions->IsHover());
    // SetUp left the focus in the today pane, so moving it to the past pane takes it away from the
    // pane the button belongs to.
    past->setFocus();
    EXPECT_FALSE(today->m_btnOptions->IsHover());
}

} // namespace
} // namespace koyo

/*
 * Exercises the Qt side of the framework on real widgets: the menus, tool bar and accelerators
 * built from the command table, message boxes, field checks, the settings file, text conversion
 * and the handover between two instances. The command tests share one path: a triggered action or
 * a pressed key goes through the router to a fake target, whose log of ids the test reads back.
 * The states a test wants are put into the target first, because the actions pick them up when a
 * menu opens, when the tool bar is made or updated, and after a command has run.
 */
#include "app/CommandTable.h"
#include "qtframework/AcceleratorFilter.h"
#include "qtframework/CommandActions.h"
#include "document/DiaryCommands.h"
#include "framework/CommandRouter.h"
#include "qtframework/QSettingsStore.h"
#include "qtframework/QtFieldTransfer.h"
#include "qtframework/QtMessageSink.h"
#include "qtframework/QtText.h"
#include "framework/RecentFileList.h"
#include "qtframework/SingleInstance.h"
#include "text/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QLocalServer>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <future>
#include <map>
#include <vector>

// Readable texts in the failure messages.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

using namespace koyo;

namespace {

// Handles every command, enabled unless told otherwise, and logs the ids it
// carried out.
class AllCommands : public CommandTarget {
public:
    bool OnCommand(unsigned id) override {
        routed.push_back(id);
        return true;
    }
    // In the braces the tests write, the first value of a state is enabled and the second is
    // pressed, so {false, false} greys a command and {true, true} shows it pressed. A command
    // without an entry gets the default state, which counts as enabled, so a test lists just the
    // exceptions.
    bool OnUpdateCommand(unsigned id, CommandState& state) override {
        auto it = states.find(id);
        state = it == states.end() ? CommandState{} : it->second;
        return true;
    }

    // Kept in order of arrival, so that a test can compare a whole sequence of keys at once. An
    // empty log proves that a command was held back before it reached OnCommand.
    std::vector<unsigned> routed;
    std::map<unsigned, CommandState> states;
};

class FrameworkWidgetTest : public testing::Test {
protected:
    // Switches QStandardPaths to its separate test folders before the first test runs, which keeps
    // the user's own folders out of it. KeyTest inherits this.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    FrameworkWidgetTest() { router.SetTarget(CommandRouter::ActiveView, &target); }

    // The router is given the address of this target. Declared first, the target is destroyed last
    // and outlives the router.
    AllCommands target;
    CommandRouter router;
    RecentFileList recent;
};

// Lists what a user would see from top to bottom: hidden actions are left out and a separator
// becomes an empty string. The tab in an expected text divides the label from the key shown at the
// right.
std::vector<QString> VisibleTexts(const QMenu* menu) {
    std::vector<QString> texts;
    for (const QAction* action : menu->actions())
        if (action->isVisible())
            texts.push_back(action->isSeparator() ? QString() : action->text());
    return texts;
}

using Texts = std::vector<QString>;

TEST_F(FrameworkWidgetTest, MenuBarHoldsTheMainMenu) {
    CommandActions actions(KoyoCommands(), router, recent);
    // The caller owns the new bar. Declared after the actions, it is destroyed before them.
    std::unique_ptr<QMenuBar> bar(actions.CreateMenuBar());
    Texts titles;
    std::vector<QMenu*> menus;
    for (QAction* action : bar->actions()) {
        titles.push_back(action->text());
        menus.push_back(action->menu());
    }
    EXPECT_EQ(titles, (Texts{"ﾌｧｲﾙ(&F)", "編集(&E)", "ナビ(&N)", "表示(&V)", "挿入(&I)", "ﾍﾙﾌﾟ(&H)"}));
    // Stops the test here if the count is wrong, since the lines below index up to menus[5].
    ASSERT_EQ(menus.size(), 6u);
    // No file has been added to the recent list, so the placeholder stands in its place between
    // two separators.
    EXPECT_EQ(VisibleTexts(menus[0]),
              (Texts{"新規作成(&N)\tCtrl+N", "開く(&O)...\tCtrl+O", "上書き保存(&S)\tCtrl+S",
                     "名前を付けて保存(&A)...", "", "印刷(&R)...\tCtrl+P", "PDF に書き出し(&D)...",
                     "", "パスワード設定(&P)...", "",
                     "バックアップ設定(&B)...", "強制バックアップ実行(&F)", "", "最新のファイル", "",
                     "保存して終了(&Q)\tCtrl+Q", "百葉記の終了(&X)"}));
    EXPECT_EQ(VisibleTexts(menus[1]),
              (Texts{"アンドゥ(&U)\tCtrl+Z", "", "切り取り(&T)\tCtrl+X", "コピー(&C)\tCtrl+C",
                     "貼り付け(&P)\tCtrl+V", "", "検索(&F)...\tCtrl+F", "",
                     "オプション(&O)...\tAlt+Enter"}));
    EXPECT_EQ(VisibleTexts(menus[2]),
              (Texts{"ジャンプ(&J)...\tCtrl+J", "", "本日へ(&T)\tCtrl+T", "", "前の日へ(&P)\tCtrl+LEFT",
                     "次の日へ(&N)\tCtrl+RIGHT", "前の記入日へ(&Y)\tAlt+LEFT",
                     "次の記入日へ(&A)\tAlt+RIGHT", "", "未来の年へ(&F)\tCtrl+UP",
                     "過去の年へ(&O)\tCtrl+DOWN"}));
    EXPECT_EQ(VisibleTexts(menus[3]),
              (Texts{"ツールバー(&T)", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "", "記念日と事典(&A)...", "書きだし一覧(&L)...", "",
                     "年齢表示対象の選択(&B)...\tCtrl+B", "年齢表示対象の追加(&E)...", "",
                     "３年画面表示(&3)", "２年画面表示(&2)", "１年画面表示(&1)"}));
    EXPECT_EQ(VisibleTexts(menus[4]),
              (Texts{"日付・時刻を挿入(&D)...\tCtrl+D", "短文を挿入(&W)...\tCtrl+W", "",
                     "日付・時刻の設定(&D)...", "短文の登録(&A)..."}));
    EXPECT_EQ(VisibleTexts(menus[5]), (Texts{"バージョン情報(&A)..."}));
}

TEST_F(FrameworkWidgetTest, RecentDiariesReplaceThePlaceholder) {
    CommandActions actions(KoyoCommands(), router, recent);
    std::unique_ptr<QMenuBar> bar(actions.CreateMenuBar());
    QMenu* file = bar->actions().first()->menu();
    // The placeholder is the action of the first recent file, so greying that command greys the
    // placeholder.
    target.states[cmd::RecentFile1] = {false, false};
    emit file->aboutToShow();
    QAction* placeholder = actions.Action(cmd::RecentFile1);
    EXPECT_EQ(placeholder->text(), "最新のファイル");
    EXPECT_FALSE(placeholder->isEnabled());
    emit file->aboutToHide();

    recent.Add("/d/a.DYR");
    recent.Add("/d/b.DYR");
    target.states.clear();
    emit file->aboutToShow();
    const Texts texts = VisibleTexts(file);
    // With the placeholder the menu has 17 rows, and with two files 18. Skipping the first 12 and
    // the last 2 leaves rows 12 to 15: the separator before the files, the two files and the
    // separator after them.
    const Texts middle(texts.begin() + 12, texts.end() - 2);
    // The file added last comes first, and the digit after & is its access key.
    EXPECT_EQ(middle, (Texts{"", "&1 /d/b.DYR", "&2 /d/a.DYR", ""}));
    EXPECT_TRUE(placeholder->isEnabled());
    EXPECT_EQ(placeholder->statusTip(), "指定のﾌｧｲﾙを開く");

    // The ids run on from RecentFile1 by position, so + 1 is the second row, /d/a.DYR. The target
    // must receive that very id to know which file was chosen.
    actions.Action(cmd::RecentFile1 + 1)->trigger();
    EXPECT_EQ(target.routed, (std::vector<unsigned>{cmd::RecentFile1 + 1}));
}

TEST_F(FrameworkWidgetTest, MenuShowsStatesWhileOpenOnly) {
    CommandActions actions(KoyoCommands(), router, recent);
    std::unique_ptr<QMenuBar> bar(actions.CreateMenuBar());
    QMenu* edit = bar->actions()[1]->menu();
    target.states[cmd::EditUndo] = {false, false};
    emit edit->aboutToShow();
    EXPECT_FALSE(actions.Action(cmd::EditUndo)->isEnabled());
    emit edit->aboutToHide();
    // Its key stays usable; the handler is asked again when it is pressed.
    EXPECT_TRUE(actions.Action(cmd::EditUndo)->isEnabled());
    // The action is enabled again, but the target still reports the command as disabled. The
    // trigger therefore ends at the question for the state and OnCommand is not reached.
    actions.Action(cmd::EditUndo)->trigger();
    EXPECT_TRUE(target.routed.empty());
}

TEST_F(FrameworkWidgetTest, ToolBarOrderTipsAndPressedState) {
    CommandActions actions(KoyoCommands(), router, recent);
    // Set before the tool bar is made, because the expectations below read the buttons with no
    // update in between.
    target.states[cmd::ThreeYears] = {true, true};
    target.states[cmd::PrevDay] = {false, false};
    std::unique_ptr<QToolBar> bar(actions.CreateToolBar());
    std::vector<unsigned> ids;
    for (const QAction* action : bar->actions())
        ids.push_back(action->isSeparator() ? 0 : action->data().toUInt());
    // Zeros mark the separators. The ids are written as numbers, so a change of order, grouping or
    // numbering shows up here.
    EXPECT_EQ(ids, (std::vector<unsigned>{57601, 57603, 32790, 0, 57635, 57634, 57637, 0, 32793, 32798,
                                          57636, 0, 61209, 61204, 61210, 0, 61206, 61207, 0, 32797,
                                          32796, 32795}));
    EXPECT_EQ(bar->iconSize(), QSize(16, 15));
    // A null icon would mean that the image of a button was not found.
    for (const QAction* action : bar->actions())
        EXPECT_TRUE(action->isSeparator() || !action->icon().isNull()) << action->toolTip().toStdString();
    QAction* open = actions.Action(cmd::FileOpen);
    EXPECT_EQ(open->toolTip(), "開く");
    EXPECT_EQ(open->statusTip(), "既存の日記ファイルを開く");
    EXPECT_EQ(actions.Action(cmd::EditCopy)->toolTip(), "ｺﾋﾟ-");
    EXPECT_TRUE(actions.Action(cmd::ThreeYears)->isChecked());
    EXPECT_FALSE(actions.Action(cmd::TwoYears)->isChecked());
    EXPECT_FALSE(actions.Action(cmd::PrevDay)->isEnabled());

    // The handler decides the pressed state, also right after a click.
    target.states[cmd::ThreeYears] = {true, false};
    target.states[cmd::TwoYears] = {true, true};
    // No UpdateToolBar follows, so the trigger itself has to fetch the states anew, and for
    // ThreeYears as well as for the command that was clicked.
    actions.Action(cmd::TwoYears)->trigger();
    EXPECT_FALSE(actions.Action(cmd::ThreeYears)->isChecked());
    EXPECT_TRUE(actions.Action(cmd::TwoYears)->isChecked());
}

TEST_F(FrameworkWidgetTest, EveryAcceleratorHasItsCommand) {
    CommandActions actions(KoyoCommands(), router, recent);
    struct Case {
        const char* keys;
        unsigned id;
    };
    const Case cases[] = {
        {"Ctrl+Alt+A", 32809}, {"Ctrl+Alt+Z", 32834}, {"Alt+1", 32806},    {"Alt+3", 32808},
        {"Ctrl+B", 32840},     {"Ctrl+Ins", 57634},   {"Shift+Ins", 57637}, {"Shift+Del", 57635},
        {"Alt+Backspace", 57643}, {"Ctrl+Down", 61207}, {"Alt+Return", 102}, {"Shift+F6", 57681},
    };
    // Asks whether the key is among the shortcuts and not whether it is the only one, since a
    // command can have several: paste answers to Shift+Ins as well as to Ctrl+V.
    for (const Case& c : cases)
        EXPECT_TRUE(actions.Action(c.id)->shortcuts().contains(QKeySequence(QString::fromLatin1(c.keys))))
            << c.keys;
}

// A window with the actions and an edit control that has the focus.
class KeyTest : public FrameworkWidgetTest {
protected:
    void SetUp() override {
        // The window takes ownership of the menu bar and the tool bar, and the edit is its child,
        // so nothing here is deleted by hand.
        window.setMenuBar(actions.CreateMenuBar());
        window.addToolBar(actions.CreateToolBar());
        actions.AttachTo(&window);
        edit = new QPlainTextEdit(&window);
        // The filter sees a key before the edit does. Without it the edit keeps keys such as
        // Ctrl+Left for itself, as a test below shows.
        edit->installEventFilter(actions.Filter());
        window.setCentralWidget(edit);
        window.show();
        window.activateWindow();
        // Shortcuts and focus work only in the active window, and the window system may take a
        // while to activate it. A failed ASSERT in SetUp skips the test body, so no key is sent to
        // a window that is not ready.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
    }

    // Built after the router and the recent list of the base class, which it uses, and before the
    // window. The window is thus destroyed first, while the actions it shows still exist.
    CommandActions actions{KoyoCommands(), router, recent};
    QMainWindow window;
    QPlainTextEdit* edit = nullptr;
};

TEST_F(KeyTest, AcceleratorsReachTheirCommandsWhileTheEditHasTheFocus) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_2, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_F6);
    // The ids stand in the order of the keys above: Ctrl+Alt+A, Ctrl+Left, Alt+2, Shift+Ins and
    // F6.
    EXPECT_EQ(target.routed, (std::vector<unsigned>{32809, 61209, 32807, 57637, 57680}));
    // The edit must not have acted on any of these keys as well, by typing a character or pasting.
    EXPECT_TRUE(edit->toPlainText().isEmpty());
}

TEST_F(KeyTest, EditWithoutTheFilterKeepsItsOwnKeys) {
    // The counterpart to the test above: the edit now claims Ctrl+Left to move its cursor by a
    // word, and the shortcut does not fire.
    edit->removeEventFilter(actions.Filter());
    QTest::keyClick(edit, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_TRUE(target.routed.empty());
}

TEST_F(KeyTest, KeyOfADisabledCommandDoesNothing) {
    // Gives the edit something to paste. With an empty clipboard the check for an empty text would
    // prove nothing.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    target.states[cmd::EditPaste] = {false, false};
    // Greys the paste action. Qt fires no shortcut for a disabled action, so the key would fall
    // through to the edit, which pastes by itself; the filter has to swallow it.
    actions.UpdateToolBar();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(target.routed.empty());
    EXPECT_TRUE(edit->toPlainText().isEmpty());
}

// What a message box showed: its title and its button texts, sorted.
struct BoxSeen {
    QString title;
    QStringList buttons;
};

// Answers the next message box once it runs: clicks the button with that
// text, or presses Escape when the text is empty.
void AnswerNextBox(const QString& click, BoxSeen& seen) {
    // Show blocks in the event loop of the box, so the answer is queued beforehand and runs inside
    // that loop. The click text is copied because this function has returned by then, while seen
    // is a reference and must outlive the box.
    QTimer::singleShot(0, [&seen, click] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text();
            if (button->text() == click)
                chosen = button;
        }
        // The order of the buttons depends on the platform's style, so sorting makes the lists
        // comparable.
        seen.buttons.sort();
        // An empty text matches no button, which leaves chosen null and leads to Escape.
        if (chosen)
            chosen->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
}

TEST_F(FrameworkWidgetTest, MessageBoxesAnswerInJapanese) {
    QtMessageSink sink;
    // Written in the sorted order that AnswerNextBox produces: hiragana come before katakana.
    const QStringList yesNoCancel{"いいえ(&N)", "はい(&Y)", "キャンセル"};
    struct Case {
        MessageButtons buttons;
        QString click;
        Answer answer;
        QStringList shown;
    };
    // Escape, written as an empty click, means Cancel where the box has that button and No where
    // it offers just Yes and No.
    const Case cases[] = {
        {MessageButtons::YesNoCancel, "いいえ(&N)", Answer::No, yesNoCancel},
        {MessageButtons::YesNoCancel, "はい(&Y)", Answer::Yes, yesNoCancel},
        {MessageButtons::YesNoCancel, "", Answer::Cancel, yesNoCancel},
        {MessageButtons::YesNo, "", Answer::No, {"いいえ(&N)", "はい(&Y)"}},
        {MessageButtons::Ok, "OK", Answer::Ok, {"OK"}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, because the button texts are appended to the list.
        BoxSeen seen;
        AnswerNextBox(c.click, seen);
        EXPECT_EQ(sink.Show(61699, "vu への変更を保存しますか？", c.buttons, MessageIcon::Question),
                  c.answer)
            << c.click.toStdString();
        EXPECT_EQ(seen.title, "百葉記 KOYO");
        EXPECT_EQ(seen.buttons, c.shown);
    }
}

TEST_F(FrameworkWidgetTest, WrongFieldGetsTheFocusWithItsTextSelected) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* month = new QLineEdit(QStringLiteral("13"));
    auto* name = new QLineEdit(QStringLiteral("あいう"));
    auto* other = new QLineEdit;
    layout->addWidget(month);
    layout->addWidget(name);
    layout->addWidget(other);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    test::RecordingSink sink;

    // Moves the focus away first, so that finding it in the checked field proves the transfer put
    // it there.
    other->setFocus();
    // 13 lies outside 1 to 12 and is refused. The call with 1 to 13 accepts the same text, so the
    // upper bound is inclusive.
    EXPECT_EQ(TransferIntField(month, 1, 12), std::nullopt);
    EXPECT_TRUE(month->hasFocus());
    EXPECT_EQ(month->selectedText(), QStringLiteral("13"));
    EXPECT_EQ(TransferIntField(month, 1, 13), 13);

    other->setFocus();
    // The limit counts CP932 bytes and not characters: the three kana take two bytes each, so 5 is
    // too short and 6 just fits.
    EXPECT_EQ(TransferTextField(name, 5), std::nullopt);
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(TransferTextField(name, 6), Utf8ToCp932("あいう"));
    // One message for each refused field, the number first and then the text. The accepted calls
    // add none.
    EXPECT_EQ(sink.ids, (std::vector<unsigned>{61714, 61716}));
}

TEST_F(FrameworkWidgetTest, SettingsStoreKeepsValuesInItsFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    {
        // The inner block ends the first store before the second one opens the same file, so no
        // store object is shared between writing and reading.
        QSettingsStore store(file);
        EXPECT_TRUE(store.WriteProfileInt("Settings", "Years", 3));
        EXPECT_TRUE(store.WriteProfileString("Recent File List", "File1", "/d/日記.DYR"));
        EXPECT_TRUE(store.WriteProfileString("Settings", "Word", "not a number"));
    }
    QSettingsStore store(file);
    EXPECT_EQ(store.GetProfileInt("Settings", "Years", 1), 3);
    EXPECT_EQ(store.GetProfileString("Recent File List", "File1"), "/d/日記.DYR");
    // A text that is no number gives the caller's default, just as a missing entry does, and not
    // 0.
    EXPECT_EQ(store.GetProfileInt("Settings", "Word", 7), 7);
    EXPECT_EQ(store.GetProfileInt("Settings", "Missing", -1), -1);
    EXPECT_EQ(store.GetProfileString("Settings", "Missing", "none"), "none");
    EXPECT_EQ(store.GetProfileString("Settings", "Missing"), "");
}

TEST_F(FrameworkWidgetTest, SettingsStoreOfTheApplication) {
    QSettingsStore store;
    // QSettings derives the place of the stored values from these two names, so changing either
    // would leave a user's saved settings behind.
    EXPECT_EQ(store.Settings().organizationName(), "Quillory");
    EXPECT_EQ(store.Settings().applicationName(), "百葉記 KOYO");
}

TEST_F(FrameworkWidgetTest, TextConversionKeepsEveryCharacter) {
    // CP932 has no code for the emoji, so it must survive in some other form, while the literal
    // &#x has to come through unchanged. Line ends are CR LF on the CP932 side and a bare LF in
    // Qt.
    const std::string cp932 = Utf8ToCp932("一行目\r\n二行目 😀 &#x");
    const QString shown = ToQString(cp932);
    EXPECT_EQ(shown, QStringLiteral("一行目\n二行目 😀 &#x"));
    EXPECT_EQ(ToCp932(shown), cp932);
}

TEST_F(FrameworkWidgetTest, SecondStartHandsItsFileToTheRunningOne) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("instance"));
    SingleInstance running(name);
    QStringList received;
    ASSERT_TRUE(running.Listen([&](const QString& path) { received << path; }));

    // HandOver waits for an answer, and the running instance can give one only while this thread
    // handles events. The second start therefore gets its own thread.
    auto second = std::async(std::launch::async, [&] { return SingleInstance(name).HandOver("/d/日記.DYR"); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    // Taken only after the file has arrived, since get blocks this thread without handling events.
    EXPECT_EQ(second.get(), SingleInstance::HandOverResult::Taken);
    EXPECT_EQ(received, QStringList{QStringLiteral("/d/日記.DYR")});

    // With nobody listening on the name, the caller learns that it is the first instance.
    EXPECT_EQ(SingleInstance(dir.filePath(QStringLiteral("nobody"))).HandOver("/d/a.DYR"),
              SingleInstance::HandOverResult::NoneRunning);

    // A program that holds the name but never answers.
    QLocalServer silent;
    const QString silentName = dir.filePath(QStringLiteral("silent"));
    ASSERT_TRUE(silent.listen(silentName));
    auto unanswered = std::async(std::launch::async, [&] { return SingleInstance(silentName).HandOver({}); });
    // Asks with a wait of zero, so that events go on being handled until HandOver gives up by
    // itself. The 10 seconds are the test's own limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return unanswered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
    EXPECT_EQ(unanswered.get(), SingleInstance::HandOverResult::NoAnswer);
}

} // namespace

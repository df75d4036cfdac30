// The whole application on the offscreen platform: a first start in an empty
// application folder and settings store, the window, its menus and toolbar,
// and a diary written and saved through the save command.

#include "app/CKoyoApp.h"
#include "app/CMainFrame.h"
#include "app/CTickerBar.h"
#include "app/CTickerLine.h"
#include "app/EntryEdit.h"
#include "document/CKoyoDoc.h"
#include "qtframework/CommandActions.h"
#include "document/DiaryCommands.h"
#include "qtframework/QSettingsStore.h"
#include "options/BirthDateQuestion.h"
#include "store/DiaryStrings.h"
#include "text/Cp932.h"
#include "store/DiaryFile.h"
#include "support/FakeFileDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <QToolBar>

#include <cstdlib>
#include <filesystem>

using namespace koyo;

namespace {

class AppTest : public ::testing::Test {
protected:
    AppTest() {
        std::filesystem::create_directory(appFolder);
        std::filesystem::copy_file(test::DataFolder() + "/SAMPLE.OPT",
                                   appFolder + "/SAMPLE.OPT");
        std::filesystem::copy_file(KOYO_PUBLIC_365_PATH, appFolder + "/PUBLIC.365");
        setenv("KOYO_APPDIR", appFolder.c_str(), 1);
    }
    ~AppTest() override { unsetenv("KOYO_APPDIR"); }

    test::TempDir dir;
    std::string appFolder = dir.File("app");
    test::ScopedClock clock{DateTime(2026, 12, 20, 21, 0, 0)};
    QSettingsStore settings{QString::fromStdString(dir.File("settings.ini"))};
    test::FakeFileDialogs dialogs;
};

QStringList MenuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* action : bar->actions())
        titles << action->text();
    return titles;
}

TEST_F(AppTest, FirstStartShowsTheWindowAndSavesThroughTheSaveCommand) {
    CKoyoApp app(settings, &dialogs);
    SetBirthDateQuestion(nullptr); // the first start's birth-date question cancels
    test::RecordingSink sink;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.Frame();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("vu - 百葉記"));
    EXPECT_EQ(MenuTitles(frame->menuBar()),
              (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "ナビ(&N)", "表示(&V)", "挿入(&I)", "ﾍﾙﾌﾟ(&H)"}));
    auto* toolBar = frame->findChild<QToolBar*>();
    ASSERT_TRUE(toolBar);
    int buttons = 0;
    for (QAction* action : toolBar->actions())
        buttons += action->isSeparator() ? 0 : 1;
    EXPECT_EQ(buttons, 17);
    EXPECT_TRUE(std::filesystem::exists(appFolder + "/KOYO.OPT")); // made from SAMPLE.OPT

    // Today's row takes what the user types.
    auto* edit = dynamic_cast<QWidget*>(app.TodayEdit());
    ASSERT_TRUE(edit);
    edit->setFocus();
    QInputMethodEvent typed; // as an input method commits Japanese text
    typed.setCommitString(QStringLiteral("今日は晴れ"));
    QApplication::sendEvent(edit, &typed);
    EXPECT_TRUE(app.Document()->IsModified());

    std::string path = dir.File("mine.DYR");
    dialogs.saveAnswer = path;
    app.Actions()->Execute(cmd::FileSave);
    EXPECT_FALSE(app.Document()->IsModified());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("mine.DYR - 百葉記"));
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests[0].title, "名前を付けて保存");
    EXPECT_TRUE(sink.ids.empty());
    app.ExitInstance();

    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, true));
    auto entry = store.GetEntry(2026, 12, 20);
    EXPECT_EQ(store.ReadEntryText(entry->headBlock), Utf8ToCp932("今日は晴れ"));
}

// The past years' rows skip the text shaper for their plain Japanese once
// the window has been painted first, and not before: the first paint draws
// in the font engines that the window's layout before it has loaded.
TEST_F(AppTest, PastRowsSkipTheShaperOnceTheWindowHasBeenPainted) {
    CKoyoApp app(settings, &dialogs);
    SetBirthDateQuestion(nullptr);
    ASSERT_TRUE(app.InitInstance({}));
    const QList<EntryEdit*> edits = app.Frame()->findChildren<EntryEdit*>();
    ASSERT_EQ(edits.size(), 3);
    const auto skipsShaper = [](const EntryEdit* edit) {
        return (edit->document()->defaultFont().styleStrategy() & QFont::PreferNoShaping) != 0;
    };
    for (const EntryEdit* edit : edits)
        EXPECT_FALSE(skipsShaper(edit));

    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.Frame()));
    QCoreApplication::processEvents(); // the task queued behind the first paint
    for (const EntryEdit* edit : edits)
        EXPECT_EQ(skipsShaper(edit), edit != app.TodayEdit());
    app.ExitInstance();
}

// The ticker starts at the end of start-up, following the date shown: on New
// Year's Eve it scrolls the encyclopedia's text of New Year's Day. The empty
// anniversary file written at the first start is kept at exit.
TEST_F(AppTest, TheTickerFollowsTheDateShown) {
    clock.Set(DateTime(2026, 12, 31, 21, 0, 0));
    CKoyoApp app(settings, &dialogs);
    SetBirthDateQuestion(nullptr);
    test::RecordingSink sink;
    ASSERT_TRUE(app.InitInstance({}));
    CTickerBar* ticker = app.Frame()->Ticker();
    EXPECT_TRUE(ticker->Line()->isVisible());
    EXPECT_EQ(app.Frame()->StatusPane(1)->text(), QStringLiteral("明日"));
    EXPECT_TRUE(ticker->ShownText().contains(QStringLiteral("元日")));
    app.Actions()->Execute(cmd::PrevDay);
    EXPECT_TRUE(ticker->IsShowingDate(12, 31));
    app.ExitInstance();
    EXPECT_EQ(std::filesystem::file_size(appFolder + "/MYANIV.365"), 4096u);
    EXPECT_TRUE(sink.ids.empty());
}

// A second start without a file brings the window forward: a minimized one
// comes back as it was, a maximized one stays maximized.
TEST_F(AppTest, SecondStartBringsTheWindowForwardAsItWas) {
    CKoyoApp app(settings, &dialogs);
    SetBirthDateQuestion(nullptr);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.Frame();
    frame->showMaximized();
    app.OpenHandedOver({});
    EXPECT_TRUE(frame->isMaximized());
    frame->setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    app.OpenHandedOver({});
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_TRUE(frame->isMaximized());
    app.ExitInstance();
}

TEST_F(AppTest, NextStartReopensTheLastDiaryAtToday) {
    std::string path = dir.File("last.DYR");
    {
        CKoyoApp app(settings, &dialogs);
        SetBirthDateQuestion(nullptr); // the first start's birth-date question cancels
        ASSERT_TRUE(app.InitInstance({}));
        dialogs.saveAnswer = path;
        app.Actions()->Execute(cmd::FileSave);
        app.Actions()->Execute(cmd::PrevYear);
        EXPECT_EQ(app.Document()->Date().year, 2025);
        app.ExitInstance();
    }
    CKoyoApp app(settings, &dialogs);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(app.Document()->GetPathName(), path);
    EXPECT_EQ(app.Document()->Date().year, 2026);
    EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("last.DYR - 百葉記"));
    app.ExitInstance();
}

// A start whose diary cannot be opened says why, then that the program
// ends, and shows no window.
TEST_F(AppTest, AStartWithoutADiaryEnds) {
    CKoyoApp app(settings, &dialogs);
    SetBirthDateQuestion(nullptr);
    test::RecordingSink sink;
    EXPECT_FALSE(app.InitInstance({QString::fromStdString(dir.File("missing.DYR"))}));
    ASSERT_EQ(sink.ids.size(), 2u);
    EXPECT_EQ(sink.ids[1], ids::QuitAtStart);
    EXPECT_EQ(sink.texts[1], "百葉記を終了します。");
    app.ExitInstance();
}

// What the user undid after a save is stored by the next save, and the
// keys that act on the rows reach their commands at once.
TEST_F(AppTest, UndoAfterSaveAndKeysInTheRows) {
    CKoyoApp app(settings, &dialogs);
    SetBirthDateQuestion(nullptr);
    ASSERT_TRUE(app.InitInstance({}));
    QApplication::setActiveWindow(app.Frame());
    auto* edit = dynamic_cast<QPlainTextEdit*>(app.TodayEdit());
    ASSERT_TRUE(edit);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    std::string path = dir.File("undo.DYR");
    dialogs.saveAnswer = path;
    app.Actions()->Execute(cmd::FileSave);
    edit->undo();
    ASSERT_EQ(edit->toPlainText(), QString());
    app.Actions()->Execute(cmd::FileSave);

    QTest::keyClicks(edit, QStringLiteral("xyz"));
    QApplication::clipboard()->clear();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier); // right after the selection
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("xyz"));

    QTest::keyClick(edit, Qt::Key_F6);
    EXPECT_TRUE(app.Frame()->Pane(1)->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    app.ExitInstance();

    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, true));
    auto entry = store.GetEntry(2026, 12, 20);
    EXPECT_EQ(entry->headBlock, 0); // the undone text is gone from the diary too
}

} // namespace

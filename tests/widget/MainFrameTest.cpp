/*
 * Drives a main frame through its commands, reads back its rows, bars and checks, and follows the
 * two settings in which a close stores the layout. Each test has its own temporary settings file.
 * A test of restoring either writes WindowPos and PaneStyle itself or closes one frame and builds
 * the next over the same store, then shows it and looks at the geometry. Row heights depend on the
 * platform's bars and fonts, so many expectations are worked out from the splitter's available
 * height.
 */
#include "app/CMainFrame.h"
#include "app/RowSplitter.h"
#include "document/DiaryCommands.h"
#include "options/FileSettingsStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <memory>
#include <string>
#include <vector>

namespace koyo {

// Lets a failed comparison print the rows as numbers. It stands in koyo itself and not in the
// unnamed namespace, since GoogleTest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const RowHeights& r) {
    return os << r.h0 << ',' << r.h1 << ',' << r.h2;
}

namespace {

namespace cmd = koyo::cmd;

class MainFrameTest : public testing::Test {
protected:
    // A frame with a menu bar, a one-button toolbar and placeholder panes.
    std::unique_ptr<CMainFrame> MakeFrame() {
        auto frame = std::make_unique<CMainFrame>(store);
        auto* toolBar = new QToolBar;
        toolBar->addAction(QStringLiteral("B"));
        auto* menuBar = new QMenuBar;
        menuBar->addMenu(QStringLiteral("M"));
        frame->SetBars(menuBar, toolBar);
        return frame;
    }

    static RowHeights Rows(const CMainFrame& frame) { return frame.Splitter()->CurrentHeights(); }
    static int Space(const CMainFrame& frame) { return frame.Splitter()->AvailableHeight(); }
    // Also fails the test when the frame does not know the command or has it disabled, so a plain
    // false means a usable command without its check.
    static bool Checked(CMainFrame& frame, unsigned id) {
        CommandState state;
        EXPECT_TRUE(frame.OnUpdateCommand(id, state));
        EXPECT_TRUE(state.enabled);
        return state.checked;
    }
    std::string Stored(const char* value) const {
        return store.GetProfileString("Settings", value);
    }

    // Members are built in this order, and the store needs the folder's path. Frames are locals of
    // the tests, so they are gone before the store they were given.
    test::TempDir dir;
    FileSettingsStore store{dir.File("settings.ini")};
};

TEST_F(MainFrameTest, FirstStartGetsTheDefaultLayout) {
    auto frame = MakeFrame();
    frame->SetDocumentTitle(QStringLiteral("vu"));
    frame->show();

    // 480 by 480 with the window system's frame.
    const QRect area = frame->screen()->availableGeometry();
    const QRect outer = frame->frameGeometry();
    ASSERT_NE(outer, frame->geometry()); // the test platform frames windows too
    // Centred across and at the top: on an area 800 wide starting at 0, the left edge is (800 -
    // 480) / 2 = 160.
    EXPECT_EQ(outer.topLeft(), QPoint(area.left() + (area.width() - 480) / 2, area.top()));
    EXPECT_EQ(outer.size(), QSize(480, std::min(480, area.height())));
    // 265 is 163 + 102, so the last row takes the remainder: with 400 available it gets 135.
    EXPECT_EQ(Rows(*frame), (RowHeights{163, 102, Space(*frame) - 265}));
    EXPECT_EQ(frame->Years(), 3);
    EXPECT_TRUE(Checked(*frame, cmd::ThreeYears));
    EXPECT_FALSE(Checked(*frame, cmd::OneYear));

    EXPECT_EQ(frame->windowTitle(), QStringLiteral("vu - 百葉記"));
    EXPECT_EQ(frame->focusWidget(), frame->Pane(0));
    EXPECT_EQ(frame->StatusPane(0)->text(), QStringLiteral("ﾚﾃﾞｨ"));
    // A frame built without a pane factory fills its rows with labels that show the row number.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(qobject_cast<QLabel*>(frame->Pane(row))->text(), QString::number(row));
}

TEST_F(MainFrameTest, PanesComeFromTheFactoryWithIndexAndTopOffset) {
    std::vector<std::pair<int, int>> made;
    CMainFrame frame(store, [&made](int nIndex, int nTop) {
        made.emplace_back(nIndex, nTop);
        return new QWidget;
    });
    // The factory has run for all three rows by the time the constructor returns, from the top
    // down, and just the first pane is given a top offset.
    EXPECT_EQ(made, (std::vector<std::pair<int, int>>{{0, 28}, {1, 0}, {2, 0}}));
    EXPECT_EQ(frame.Splitter()->indexOf(frame.Pane(2)), 2);
}

TEST_F(MainFrameTest, YearCommandsSetTheRowsAndTheirChecks) {
    auto frame = MakeFrame();
    frame->show();
    const int space = Space(*frame);
    ASSERT_GE(space, 367);

    ASSERT_TRUE(frame->OnCommand(cmd::OneYear));
    EXPECT_EQ(Rows(*frame), (RowHeights{space, 0, 0}));
    EXPECT_TRUE(Checked(*frame, cmd::OneYear));
    EXPECT_FALSE(Checked(*frame, cmd::ThreeYears));

    // From one year the rows that come back make room for their separators
    // (S = 2S - H); the last row takes what the separators leave over.
    const int H = frame->Splitter()->height();
    ASSERT_TRUE(frame->OnCommand(cmd::ThreeYears));
    // The three heights add up to the space of the one-year layout. With H = 400 and space = 390,
    // the separators take 10 and the rows are 780 - 400 - 204 = 176, 102 and 10 + 102 = 112,
    // together 390.
    EXPECT_EQ(Rows(*frame), (RowHeights{2 * space - H - 204, 102, H - space + 102}));
    EXPECT_EQ(frame->Years(), 3);

    ASSERT_TRUE(frame->OnCommand(cmd::TwoYears));
    EXPECT_EQ(Rows(*frame), (RowHeights{space - 102, 102, 0}));
    EXPECT_TRUE(Checked(*frame, cmd::TwoYears));

    // The mode already shown leaves the rows as the user dragged them.
    frame->Splitter()->SetIdealHeights({space - 150, 150, 0});
    ASSERT_TRUE(frame->OnCommand(cmd::TwoYears));
    EXPECT_EQ(Rows(*frame), (RowHeights{space - 102, 102, 0}));
    frame->Splitter()->SetIdealHeights({space - 102, 102, 0});
    ASSERT_TRUE(frame->OnCommand(cmd::TwoYears));
    EXPECT_EQ(Rows(*frame), (RowHeights{space - 102, 102, 0}));
}

TEST_F(MainFrameTest, RowsComeBackWhenTheFrameGrowsAgain) {
    auto frame = MakeFrame();
    frame->show();
    RowSplitter& splitter = *frame->Splitter();
    const RowHeights first = Rows(*frame);
    const QSize size = splitter.size();
    ASSERT_EQ(first.h0, 163);
    // The bottom row must be shorter than the 200 pixels taken away, or the middle row would not
    // have to give any. With rows of 102 and 150, the middle one ends at 102 + 150 - 200 = 52.
    ASSERT_LT(first.h2, 200);
    // The bottom row gives its pixels, then the middle row: the current
    // year's row stays whole. Growing, the bottom row takes the space.
    splitter.resize(size.width(), size.height() - 200);
    EXPECT_EQ(Rows(*frame), (RowHeights{163, first.h1 + first.h2 - 200, 0}));
    // Measured from the first size, so this step grows the splitter by 500. The middle row first
    // gets back its old height, and the bottom row ends 300 above its own.
    splitter.resize(size.width(), size.height() + 300);
    EXPECT_EQ(Rows(*frame), (RowHeights{163, first.h1, first.h2 + 300}));
    splitter.resize(size);
    EXPECT_EQ(Rows(*frame), first);
}

TEST_F(MainFrameTest, BarTogglesShowAndHideTheBars) {
    auto frame = MakeFrame();
    frame->show();
    EXPECT_TRUE(Checked(*frame, cmd::ViewToolbar));
    ASSERT_TRUE(frame->OnCommand(cmd::ViewToolbar));
    EXPECT_FALSE(Checked(*frame, cmd::ViewToolbar));
    ASSERT_TRUE(frame->OnCommand(cmd::ViewStatusBar));
    EXPECT_FALSE(Checked(*frame, cmd::ViewStatusBar));
    EXPECT_TRUE(frame->statusBar()->isHidden());
    ASSERT_TRUE(frame->OnCommand(cmd::ViewToolbar));
    EXPECT_TRUE(Checked(*frame, cmd::ViewToolbar));
    CommandState state;
    // Saving is not the frame's own command: both calls return false.
    EXPECT_FALSE(frame->OnCommand(cmd::FileSave));
    EXPECT_FALSE(frame->OnUpdateCommand(cmd::FileSave, state));
}

TEST_F(MainFrameTest, ClosingStoresThePlacementAndTheNextFrameRestoresIt) {
    {
        auto frame = MakeFrame();
        frame->show();
        frame->move(50, 60); // the outer corner
        frame->resize(500, 420);
        ASSERT_TRUE(frame->OnCommand(cmd::ViewToolbar));
        // Hiding the toolbar leaves the new layout pending. Activating it now gives the splitter
        // its final height, so that the one-year row and the space read below match what close()
        // stores.
        frame->layout()->activate();
        ASSERT_TRUE(frame->OnCommand(cmd::OneYear));
        const int space = Space(*frame);
        const QRect outer = frame->frameGeometry();
        ASSERT_TRUE(frame->close());
        // The outer rectangle, as left, top, right, bottom.
        EXPECT_EQ(Stored("WindowPos"), "0,1,-1,-1,-1,-1,50,60," + std::to_string(50 + outer.width()) +
                                           "," + std::to_string(60 + outer.height()));
        // Year mode 1, toolbar hidden, the three row heights, status bar shown.
        EXPECT_EQ(Stored("PaneStyle"), "1,0," + std::to_string(space) + ",0,0,1");
    }
    auto frame = MakeFrame();
    frame->show();
    EXPECT_EQ(frame->frameGeometry().topLeft(), QPoint(50, 60));
    // The stored rectangle includes the window frame, so restoring must take the frame's margins
    // off again to arrive at the same inner size.
    EXPECT_EQ(frame->size(), QSize(500, 420));
    EXPECT_TRUE(frame->findChild<QToolBar*>()->isHidden());
    EXPECT_FALSE(frame->statusBar()->isHidden());
    EXPECT_EQ(frame->Years(), 1);
    EXPECT_TRUE(Checked(*frame, cmd::OneYear));
    EXPECT_EQ(Rows(*frame), (RowHeights{Space(*frame), 0, 0}));
}

TEST_F(MainFrameTest, FiveNumberPaneStyleShowsTheStatusBar) {
    // Right and bottom are left plus width and top plus height: 10 to 490 is 480 wide and 10 to
    // 410 is 400 high.
    store.WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,10,10,490,410");
    store.WriteProfileString("Settings", "PaneStyle", "1,0,300,0,0");
    auto frame = MakeFrame();
    frame->show();
    EXPECT_EQ(frame->Years(), 1);
    EXPECT_TRUE(frame->findChild<QToolBar*>()->isHidden());
    EXPECT_FALSE(frame->statusBar()->isHidden());
    // Row 0 keeps its stored height; the last row takes the rest.
    EXPECT_EQ(frame->frameGeometry(), QRect(10, 10, 480, 400));
    // The stored heights are kept as they are even in one-year mode, so the last row is not forced
    // to 0 here as the command would do.
    EXPECT_EQ(Rows(*frame), (RowHeights{300, 0, Space(*frame) - 300}));
}

TEST_F(MainFrameTest, PlacementOffEveryScreenMovesOntoTheScreen) {
    store.WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,5000,5000,5400,5300");
    auto frame = MakeFrame();
    frame->show();
    const QRect area = frame->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(frame->frameGeometry()));
    EXPECT_EQ(frame->frameGeometry().size(), QSize(400, 300));
}

TEST_F(MainFrameTest, PlacementPartlyOffTheScreenComesWhollyOntoIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // On an area 800 wide from 0, right() is 799, because QRect counts the last pixel inside. The
    // first case is then stored at left 700 and comes back at 800 - 400 = 400. The second sticks
    // out at the left and top and moves to the corner. The third is wider than the area, so it is
    // cut to the area's width and keeps its height.
    const struct {
        QRect stored;
        QRect shown;
    } cases[] = {
        {{area.right() - 99, area.top() + 10, 400, 300},
         {area.right() + 1 - 400, area.top() + 10, 400, 300}},
        {{area.left() - 50, area.top() - 20, 400, 300}, {area.left(), area.top(), 400, 300}},
        {{area.left() + 10, area.top() + 10, area.width() + 100, 300},
         {area.left(), area.top() + 10, area.width(), 300}},
    };
    for (const auto& c : cases) {
        store.WriteProfileString("Settings", "WindowPos",
                                 "0,1,-1,-1,-1,-1," + std::to_string(c.stored.left()) + "," +
                                     std::to_string(c.stored.top()) + "," +
                                     std::to_string(c.stored.left() + c.stored.width()) + "," +
                                     std::to_string(c.stored.top() + c.stored.height()));
        auto frame = MakeFrame();
        frame->show();
        EXPECT_EQ(frame->frameGeometry(), c.shown) << c.stored.left();
        // Hidden and not closed: close() would also store a pane style, which the next case would
        // read.
        frame->hide();
    }
}

TEST_F(MainFrameTest, BrokenWindowPosGivesTheDefaultLayoutAndIgnoresPaneStyle) {
    // Nine numbers where ten are needed. The pane style below is complete and asks for one year
    // and no bars, so the defaults seen afterwards show that it was not used.
    store.WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,10,10,490");
    store.WriteProfileString("Settings", "PaneStyle", "1,0,300,0,0,0");
    auto frame = MakeFrame();
    frame->show();
    EXPECT_EQ(frame->Years(), 3);
    EXPECT_FALSE(frame->findChild<QToolBar*>()->isHidden());
    EXPECT_FALSE(frame->statusBar()->isHidden());
    EXPECT_EQ(frame->frameGeometry().width(), 480);
    EXPECT_EQ(Rows(*frame).h0, 163);
}

TEST_F(MainFrameTest, MaximizedAndMinimizedFramesComeBackSo) {
    std::string normalRect;
    {
        auto frame = MakeFrame();
        frame->show();
        frame->showMaximized();
        frame->close();
        const std::string stored = Stored("WindowPos");
        EXPECT_EQ(stored.substr(0, 4), "2,3,");
        // Keeps everything from the comma after the second number, so a new pair of leading
        // numbers can be put before it. The second number is 1 for a plain window, 2 for a
        // minimized and 3 for a maximized one; the first is 2 when restoring leads to a maximized
        // window.
        normalRect = stored.substr(stored.find(",-1,-1,-1,-1,"));
    }
    {
        auto frame = MakeFrame();
        frame->show();
        EXPECT_TRUE(frame->isMaximized());
        frame->showMinimized();
        frame->close();
        // Minimized from maximized: restored, it is maximized again.
        EXPECT_EQ(Stored("WindowPos"), "2,2" + normalRect);
    }
    {
        auto frame = MakeFrame();
        frame->show();
        EXPECT_EQ(frame->windowState(), Qt::WindowMinimized | Qt::WindowMaximized);
        // Clears the maximized state as well, so minimizing from here stores 0 as the first
        // number. The rectangle is still that of the first frame: neither state overwrites the
        // normal geometry.
        frame->showNormal();
        frame->showMinimized();
        frame->close();
        EXPECT_EQ(Stored("WindowPos"), "0,2" + normalRect);
    }
    auto frame = MakeFrame();
    frame->show();
    EXPECT_EQ(frame->windowState(), Qt::WindowMinimized);
}

TEST_F(MainFrameTest, RefusedCloseKeepsTheFrameButStoresThePlacement) {
    auto frame = MakeFrame();
    int asked = 0;
    frame->SetCanClose([&asked] {
        ++asked;
        return false;
    });
    frame->show();
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(frame->isVisible());
    // The placement is stored although the close was refused.
    EXPECT_FALSE(Stored("WindowPos").empty());
}

TEST_F(MainFrameTest, FrameNeverShownKeepsTheStoredPlacement) {
    store.WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,10,10,490,410");
    auto frame = MakeFrame();
    // No window was shown, so there is no placement to store: WindowPos keeps its old value and
    // PaneStyle is not written.
    frame->close();
    EXPECT_EQ(Stored("WindowPos"), "0,1,-1,-1,-1,-1,10,10,490,410");
    EXPECT_EQ(Stored("PaneStyle"), "");
}

} // namespace
} // namespace koyo

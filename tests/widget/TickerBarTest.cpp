// The ticker on the main window's status bar: what it shows for the day,
// the day button, the pause for menu prompts and the timer that runs only
// while the strip can be seen.

#include "app/CMainFrame.h"
#include "app/CTickerBar.h"
#include "app/CTickerLine.h"
#include "options/COptionData.h"
#include "options/FileSettingsStore.h"
#include "store/CAnnivFiles.h"
#include "support/AnnivFixture.h"
#include "support/TestSupport.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <filesystem>

using namespace koyo;

namespace {

// Each test gets a fresh temporary folder, settings file and main window. The members are built in
// the order they are declared: settings, options and files take their paths from dir, and frame
// takes settings, so dir has to stay above them and settings above options and frame.
class TickerBarTest : public ::testing::Test {
protected:
    TickerBarTest() {
        // The encyclopedia has to be in place before OpenFiles, since files was given this folder
        // to work in.
        std::filesystem::copy_file(KOYO_PUBLIC_365_PATH, dir.File(kEncyclopediaFileName));
        files.OpenFiles();
        options.m_nType = TickerState::kTomorrow;
        options.m_bIsUser = options.m_bIsPublic = options.m_bIsBirth = 1;
        options.m_nBirthDays = 7;
        frame.resize(600, 400);
        // Qt reports a child as visible only when its parents are shown, so the isVisible checks
        // on the strip need the window up first.
        frame.show();
    }

    // Kept out of the constructor so that a test can still change options or add a person first.
    // The date is passed as a function, which returns the value of shown at the time of the call.
    void Start() {
        bar()->CreateTickerLine({options, &files, [this] { return shown; }, QCursor()});
        bar()->ApplyMode();
    }

    void AddPerson(int year, int month, int day, const char* name) {
        auto person = std::make_unique<CBirthRec>();
        person->year = static_cast<std::uint16_t>(year);
        person->month = static_cast<std::uint8_t>(month);
        person->day = static_cast<std::uint8_t>(day);
        person->name = Utf8ToCp932(name);
        options.m_births.push_back(std::move(person));
    }

    CTickerBar* bar() const { return frame.Ticker(); }
    QString Pane(int index) const { return frame.StatusPane(index)->text(); }
    void ClickDayPane() {
        QTest::mouseClick(frame.StatusPane(1), Qt::LeftButton);
    }

    test::TempDir dir;
    test::RecordingSink sink;
    FileSettingsStore settings{dir.File("settings.ini")};
    COptionData options{settings, dir.Path().string()};
    CAnnivFiles files{dir.Path().string()};
    DiaryDate shown{2026, 12, 31};
    CMainFrame frame{settings};
};

TEST_F(TickerBarTest, OnNewYearsEveTomorrowScrollsNewYearsDay) {
    Start();
    EXPECT_TRUE(bar()->Line()->isVisible());
    EXPECT_EQ(bar()->Line()->geometry(), frame.StatusPane(0)->geometry());
    EXPECT_EQ(Pane(1), QStringLiteral("明日"));
    EXPECT_EQ(Pane(2), QStringLiteral("何の日"));
    EXPECT_TRUE(bar()->ShownText().contains(QStringLiteral("元日")));
    EXPECT_TRUE(bar()->IsTimerRunning());
    EXPECT_TRUE(bar()->IsShowingDate(1, 1));

    const QImage strip = bar()->Line()->grab().toImage();
    EXPECT_EQ(strip.pixelColor(0, strip.height() / 2), QColor(0, 128, 128));
    EXPECT_TRUE(sink.ids.empty());
}

TEST_F(TickerBarTest, ABirthdayThreeDaysAheadRunsFirst) {
    AddPerson(1960, 1, 3, "祖母");
    Start();
    EXPECT_EQ(Pane(2), QStringLiteral("誕生日"));
    // The shown day is 2026-12-31, so 3 January lies 3 days ahead, within the 7 of m_nBirthDays,
    // and the age counts to that birthday: 2027 - 1960 = 67.
    EXPECT_EQ(bar()->ShownText(), QStringLiteral("祖母はあと 3 日で 67 歳の誕生日です。 "));
}

TEST_F(TickerBarTest, TheDayPaneCyclesAndStoresTheChoiceAtOnce) {
    options.m_nType = TickerState::kOff;
    Start();
    EXPECT_FALSE(bar()->Line()->isVisible());
    EXPECT_EQ(Pane(1), QStringLiteral("なし"));
    EXPECT_EQ(Pane(2), QString());
    EXPECT_FALSE(bar()->IsTimerRunning());
    const struct {
        int type;
        const char* label;
    } steps[] = {{1, "今日"}, {2, "明日"}, {0, "なし"}};
    for (const auto& step : steps) {
        ClickDayPane();
        EXPECT_EQ(options.m_nType, step.type);
        // A second store reads the file anew, so the value must have been written by the click
        // itself. The default -1 is none of the three types and shows a missing entry.
        EXPECT_EQ(FileSettingsStore(dir.File("settings.ini")).GetProfileInt("Ticker", "Type", -1),
                  step.type);
        EXPECT_EQ(Pane(1), QString::fromUtf8(step.label));
        EXPECT_EQ(bar()->Line()->isVisible(), step.type != 0);
    }
}

TEST_F(TickerBarTest, AMenuPromptHidesTheStripWhichContinuesWhereItStopped) {
    Start();
    bar()->OnTimer();
    bar()->OnTimer();
    const int offset = bar()->State().Offset();
    ASSERT_GT(offset, 0);
    frame.statusBar()->showMessage(QStringLiteral("記念日／今日はどんな日事典を表示"));
    EXPECT_FALSE(bar()->Line()->isVisible());
    EXPECT_FALSE(bar()->IsTimerRunning());
    // A tick that arrives during the prompt must not scroll: the offset is compared at the end
    // with the one taken before the prompt.
    bar()->OnTimer();
    frame.statusBar()->clearMessage();
    EXPECT_TRUE(bar()->Line()->isVisible());
    EXPECT_TRUE(bar()->IsTimerRunning());
    EXPECT_EQ(bar()->State().Offset(), offset);
}

TEST_F(TickerBarTest, NoTimerWhileTheStripCannotBeSeen) {
    Start();
    ASSERT_TRUE(bar()->IsTimerRunning());
    bar()->hide();
    EXPECT_FALSE(bar()->IsTimerRunning()) << "status bar hidden";
    bar()->show();
    EXPECT_TRUE(bar()->IsTimerRunning());
    frame.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(bar()->IsTimerRunning()) << "window minimised";
    frame.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(bar()->IsTimerRunning());
}

TEST_F(TickerBarTest, AnEditedNoteOfTheShownDayRestartsTheTicker) {
    Start();
    bar()->OnTimer();
    // 31 December is the day the diary shows, but the strip is about tomorrow, 1 January, so this
    // change does not concern it.
    bar()->OnAnniversaryChanged(12, 31);
    EXPECT_GT(bar()->State().Offset(), 0) << "another day: nothing changes";
    bar()->OnAnniversaryChanged(1, 1);
    EXPECT_EQ(bar()->State().Offset(), 0);
}

} // namespace

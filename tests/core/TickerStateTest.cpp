// The ticker's run: which items it builds for which day, their order, the
// scrolling, the pause for other status texts and the pane labels.

#include "features/TickerState.h"
#include "options/COptionData.h"
#include "options/FileSettingsStore.h"
#include "store/CAnnivFiles.h"
#include "support/AnnivFixture.h"
#include "support/TestSupport.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

constexpr int kLine = 100; // line width in pixels

// Gives each test its own directory with two small anniversary files, all item kinds switched on
// and an activated ticker that is still off. The tests choose a day through At and drive the
// ticker with ApplyMode, Rebuild and Tick.
class TickerStateTest : public ::testing::Test {
protected:
    // The files object exists before this body runs, but it opens its files only in OpenFiles, so
    // both must be written first. Activate comes last because a ticker ignores ApplyMode until
    // then.
    TickerStateTest() : store(dir.File("settings.ini")), options(store, dir.Path().string()) {
        options.m_bIsUser = options.m_bIsPublic = options.m_bIsBirth = 1;
        options.m_nBirthDays = 7;
        test::MakeAnnivFile(dir.File(kEncyclopediaFileName),
                            {{1, 1, "元日"}, {3, 1, "三月一日"}, {2, 29, "閏日"}, {12, 31, "大晦日"}});
        test::MakeAnnivFile(dir.File(kAnnivFileName), {{1, 1, "初詣\r\n\tおみくじ"}});
        files.OpenFiles();
        ticker.Activate();
    }

    void AddPerson(int year, int month, int day) {
        auto person = std::make_unique<CBirthRec>();
        person->year = static_cast<std::uint16_t>(year);
        person->month = static_cast<std::uint8_t>(month);
        person->day = static_cast<std::uint8_t>(day);
        person->name = Utf8ToCp932("太郎");
        options.m_births.push_back(std::move(person));
    }

    // Bundles what the ticker builds its items from for one current day. Text is measured as one
    // pixel per CP932 byte, so 元日 is 4 pixels wide and no test depends on a font.
    TickerState::Sources At(int year, int month, int day) {
        return {options, &files,
                DiaryDate{static_cast<std::uint16_t>(year), static_cast<std::uint8_t>(month),
                          static_cast<std::uint8_t>(day)},
                [](const std::string& text) { return static_cast<int>(text.size()); }};
    }

    std::string SlotText(int item) const { return Cp932ToUtf8(ticker.Slot(item).text); }

    // Ticks until the current item has left the line, which takes as many
    // pixels as the text and the line are wide.
    void RunOut() {
        // What is already scrolled counts as travelled. The loop rounds up to whole ticks, and the
        // last one must bring in the next item at offset 0. A failed assertion leaves only this
        // helper, not the calling test.
        const int left = ticker.Width(ticker.Item()) + kLine - ticker.Offset();
        for (int moved = 0; moved < left; moved += TickerState::kTickPixels) {
            ASSERT_TRUE(ticker.Tick(kLine));
        }
        EXPECT_EQ(ticker.Offset(), 0);
    }

    // Declaration order matters: the directory must exist before the store, options and files that
    // take paths in it, and it is destroyed after them.
    test::TempDir dir;
    test::RecordingSink sink;
    FileSettingsStore store;
    COptionData options;
    CAnnivFiles files{dir.Path().string()};
    TickerState ticker;
};

// On 1 January all three items are present: the birthday is one day ahead, and both files have a
// text for that day. After the third item the run starts over with the first.
TEST_F(TickerStateTest, ItemsRunBirthdaysThenAnniversaryThenEncyclopedia) {
    AddPerson(1960, 1, 2);
    ticker.ApplyMode(TickerState::kToday, At(1998, 1, 1));
    EXPECT_EQ(ticker.Item(), TickerState::kBirthdays);
    EXPECT_EQ(SlotText(1), "太郎はあと 1 日で 38 歳の誕生日です。 ");
    EXPECT_EQ(SlotText(2), "初詣   おみくじ") << "CR, LF and tab as blanks";
    EXPECT_EQ(SlotText(3), "元日");
    EXPECT_EQ(Cp932ToUtf8(ticker.ItemLabel()), "誕生日");
    RunOut();
    EXPECT_EQ(ticker.Item(), TickerState::kAnniversary);
    EXPECT_EQ(Cp932ToUtf8(ticker.ItemLabel()), "記念日");
    RunOut();
    EXPECT_EQ(ticker.Item(), TickerState::kEncyclopedia);
    EXPECT_EQ(Cp932ToUtf8(ticker.ItemLabel()), "何の日");
    RunOut();
    EXPECT_EQ(ticker.Item(), TickerState::kBirthdays);
}

TEST_F(TickerStateTest, TheFirstPresentItemStartsAndSwitchedOffItemsAreNotBuilt) {
    ticker.ApplyMode(TickerState::kToday, At(1998, 1, 1));
    EXPECT_EQ(ticker.Item(), TickerState::kAnniversary) << "nobody's birthday is coming";
    // The option is read when the items are built, so the change shows only after Rebuild, which
    // keeps the mode.
    options.m_bIsUser = 0;
    ticker.Rebuild(At(1998, 1, 1));
    EXPECT_EQ(ticker.Item(), TickerState::kEncyclopedia);
    EXPECT_FALSE(ticker.Slot(TickerState::kAnniversary).present);
}

TEST_F(TickerStateTest, OneItemRunsAgainFromTheRightEdge) {
    ticker.ApplyMode(TickerState::kToday, At(1998, 12, 31));
    ASSERT_EQ(ticker.Item(), TickerState::kEncyclopedia);
    EXPECT_EQ(ticker.TextLeft(kLine), kLine) << "enters at the right edge";
    // An explicit distance replaces the usual tick: after 8 pixels on a line of 100 the text
    // stands at 92. RunOut then covers only the remaining way.
    ticker.Tick(kLine, 8);
    EXPECT_EQ(ticker.TextLeft(kLine), kLine - 8);
    RunOut();
    EXPECT_EQ(ticker.Item(), TickerState::kEncyclopedia);
    EXPECT_EQ(Cp932ToUtf8(ticker.ItemLabel()), "何の日");
}

// Neither file has a text for 6 June and no person is listed. The line stays visible, but there is
// nothing to scroll, so no timer is wanted.
TEST_F(TickerStateTest, NoItemShowsOnlyTheStrip) {
    ticker.ApplyMode(TickerState::kToday, At(1998, 6, 6));
    EXPECT_EQ(ticker.Item(), TickerState::kNone);
    EXPECT_TRUE(ticker.IsLineShown());
    EXPECT_FALSE(ticker.WantsTimer());
    EXPECT_FALSE(ticker.Tick(kLine));
    EXPECT_EQ(Cp932ToUtf8(ticker.ItemLabel()), "なし");
}

TEST_F(TickerStateTest, TomorrowOverTheYearAndFebruaryEnds) {
    struct Case {
        DiaryDate current;
        const char* expected;
    } cases[] = {
        {{1997, 12, 31}, "元日"},
        {{2001, 2, 28}, "三月一日"},
        {{2004, 2, 28}, "閏日"},
    };
    // The mode set here persists through the Rebuild calls below, which change only the current
    // day. 28 February leads to 1 March in 2001 but to the 29th in 2004.
    ticker.ApplyMode(TickerState::kTomorrow, At(1997, 12, 30));
    EXPECT_EQ(SlotText(3), "大晦日");
    EXPECT_EQ(Cp932ToUtf8(ticker.DayLabel()), "明日");
    for (const Case& c : cases) {
        ticker.Rebuild(At(c.current.year, c.current.month, c.current.day));
        EXPECT_EQ(SlotText(3), c.expected) << c.current.month << "/" << c.current.day;
    }
}

// The target falls back to 28 February 2001. Seen from there the birthday on 1 March would be one
// day away and within the look-ahead of 7, yet it must not be announced.
TEST_F(TickerStateTest, ADateThatDoesNotExistTakesTheDayBeforeAndAnnouncesNobody) {
    AddPerson(1960, 3, 1);
    ticker.ApplyMode(TickerState::kToday, At(2001, 2, 29));
    EXPECT_EQ(ticker.TargetDay().month, 2);
    EXPECT_EQ(ticker.TargetDay().day, 28);
    EXPECT_FALSE(ticker.Slot(TickerState::kBirthdays).present);
}

TEST_F(TickerStateTest, OffHidesTheLineAndLabelsTheDay) {
    ticker.ApplyMode(TickerState::kOff, At(1998, 1, 1));
    EXPECT_FALSE(ticker.IsLineShown());
    EXPECT_EQ(Cp932ToUtf8(ticker.DayLabel()), "なし");
    EXPECT_EQ(ticker.ItemLabel(), "");
    ticker.ApplyMode(TickerState::kToday, At(1998, 1, 1));
    EXPECT_TRUE(ticker.IsLineShown());
    EXPECT_EQ(Cp932ToUtf8(ticker.DayLabel()), "今日");
    ticker.ApplyMode(TickerState::kOff, At(1998, 1, 1));
    EXPECT_FALSE(ticker.IsLineShown());
    // The last target day was 1 January, but a ticker that is off shows no date.
    EXPECT_FALSE(ticker.IsShowingDate(1, 1));
}

TEST_F(TickerStateTest, SuspendedTickerContinuesWhereItStopped) {
    ticker.ApplyMode(TickerState::kToday, At(1998, 1, 1));
    ticker.Tick(kLine);
    ticker.Tick(kLine);
    const int offset = ticker.Offset();
    ticker.Suspend();
    EXPECT_FALSE(ticker.IsLineShown());
    EXPECT_FALSE(ticker.WantsTimer());
    EXPECT_FALSE(ticker.Tick(kLine));
    ticker.Resume();
    EXPECT_TRUE(ticker.WantsTimer());
    EXPECT_EQ(ticker.Offset(), offset);
    // No Resume follows this Suspend; switching off and on again has to end the pause by itself.
    ticker.Suspend();
    ticker.ApplyMode(TickerState::kOff, At(1998, 1, 1));
    ticker.ApplyMode(TickerState::kToday, At(1998, 1, 1));
    EXPECT_TRUE(ticker.IsLineShown()) << "turning on shows the line again";
}

TEST_F(TickerStateTest, IsShowingDateFollowsTheTargetDay) {
    ticker.ApplyMode(TickerState::kTomorrow, At(1997, 12, 31));
    EXPECT_TRUE(ticker.IsShowingDate(1, 1));
    EXPECT_FALSE(ticker.IsShowingDate(12, 31));
}

// The fixture's own ticker is already activated, so this needs a fresh one. Its mode stays off
// even though ApplyMode asks for today.
TEST_F(TickerStateTest, NothingHappensBeforeActivation) {
    TickerState inactive;
    inactive.ApplyMode(TickerState::kToday, At(1998, 1, 1));
    EXPECT_EQ(inactive.Mode(), TickerState::kOff);
    EXPECT_FALSE(inactive.IsLineShown());
    EXPECT_FALSE(inactive.IsShowingDate(1, 1));
}

TEST_F(TickerStateTest, WithoutFilesOnlyBirthdaysCanRun) {
    AddPerson(1960, 1, 2);
    TickerState::Sources sources = At(1998, 1, 1);
    // Without the files the two items read from them are absent, while birthdays come from the
    // options and still run.
    sources.files = nullptr;
    ticker.ApplyMode(TickerState::kToday, sources);
    EXPECT_EQ(ticker.Item(), TickerState::kBirthdays);
    EXPECT_FALSE(ticker.Slot(TickerState::kAnniversary).present);
    EXPECT_FALSE(ticker.Slot(TickerState::kEncyclopedia).present);
}

} // namespace

/*
 * Checks how the frame's window position and pane layout turn into comma-separated settings text
 * and back. The two parsers differ in strictness: a bad window position gives no value at all,
 * while a pane style is mended where it can be and otherwise replaced by the defaults. Loading
 * follows from that, since without a usable WindowPos there is no placement, whatever the panes
 * say. The last test covers the rectangle computed from the screen size alone.
 */
#include "features/FramePlacement.h"

#include "options/FileSettingsStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace koyo {

// googletest prints the values of a failed comparison through these operators. They stand in koyo,
// outside the unnamed namespace, so that argument-dependent lookup finds them from the library's
// own templates.
std::ostream& operator<<(std::ostream& os, const PaneStyle& s) {
    return os << FormatPaneStyle(s);
}
std::ostream& operator<<(std::ostream& os, const WindowPlacement& p) {
    return os << FormatWindowPos(p);
}

namespace {

TEST(FramePlacementTest, WindowPosIsTenNumbersInRecordOrder) {
    // The text holds flags, show command, four numbers written as -1, then left, top, right and
    // bottom. A maximized window gives flags 2 and show command 3, and the rectangle stays the
    // normal one.
    const WindowPlacement maximized = WindowPlacement::Of({10, 20, 490, 500}, false, true);
    EXPECT_EQ(FormatWindowPos(maximized), "2,3,-1,-1,-1,-1,10,20,490,500");
    EXPECT_EQ(ParseWindowPos("2,3,-1,-1,-1,-1,10,20,490,500"), maximized);

    const WindowPlacement normal = WindowPlacement::Of({80, 0, 560, 480}, false, false);
    EXPECT_EQ(FormatWindowPos(normal), "0,1,-1,-1,-1,-1,80,0,560,480");
    // A minimized window has show command 2 either way; only the flags tell whether it was also
    // maximized.
    EXPECT_EQ(FormatWindowPos(WindowPlacement::Of({0, 0, 9, 9}, true, false)).substr(0, 4), "0,2,");
    EXPECT_EQ(FormatWindowPos(WindowPlacement::Of({0, 0, 9, 9}, true, true)).substr(0, 4), "2,2,");
}

TEST(FramePlacementTest, UnusableWindowPosIsRefused) {
    // One bad value refuses the whole text; nothing is filled in from defaults. The rectangle must
    // also have a positive width and height that fit an int.
    const char* const texts[] = {
        "",
        "0,1,-1,-1,-1,-1,80,0,560",        // nine values
        "0,1,-1,-1,-1,-1,80,0,560,",       // nine values and a comma
        "0,1,-1,-1,-1,-1,80,0,x,480",      // not a number
        "0, 1,-1,-1,-1,-1,80,0,560,480",   // blank
        "0,1,-1,-1,-1,-1,80,0,80,480",     // no width
        "0,1,-1,-1,-1,-1,80,480,560,480",  // no height
        "-1,1,-1,-1,-1,-1,80,0,560,480",   // negative flags
        "0,-3,-1,-1,-1,-1,80,0,560,480",   // negative show command
        "0,1,-1,-1,-1,-1,80,0,99999999999,480", // out of range
        "0,1,0,0,0,0,-2147483648,0,2147483647,10", // a width no int holds
    };
    for (const char* text : texts)
        EXPECT_EQ(ParseWindowPos(text), std::nullopt) << '"' << text << '"';
}

TEST(FramePlacementTest, ShowCommandsMapToFrameStates) {
    struct Case {
        unsigned flags, showCmd;
        bool minimized, maximized;
    };
    // Flags 2 counts as maximized only together with a minimizing show command: {2, 2} is both,
    // {2, 1} is neither. Show command 3 is maximized whatever the flags. Commands 0 and 9 count as
    // an ordinary window.
    const Case cases[] = {
        {0, 1, false, false}, {2, 1, false, false}, {0, 3, false, true}, {2, 3, false, true},
        {0, 2, true, false},  {2, 2, true, true},   {2, 6, true, true},  {0, 7, true, false},
        {0, 11, true, false}, {0, 0, false, false}, {0, 9, false, false},
    };
    for (const Case& c : cases) {
        WindowPlacement p;
        p.flags = c.flags;
        p.showCmd = c.showCmd;
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " show " << c.showCmd);
        EXPECT_EQ(p.ShowsMinimized(), c.minimized);
        EXPECT_EQ(p.ShowsMaximized(), c.maximized);
    }
}

TEST(FramePlacementTest, PaneStyleTakesFiveOrSixNumbers) {
    struct Case {
        const char* text;
        PaneStyle expected;
    };
    const PaneStyle defaults;
    // Five readable numbers are enough, and a missing or unreadable sixth leaves the last flag
    // true. Values out of range are mended one by one, 9 to 3 and -5 to 0, but fewer than five
    // numbers, or a first one that is no number, give the defaults as a whole.
    const Case cases[] = {
        {"1,0,300,0,0", {1, false, {300, 0, 0}, true}},
        {"2,1,200,100,0,0", {2, true, {200, 100, 0}, false}},
        {"3,5,163,102,102,-7", {3, true, {163, 102, 102}, true}}, // non-zero counts as 1
        {"1,0,300,0,0,x", {1, false, {300, 0, 0}, true}},         // five values read
        {"9,1,100,50,40,1", {3, true, {100, 50, 40}, true}},      // years out of range
        {"1,1,-5,0,0", {1, true, {0, 0, 0}, true}},               // negative height
        {"", defaults},
        {"1,0,300,0", defaults},
        {"one,0,300,0,0", defaults},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParsePaneStyle(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(defaults, (PaneStyle{3, true, {163, 102, 102}, true}));
}

TEST(FramePlacementTest, PaneStyleIsWrittenWithSixNumbers) {
    EXPECT_EQ(FormatPaneStyle({1, false, {300, 0, 0}, true}), "1,0,300,0,0,1");
    EXPECT_EQ(FormatPaneStyle(PaneStyle{}), "3,1,163,102,102,1");
}

class FramePlacementStoreTest : public testing::Test {
protected:
    void Store(const char* value, const char* text) {
        store.WriteProfileString(kFrameSection, value, text);
    }

    test::TempDir dir;
    // The path comes from dir, so dir must be declared first. Each test gets a new fixture and
    // with it an empty settings file.
    FileSettingsStore store{dir.File("settings.ini")};
};

TEST_F(FramePlacementStoreTest, NoWindowPosMeansNoPlacementWhateverPaneStyleHolds) {
    Store("PaneStyle", "1,0,300,0,0,1");
    EXPECT_FALSE(LoadFramePlacement(store));
    Store("WindowPos", "0,1,-1,-1,-1,-1,80,0,560");
    EXPECT_FALSE(LoadFramePlacement(store));
}

TEST_F(FramePlacementStoreTest, MissingOrBrokenPaneStyleGivesTheDefaults) {
    Store("WindowPos", "0,1,-1,-1,-1,-1,80,0,560,480");
    const std::optional<FramePlacement> loaded = LoadFramePlacement(store);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->window.normal, (PixelRect{80, 0, 560, 480}));
    EXPECT_EQ(loaded->panes, PaneStyle{});

    Store("PaneStyle", "1,0");
    EXPECT_EQ(LoadFramePlacement(store)->panes, PaneStyle{});
}

TEST_F(FramePlacementStoreTest, SavedPlacementLoadsBack) {
    const FramePlacement saved{WindowPlacement::Of({5, 6, 700, 800}, true, true),
                               {2, false, {250, 120, 0}, true}};
    SaveFramePlacement(store, saved);
    // The raw text is compared as well, under literal section and value names. A loading test
    // alone would still pass if saving and loading changed the format together.
    EXPECT_EQ(store.GetProfileString("Settings", "WindowPos"), "2,2,-1,-1,-1,-1,5,6,700,800");
    EXPECT_EQ(store.GetProfileString("Settings", "PaneStyle"), "2,0,250,120,0,1");

    const std::optional<FramePlacement> loaded = LoadFramePlacement(store);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->window, saved.window);
    EXPECT_EQ(loaded->panes, saved.panes);
}

TEST(FramePlacementTest, DefaultFrameIsCentredAtTheTop) {
    struct Case {
        int screenWidth, screenHeight;
        PixelRect expected;
    };
    // The width is 480 and the left edge half of what remains: (1920 - 480) / 2 = 720. With 641
    // the odd pixel falls to the right, as 161 / 2 = 80. The height is 480 too, but no more than
    // the screen has, hence 400 in the last row.
    const Case cases[] = {
        {640, 480, {80, 0, 560, 480}},
        {641, 480, {80, 0, 560, 480}},
        {1920, 1080, {720, 0, 1200, 480}},
        {800, 400, {160, 0, 640, 400}},
    };
    for (const Case& c : cases) {
        const PixelRect r = DefaultFrameRect(c.screenWidth, c.screenHeight);
        EXPECT_EQ(r, c.expected) << c.screenWidth << 'x' << c.screenHeight;
    }
    const PixelRect small = DefaultFrameRect(640, 480);
    EXPECT_EQ(small.Width(), 480);
    EXPECT_EQ(small.Height(), 480);
}

} // namespace
} // namespace koyo

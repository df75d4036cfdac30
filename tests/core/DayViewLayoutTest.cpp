/*
 * Pins the pixel geometry and ink choices of the day view, and the bevel frames and button edges
 * drawn around controls. Layout results are compared with literal rectangles whose right and
 * bottom edges are exclusive. Stroke lists are painted by Raster into a character grid, so a wrong
 * area, ink or painting order shows up as a changed picture. The frame's extent and its hit test
 * are checked against the same strokes, so a change to the strokes has to be carried into both.
 */
#include "features/BevelStrokes.h"
#include "features/DayViewLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace koyo;

TEST(DayViewLayout, LabelsMakeRoomForAHolidayName) {
    // The top offset moves only vertical edges: 28 turns -2 into 26 and 20 into 48. The holiday
    // flag moves only horizontal ones. The last label always ends at 186, so starting at 108
    // instead of 152 widens it from 34 to 78 pixels.
    struct Case {
        bool holiday;
        int top;
        DayLabelRects expected;
    } cases[] = {
        {true, 0, {{6, -2, 56, 20}, {60, 1, 108, 20}, {108, 5, 186, 20}}},
        {false, 0, {{50, -2, 100, 20}, {104, 1, 152, 20}, {152, 5, 186, 20}}},
        {true, 28, {{6, 26, 56, 48}, {60, 29, 108, 48}, {108, 33, 186, 48}}},
        {false, 28, {{50, 26, 100, 48}, {104, 29, 152, 48}, {152, 33, 186, 48}}},
    };
    for (const auto& c : cases) {
        const DayLabelRects placed = PlaceDayLabels(c.holiday, c.top);
        EXPECT_EQ(placed, c.expected) << "holiday " << c.holiday << " top " << c.top;
        EXPECT_EQ(placed.holiday.Width(), c.holiday ? 78 : 34);
    }
}

TEST(DayViewLayout, MarksAndEditFollowTheTopOffset) {
    // Both marks are 32 x 32 squares in the same column. At top 28 they start at 28 + 23 = 51 and
    // 28 + 65 = 93.
    EXPECT_EQ(WeatherMarkRect(28), (PixelRect{8, 51, 40, 83}));
    EXPECT_EQ(FeelingMarkRect(28), (PixelRect{8, 93, 40, 125}));
    EXPECT_EQ(EntryEditRect(0), (PixelRect{48, 20, 448, 100}));
    EXPECT_EQ(WeatherMarkRect(0).Width(), 32);
    EXPECT_EQ(FeelingMarkRect(0).Height(), 32);
}

TEST(DayViewLayout, EditFillsThePaneButNeverShrinksBelowItsStart) {
    // The extent is a right and bottom edge, not a size. It stays 6 pixels short of the pane's
    // width and 2 short of its height, so 472 x 163 gives 466 and 161. The lower limits are 400
    // and top + 100, each applied on its own: with top 28, height 129 would give 127 and is held
    // at 128, while the width still follows the pane.
    struct Case {
        int width, height, top;
        EditExtent expected;
    } cases[] = {
        {406, 102, 0, {400, 100}},   // exactly the smallest size that still follows the pane
        {405, 101, 0, {400, 100}},   // one pixel less: the edit keeps its size and is clipped
        {300, 40, 0, {400, 100}},    //
        {407, 103, 0, {401, 101}},   //
        {472, 163, 0, {466, 161}},   //
        {472, 129, 28, {466, 128}},  // today pane: below m + 102 = 130 the bottom stays
        {472, 131, 28, {466, 129}},  //
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryEditExtent(c.width, c.height, c.top), c.expected)
            << c.width << " x " << c.height << " top " << c.top;
    // Narrowest and lowest: 352 x 80 pixels from the edit's start at (48, m + 20).
    const EditExtent smallest = EntryEditExtent(0, 0, 28);
    EXPECT_EQ(smallest.right - EntryEditRect(28).left, 352);
    EXPECT_EQ(smallest.bottom - EntryEditRect(28).top, 80);
}

TEST(DayViewLayout, WeekdayInk) {
    const Rgb grey{192, 192, 192};
    const Rgb black{0, 0, 0};
    // Only weekdays 1 and 7 have an ink of their own. For 7 it depends on the face, blue on grey
    // but cyan on black. The values 0 and 8 get no ink, just like the days between.
    struct Case {
        int weekday;
        Rgb face;
        std::optional<Rgb> expected;
    } cases[] = {
        {1, grey, Rgb{255, 0, 0}},   {1, black, Rgb{255, 0, 0}},  {7, grey, Rgb{0, 0, 255}},
        {7, black, Rgb{0, 255, 255}}, {2, grey, std::nullopt},     {6, black, std::nullopt},
        {0, grey, std::nullopt},      {8, grey, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WeekdayInk(static_cast<std::uint8_t>(c.weekday), c.face), c.expected)
            << "weekday " << c.weekday;
}

namespace {

// Paints the strokes into a grid of characters: T text, H highlight, S shadow.
std::vector<std::string> Raster(const std::vector<BevelStroke>& strokes, int width, int height) {
    // Unpainted pixels stay as dots. Strokes are painted in list order, so a later one covers an
    // earlier one where they overlap.
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (const auto& s : strokes) {
        const char ink = s.ink == BevelInk::Text ? 'T' : s.ink == BevelInk::Highlight ? 'H' : 'S';
        // The at() calls throw for a pixel outside the grid, negative ones included, so a stray
        // stroke fails the test instead of being silently clipped.
        for (int y = s.area.top; y < s.area.bottom; ++y)
            for (int x = s.area.left; x < s.area.right; ++x)
                rows.at(y).at(x) = ink;
    }
    return rows;
}

// A 2 x 2 control at (3, 3) with a frame of thickness 2 fills an 8 x 8 grid.
constexpr PixelRect kControl{3, 3, 5, 5};

} // namespace

TEST(BevelStrokes, RaisedFrameHasItsOutlineOutsideTheBevel) {
    // From the left edge inwards: outline at 0, bevel at 1 and 2, control from 3. Shadow takes the
    // two corners it shares with the highlight, as at the right end of the second row.
    const std::vector<std::string> expected = {
        "TTTTTTTT", //
        "THHHHHST", //
        "THHHHSST", //
        "THH..SST", //
        "THH..SST", //
        "THSSSSST", //
        "TSSSSSST", //
        "TTTTTTTT",
    };
    EXPECT_EQ(Raster(Frame3dStrokes(BevelStyle::Raised, kControl, 2), 8, 8), expected);
}

TEST(BevelStrokes, SunkenFrameHasItsLineDirectlyAroundTheControl) {
    // The layers swap places, with the bevel at 0 and 1 and the line at 2, so the frame covers the
    // same 8 x 8 area as the raised one. The ink of the right and bottom sides, here the
    // highlight, again takes the shared corners.
    const std::vector<std::string> expected = {
        "SSSSSSSH", //
        "SSSSSSHH", //
        "SSTTTTHH", //
        "SST..THH", //
        "SST..THH", //
        "SSTTTTHH", //
        "SHHHHHHH", //
        "HHHHHHHH",
    };
    EXPECT_EQ(Raster(Frame3dStrokes(BevelStyle::Sunken, kControl, 2), 8, 8), expected);
}

TEST(BevelStrokes, ExtentIsTheBoundsOfTheStrokes) {
    // Frame3dExtent is not told the style, so both styles must reach equally far at each
    // thickness. Thickness 1 is a case of its own because the raised frame then has no outline: it
    // grows the control by 1 pixel a side, while thickness 2 grows it by 3.
    for (const BevelStyle style : {BevelStyle::Raised, BevelStyle::Sunken}) {
        for (const int n : {1, 2, 3}) {
            const std::vector<BevelStroke> strokes = Frame3dStrokes(style, kControl, n);
            // Starting from the first stroke requires a list that is not empty.
            PixelRect bounds = strokes.front().area;
            for (const BevelStroke& stroke : strokes)
                bounds = {std::min(bounds.left, stroke.area.left), std::min(bounds.top, stroke.area.top),
                          std::max(bounds.right, stroke.area.right),
                          std::max(bounds.bottom, stroke.area.bottom)};
            EXPECT_EQ(Frame3dExtent(kControl, n), bounds) << static_cast<int>(style) << " " << n;
        }
    }
}

TEST(BevelStrokes, AreaMeetsTheFrameWhenItReachesAStroke) {
    // The frame is a ring, so an area wholly inside the control meets nothing. Edges that only
    // touch do not count either: {8, 0, 10, 8} begins where the frame ends.
    struct Case {
        PixelRect area;
        bool meets;
    };
    // kControl is {3, 3, 5, 5}; its frame of thickness 2 covers {0, 0, 8, 8}.
    for (const Case& c : {Case{{3, 3, 5, 5}, false}, Case{{4, 4, 5, 5}, false},
                          Case{{8, 0, 10, 8}, false}, Case{{0, 9, 8, 10}, false},
                          Case{{2, 3, 5, 5}, true}, Case{{7, 7, 9, 9}, true},
                          Case{{-5, -5, 20, 20}, true}, Case{{4, 0, 5, 1}, true}}) {
        // The table is first checked against the real strokes of both styles with a half-open
        // overlap test, then against Frame3dMeets, so the expected column cannot drift from what
        // is drawn.
        bool touched = false;
        for (const BevelStyle style : {BevelStyle::Raised, BevelStyle::Sunken})
            for (const BevelStroke& stroke : Frame3dStrokes(style, kControl, 2))
                touched = touched || (c.area.left < stroke.area.right && stroke.area.left < c.area.right &&
                                      c.area.top < stroke.area.bottom && stroke.area.top < c.area.bottom);
        EXPECT_EQ(touched, c.meets) << c.area.left << "," << c.area.top;
        EXPECT_EQ(Frame3dMeets(kControl, 2, c.area), c.meets) << c.area.left << "," << c.area.top;
    }
}

TEST(BevelStrokes, ThinFrameHasNoOutline) {
    // With thickness 1 a single bevel pixel surrounds the 1 x 1 control at (3, 2), and no T
    // appears.
    const std::vector<std::string> expected = {
        "......", //
        "..HHS.", //
        "..H.S.", //
        "..SSS.", //
        "......",
    };
    EXPECT_EQ(Raster(Frame3dStrokes(BevelStyle::Raised, {3, 2, 4, 3}, 1), 6, 5), expected);
}

TEST(BevelStrokes, ButtonBevelLeavesTheLastCornerPixel) {
    // Pressing swaps the two inks and leaves the shape alone. The bottom right pixel stays
    // unpainted in both states.
    const std::vector<std::string> hovered = {"HHHS", "H..S", "SSS."};
    const std::vector<std::string> pressed = {"SSSH", "S..H", "HHH."};
    EXPECT_EQ(Raster(ButtonBevelStrokes(false, 4, 3), 4, 3), hovered);
    EXPECT_EQ(Raster(ButtonBevelStrokes(true, 4, 3), 4, 3), pressed);
}

TEST(DayViewLayout, AgeLineStaysReadable) {
    // For greys the change to the text colour falls somewhere above 192 and no later than 239; the
    // test does not fix the exact point.
    EXPECT_EQ(AgeLineInk({192, 192, 192}), (Rgb{255, 255, 255})); // the classic grey face
    EXPECT_EQ(AgeLineInk({0, 0, 0}), (Rgb{255, 255, 255}));
    EXPECT_EQ(AgeLineInk({239, 239, 239}), std::nullopt); // a light face takes the text colour
}

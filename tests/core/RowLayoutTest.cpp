/*
 * Checks the arithmetic that divides a window's height among three rows, one for each year shown.
 * The year commands take the present rows and a height H and return new rows, or nullopt when that
 * number of years is already shown. DefaultRowHeights gives the starting rows, and ResizeRows fits
 * remembered heights into whatever space is available. The tests are mostly tables whose values
 * sit on both sides of each threshold.
 */
#include "features/RowLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace koyo {

// Lets gtest print the rows in failure messages. It must stand in the same namespace as
// RowHeights, since gtest finds it through the argument's type.
std::ostream& operator<<(std::ostream& os, const RowHeights& r) {
    return os << r.h0 << ',' << r.h1 << ',' << r.h2;
}

namespace {

struct YearsCase {
    const char* what;
    int years;
    int H;
    // A height of 0 means the row is hidden, so the number of nonzero rows tells how many years
    // are shown now.
    RowHeights current;
    std::optional<RowHeights> expected; // nullopt: the rows stay
};

// Current rows {S - 60, 30, 30} show three years, so S is used as it is.
RowHeights ThreeRows(int S) { return {S - 60, 30, 30}; }

// For two years, S up to 232 leaves 130 to row 0 and the rest to row 1, but at least 20: S = 200
// gives 70, and S = 140 gives 20 in place of 10. Beyond that row 1 stays at 102 and row 0 grows.
// Coming from one year, S is 2 * 400 - 404 = 396, so row 0 gets 396 - 102 = 294.
const YearsCase kYearsCases[] = {
    {"one year from three", 1, 375, {163, 102, 102}, RowHeights{375, 0, 0}},
    {"one year from two", 1, 400, {294, 102, 0}, RowHeights{400, 0, 0}},
    {"one year already shown", 1, 404, {400, 0, 0}, std::nullopt},

    {"two years, S = 200", 2, 208, ThreeRows(200), RowHeights{130, 70, 0}},
    {"two years, S = 140: row 1 raised to 20", 2, 148, ThreeRows(140), RowHeights{130, 20, 0}},
    {"two years, S = 150: row 1 exactly 20", 2, 158, ThreeRows(150), RowHeights{130, 20, 0}},
    {"two years, S = 151", 2, 159, ThreeRows(151), RowHeights{130, 21, 0}},
    {"two years, S = 231", 2, 239, ThreeRows(231), RowHeights{130, 101, 0}},
    {"two years, S = 232", 2, 240, ThreeRows(232), RowHeights{130, 102, 0}},
    {"two years from one: S = 2S - H", 2, 404, {400, 0, 0}, RowHeights{294, 102, 0}},
    {"two years already shown", 2, 404, {294, 102, 0}, std::nullopt},
    {"two years already shown, small", 2, 158, {130, 20, 0}, std::nullopt},
    {"two years, row 2 only goes", 2, 404, {294, 102, 4}, RowHeights{298, 102, 0}},

    {"three years from one: S = 400, H = 404", 3, 404, {400, 0, 0}, RowHeights{192, 102, 102}},
    {"three years from two: S - 2", 3, 404, {294, 102, 0}, RowHeights{190, 102, 102}},
    {"three years, S = 120", 3, 128, ThreeRows(120), RowHeights{128, 0, 0}},
    {"three years, S = 150", 3, 158, ThreeRows(150), RowHeights{158, 0, 0}},
    {"three years, S = 151", 3, 159, ThreeRows(151), RowHeights{111, 20, 20}},
    {"three years, S = 252", 3, 260, ThreeRows(252), RowHeights{212, 20, 20}},
    {"three years, S = 253", 3, 261, ThreeRows(253), RowHeights{130, 102, 102}},
    {"three years, S = 285", 3, 293, ThreeRows(285), RowHeights{130, 102, 102}},
    {"three years, S = 286", 3, 294, ThreeRows(286), RowHeights{163, 102, 102}},
    {"three years, S = 366", 3, 374, ThreeRows(366), RowHeights{163, 102, 102}},
    {"three years, S = 367", 3, 375, ThreeRows(367), RowHeights{163, 102, 102}},
    {"three years, S = 368", 3, 376, ThreeRows(368), RowHeights{164, 102, 102}},
    {"three years already shown", 3, 404, {192, 102, 102}, std::nullopt},
    {"three years, small and already shown", 3, 260, {212, 20, 20}, std::nullopt},
};

// For three years, S up to 150 falls back to a single row of H. From 151 to 252 the lower rows get
// 20 each, so 151 leaves 111. From 253 to 285 the rows are 130, 102, 102, and from 286 the top row
// is at least 163. It grows once S - 204 exceeds that, as with 368 - 204 = 164.
TEST(RowLayoutTest, YearCommandsFollowTheirRules) {
    for (const YearsCase& c : kYearsCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(YearsRows(c.years, RowMetrics{c.H, c.current}), c.expected);
    }
}

TEST(RowLayoutTest, EachCommandHasItsOwnRule) {
    // One year is showing here, so the one-year command yields nullopt on both sides while the
    // other two yield real rows.
    const RowMetrics metrics{404, {400, 0, 0}};
    EXPECT_EQ(OneYearRows(metrics), YearsRows(1, metrics));
    EXPECT_EQ(TwoYearsRows(metrics), YearsRows(2, metrics));
    EXPECT_EQ(ThreeYearsRows(metrics), YearsRows(3, metrics));
}

TEST(RowLayoutTest, DefaultRowsGiveTheRestToTheBottomRow) {
    // The upper rows take 163 + 102 = 265, leaving 400 - 265 = 135. Below 265 the bottom row stops
    // at 0 and the upper rows are not shrunk, so their sum can exceed the height given.
    EXPECT_EQ(DefaultRowHeights(400), (RowHeights{163, 102, 135}));
    EXPECT_EQ(DefaultRowHeights(266), (RowHeights{163, 102, 1}));
    EXPECT_EQ(DefaultRowHeights(265), (RowHeights{163, 102, 0}));
    EXPECT_EQ(DefaultRowHeights(200), (RowHeights{163, 102, 0}));
}

TEST(RowLayoutTest, RowsKeepTheirHeightsFromTheTopAndTheLastTakesTheRest) {
    struct Case {
        RowHeights ideal;
        // Can be zero or negative, in which case all rows become 0.
        int available;
        RowHeights expected;
    };
    // Each of the upper rows takes its ideal height or what is left, whichever is smaller, and the
    // last row takes the remainder. With 200 available, row 0 takes 163, row 1 gets 37 of its 102
    // and row 2 gets 0. The ideal height of the last row therefore never affects the result.
    const Case cases[] = {
        {{163, 102, 102}, 367, {163, 102, 102}}, // fits
        {{163, 102, 102}, 467, {163, 102, 202}}, // grows: the last row takes it
        {{163, 102, 102}, 267, {163, 102, 2}},   // shrinks: the top row stays whole
        {{163, 102, 102}, 200, {163, 37, 0}},    // then the middle row gives way
        {{163, 102, 102}, 100, {100, 0, 0}},
        {{479, 102, 156}, 421, {421, 0, 0}},     // maximized rows in a normal frame
        {{300, 0, 0}, 300, {300, 0, 0}},         // one year as stored
        {{300, 0, 0}, 432, {300, 0, 132}},       // in more space row 0 keeps 300
        {{404, 0, 0}, 396, {396, 0, 0}},         // the one-year command's H
        {{0, 300, 0}, 350, {0, 300, 50}},        // a collapsed row stays so
        {{0, 0, 0}, 150, {0, 0, 150}},
        {{163, 102, 102}, 0, {0, 0, 0}},
        {{163, 102, 102}, -8, {0, 0, 0}},
        {{-5, 102, 102}, 300, {0, 102, 198}},    // a negative ideal counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ideal << " in " << c.available);
        EXPECT_EQ(ResizeRows(c.ideal, c.available), c.expected);
    }
}

} // namespace
} // namespace koyo

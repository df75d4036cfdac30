#pragma once

#include <optional>

namespace koyo {

// Heights in pixels of the three rows of the main frame: the current year on
// top, one and two years before below it.
struct RowHeights {
    int h0 = 0;
    int h1 = 0;
    int h2 = 0;

    int Sum() const { return h0 + h1 + h2; }
    bool operator==(const RowHeights&) const = default;
};

// What the year commands start from: the client height H of the splitter and
// the current row heights, whose sum is S.
struct RowMetrics {
    int H = 0;
    RowHeights rows;

    int S() const { return rows.Sum(); }
};

// Ideal heights for showing one, two or three years, or nullopt when the rows
// already show that layout and stay as they are. The S adjustments make room
// for the separators of rows that come back from height 0.
std::optional<RowHeights> OneYearRows(const RowMetrics& metrics);
std::optional<RowHeights> TwoYearsRows(const RowMetrics& metrics);
std::optional<RowHeights> ThreeYearsRows(const RowMetrics& metrics);
// The rule for 1, 2 or 3 years.
std::optional<RowHeights> YearsRows(int years, const RowMetrics& metrics);

// Rows of the first layout when S pixels are there for them: 163 and 102 on
// top, the rest (or 0) at the bottom.
RowHeights DefaultRowHeights(int S);

// Lays the rows out in the space they share: from the top down each row
// keeps its ideal height while there is room, and the last row takes what
// remains. So a shrinking frame takes from the bottom rows first and the
// current year's row keeps its height; applied to the same ideal heights
// each time, a frame that shrinks and grows again gets its rows back. The
// result adds up to available (when that is >= 0).
RowHeights ResizeRows(const RowHeights& rows, int available);

} // namespace koyo

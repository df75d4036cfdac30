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

// Fits heights computed for the current space (the year commands, the first
// layout) into the pixels available: rows take their height from the top
// down while there is room, so the lower rows give way first; space left
// over goes to the first row that is not collapsed, so collapsed rows stay
// at 0. The result adds up to available (when that is >= 0).
RowHeights FitRows(const RowHeights& rows, int available);

// Follows a change of the space the rows share: the first row that is not
// collapsed (usually the current year) grows or shrinks by the difference;
// when it reaches 0, the lower rows give way from the bottom up. Applied to
// the same heights each time, so a frame that shrinks and grows again gets
// its rows back. The result adds up to available (when that is >= 0).
RowHeights ResizeRows(const RowHeights& rows, int available);

} // namespace koyo

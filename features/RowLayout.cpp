/*
 * Works out row heights for one, two or three shown years from the client height and the present
 * rows. The year rules return nullopt when their comparison finds the layout already in place.
 * Their results are ideal heights and may add up to more than the space there is; ResizeRows fits
 * heights into a given space. All functions are pure and keep no state.
 */
#include "features/RowLayout.h"

#include <algorithm>

namespace koyo {
namespace {

constexpr int kLowerRow = 102;   // rows 1 and 2 in the ordinary layouts
constexpr int kSmallRow = 20;    // the least a lower row keeps when space is short
constexpr int kDefaultTop = 163; // row 0 of the first layout

std::optional<RowHeights> UnlessCurrent(const RowHeights& rows, const RowHeights& current) {
    if (rows == current)
        return std::nullopt;
    return rows;
}

} // namespace

std::optional<RowHeights> OneYearRows(const RowMetrics& m) {
    // The top row equals the sum only when the lower rows add up to 0.
    if (m.rows.h0 == m.S())
        return std::nullopt;
    return RowHeights{m.H, 0, 0};
}

std::optional<RowHeights> TwoYearsRows(const RowMetrics& m) {
    int S = m.S();
    // Takes the gap between H and S off a second time: H 400 and S 396 give 392.
    if (m.rows.h1 == 0 && m.rows.h2 == 0)
        S = 2 * S - m.H;
    RowHeights rows;
    // At 232 both branches give 130 on top. Below that the lower row shrinks but keeps 20, so S
    // 140 gives 130 and 20.
    if (S >= 232)
        rows = {S - kLowerRow, kLowerRow, 0};
    else
        rows = {130, std::max(S - 130, kSmallRow), 0};
    if (rows.h0 == m.rows.h0 && rows.h1 == m.rows.h1)
        return std::nullopt;
    return rows;
}

std::optional<RowHeights> ThreeYearsRows(const RowMetrics& m) {
    int S = m.S();
    if (m.rows.h1 > 0 && m.rows.h2 == 0)
        S -= 2;
    else if (m.rows.h1 == 0 && m.rows.h2 == 0)
        S = 2 * S - m.H;
    RowHeights rows;
    // At 367 the top is 163, the same as in the next branch, so the height does not jump there.
    if (S >= 367)
        rows = {S - 2 * kLowerRow, kLowerRow, kLowerRow};
    else if (S >= 286)
        rows = {kDefaultTop, kLowerRow, kLowerRow};
    else if (S >= 253)
        rows = {130, kLowerRow, kLowerRow};
    else if (S >= 151)
        rows = {S - 40, kSmallRow, kSmallRow};
    else
        rows = {m.H, 0, 0};
    return UnlessCurrent(rows, m.rows);
}

std::optional<RowHeights> YearsRows(int years, const RowMetrics& metrics) {
    switch (years) {
    case 1:
        return OneYearRows(metrics);
    case 2:
        return TwoYearsRows(metrics);
    default:
        return ThreeYearsRows(metrics);
    }
}

RowHeights DefaultRowHeights(int S) {
    return {kDefaultTop, kLowerRow, std::max(S - kDefaultTop - kLowerRow, 0)};
}

// With ideal rows 163, 102, 102 a space of 300 gives 163, 102, 35, and a space of 200 gives 163,
// 37, 0.
RowHeights ResizeRows(const RowHeights& rows, int available) {
    int left = std::max(available, 0);
    RowHeights laid;
    laid.h0 = std::clamp(rows.h0, 0, left);
    left -= laid.h0;
    laid.h1 = std::clamp(rows.h1, 0, left);
    laid.h2 = left - laid.h1;
    return laid;
}

} // namespace koyo

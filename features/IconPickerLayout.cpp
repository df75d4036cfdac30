/*
 * Computes the picker's rectangles from a few constants and maps points to marks and marks to
 * popup results. Hit testing uses the same rectangles as the layout, so a changed constant moves
 * both together.
 */
#include "features/IconPickerLayout.h"

#include <algorithm>

namespace koyo {
namespace {

constexpr int kMarksPerRow = 6;
constexpr int kMargin = 8;
// The gap between two marks leaves room for both highlight frames and for a
// click that picks nothing.
constexpr int kPitch = kPickerIconSize + 8;
constexpr int kCancelWidth = 56;
constexpr int kCancelHeight = 24;
// Two pitches less the gap below the lower row: 2 * 40 - 8 = 72.
constexpr int kRowsHeight = 2 * kPitch - 8;

int ClampAxis(int start, int length, int low, int high) {
    // The lower bound is applied last, so it wins when the length exceeds the space.
    return std::max(low, std::min(start, high - length));
}

} // namespace

PixelRect PickerIconRect(int mark) {
    // Mark 8 has index 7, which is column 1 of row 1, so its left and top are both 8 + 40 = 48.
    const int index = mark - 1;
    const int left = kMargin + (index % kMarksPerRow) * kPitch;
    const int top = kMargin + (index / kMarksPerRow) * kPitch;
    return {left, top, left + kPickerIconSize, top + kPickerIconSize};
}

PixelRect PickerCancelRect() {
    const int left = kMargin + kMarksPerRow * kPitch;
    const int top = kMargin + (kRowsHeight - kCancelHeight) / 2;
    return {left, top, left + kCancelWidth, top + kCancelHeight};
}

PixelRect PickerClientRect() {
    return {0, 0, PickerCancelRect().right + kMargin, kMargin + kRowsHeight + kMargin};
}

int PickerMarkAt(PixelPoint point) {
    for (int mark = 1; mark <= kPickerMarks; ++mark)
        if (PickerIconRect(mark).Contains(point))
            return mark;
    return 0;
}

// No mark gives 0 * 256, which equals kPickerNoIcon.
int PickerResultAt(PixelPoint point) { return PickerMarkAt(point) * kPickerMarkUnit; }

std::optional<int> PickedMark(int result) {
    const int mark = result / kPickerMarkUnit;
    // The first test rejects 0, the cancel result 2 and negative values; the second rejects 13 *
    // 256 = 3328 and above.
    if (result < kPickerMarkUnit || mark > kPickerMarks)
        return std::nullopt;
    return mark;
}

std::array<PixelRect, 2> PickerHighlightFrames(int mark) {
    const PixelRect icon = PickerIconRect(mark);
    return {icon.Inflated(1), icon.Inflated(2)};
}

PixelPoint PickerPosition(const PixelRect& markOnScreen) {
    return {markOnScreen.right + 6, markOnScreen.top - 3};
}

PixelPoint KeepOnScreen(PixelPoint position, int width, int height, const PixelRect& screen) {
    return {ClampAxis(position.x, width, screen.left, screen.right),
            ClampAxis(position.y, height, screen.top, screen.bottom)};
}

} // namespace koyo

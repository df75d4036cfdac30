#include "features/IconPickerLayout.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

PixelPoint Centre(const PixelRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

} // namespace

// Marks 1..6 make the upper row and 7..12 the lower one, left to right, all
// of the icon size, inside the popup and clear of the cancel button.
TEST(IconPickerLayout, TwoRowsInPickingOrder) {
    const PixelRect client = PickerClientRect();
    const PixelRect cancel = PickerCancelRect();
    for (int mark = 1; mark <= kPickerMarks; ++mark) {
        const PixelRect r = PickerIconRect(mark);
        EXPECT_EQ(r.Width(), kPickerIconSize);
        EXPECT_EQ(r.Height(), kPickerIconSize);
        EXPECT_EQ(r.top, PickerIconRect(mark <= 6 ? 1 : 7).top) << mark;
        if (mark != 1 && mark != 7) {
            EXPECT_GT(r.left, PickerIconRect(mark - 1).right) << mark;
        }
        // The outer highlight frame stays inside the popup.
        const PixelRect outer = PickerHighlightFrames(mark)[1];
        EXPECT_GE(outer.left, client.left);
        EXPECT_GE(outer.top, client.top);
        EXPECT_LE(outer.right, client.right);
        EXPECT_LE(outer.bottom, client.bottom);
        EXPECT_LT(outer.right, cancel.left) << mark;
    }
    EXPECT_GT(PickerIconRect(7).top, PickerIconRect(1).bottom);
    EXPECT_EQ(PickerIconRect(7).left, PickerIconRect(1).left);
    EXPECT_LE(cancel.right, client.right);
    EXPECT_LE(cancel.bottom, client.bottom);
}

TEST(IconPickerLayout, ClickResults) {
    for (int mark = 1; mark <= kPickerMarks; ++mark) {
        const PixelRect r = PickerIconRect(mark);
        EXPECT_EQ(PickerResultAt(Centre(r)), mark * 256) << mark;
        // The corners belong to the mark, the pixels just past right and bottom do not.
        EXPECT_EQ(PickerMarkAt({r.left, r.top}), mark);
        EXPECT_EQ(PickerMarkAt({r.right - 1, r.bottom - 1}), mark);
        EXPECT_NE(PickerMarkAt({r.right, r.top}), mark);
        EXPECT_NE(PickerMarkAt({r.left, r.bottom}), mark);
    }
    EXPECT_EQ(PickerResultAt(Centre(PickerIconRect(12))), 3072);
    // Between two marks, in the margin and on the cancel button: no mark.
    EXPECT_EQ(PickerResultAt({PickerIconRect(3).right + 2, Centre(PickerIconRect(3)).y}),
              kPickerNoIcon);
    EXPECT_EQ(PickerResultAt({1, 1}), kPickerNoIcon);
    EXPECT_EQ(PickerResultAt(Centre(PickerCancelRect())), kPickerNoIcon);
}

TEST(IconPickerLayout, PickedMarkOfAResult) {
    EXPECT_EQ(PickedMark(256), 1);
    EXPECT_EQ(PickedMark(7 * 256), 7);
    EXPECT_EQ(PickedMark(3072), 12);
    // Every other result chooses nothing, not mark 0.
    for (int result : {kPickerNoIcon, kPickerCancel, 255, -256, 13 * 256})
        EXPECT_EQ(PickedMark(result), std::nullopt) << result;
}

TEST(IconPickerLayout, HighlightFramesOneAndTwoPixelsOutside) {
    const PixelRect r = PickerIconRect(4);
    const auto frames = PickerHighlightFrames(4);
    EXPECT_EQ(frames[0], (PixelRect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}));
    EXPECT_EQ(frames[1], (PixelRect{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2}));
}

TEST(IconPickerLayout, OpensBesideTheClickedMark) {
    // A mark control of 32 x 32 at (100, 200) on the screen.
    EXPECT_EQ(PickerPosition({100, 200, 132, 232}), (PixelPoint{138, 197}));
}

TEST(IconPickerLayout, KeepOnScreen) {
    const PixelRect screen{0, 0, 1024, 768};
    const struct {
        PixelPoint in;
        int width, height;
        PixelPoint out;
    } cases[] = {
        {{138, 197}, 300, 90, {138, 197}},   // fits: unchanged
        {{900, 197}, 300, 90, {724, 197}},   // past the right edge
        {{138, 700}, 300, 90, {138, 678}},   // past the bottom
        {{138, -3}, 300, 90, {138, 0}},      // above the top
        {{-20, 100}, 300, 90, {0, 100}},     // left of the screen
        {{500, 500}, 2000, 900, {0, 0}},     // larger than the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepOnScreen(c.in, c.width, c.height, screen), c.out) << c.in.x << "," << c.in.y;
    // A second screen to the right keeps its own origin.
    EXPECT_EQ(KeepOnScreen({2900, 10}, 300, 90, {1920, 0, 3200, 1024}), (PixelPoint{2900, 10}));
    EXPECT_EQ(KeepOnScreen({3100, 10}, 300, 90, {1920, 0, 3200, 1024}), (PixelPoint{2900, 10}));
}

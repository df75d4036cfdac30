/*
 * Turns bevelled frames into lists of filled rectangles, each with its ink, for a caller to paint
 * in list order. Frame strokes form one-pixel rings outside the control's rectangle, while the
 * button bevel lies on the button's own edge pixels. Order matters because the lower and right
 * strokes overwrite corners they share with the upper and left ones.
 */
#include "features/BevelStrokes.h"

namespace koyo {
namespace {

// A one-pixel border just inside r.
void AppendBorder(std::vector<BevelStroke>& strokes, const PixelRect& r, BevelInk ink) {
    strokes.push_back({{r.left, r.top, r.right, r.top + 1}, ink});
    strokes.push_back({{r.left, r.bottom - 1, r.right, r.bottom}, ink});
    strokes.push_back({{r.left, r.top, r.left + 1, r.bottom}, ink});
    strokes.push_back({{r.right - 1, r.top, r.right, r.bottom}, ink});
}

} // namespace

PixelRect LinePixels(int x1, int y1, int x2, int y2) {
    if (y1 == y2)
        return {x1, y1, x2, y1 + 1};
    return {x1, y1, x1 + 1, y2};
}

std::vector<BevelStroke> Frame3dStrokes(BevelStyle style, PixelRect r, int n) {
    std::vector<BevelStroke> strokes;
    const bool raised = style == BevelStyle::Raised;
    // Both styles reach n + 1 pixels out here, which Frame3dExtent relies on. With n = 2, raised
    // puts its bevel in rings 1 and 2 and the outline in ring 3; sunken has the outline in ring 1
    // and the bevel in rings 2 and 3.
    if (n > 1) {
        if (raised) {
            AppendBorder(strokes, r.Inflated(n + 1), BevelInk::Text);
        } else {
            r = r.Inflated(1); // the bevel then lies outside the black line
            AppendBorder(strokes, r, BevelInk::Text);
        }
    }
    const BevelInk upperLeft = raised ? BevelInk::Highlight : BevelInk::Shadow;
    const BevelInk lowerRight = raised ? BevelInk::Shadow : BevelInk::Highlight;
    for (int i = 1; i <= n; ++i) {
        strokes.push_back({LinePixels(r.left - i, r.top - i, r.right + i, r.top - i), upperLeft});
        strokes.push_back({LinePixels(r.left - i, r.top - i, r.left - i, r.bottom + i), upperLeft});
    }
    for (int i = 1; i <= n; ++i) {
        // Right and bottom are exclusive, so ring i starts at their value plus i - 1, whereas left
        // and top need the full i.
        const int bottom = r.bottom + i - 1;
        const int right = r.right + i - 1;
        strokes.push_back({LinePixels(r.left - i, bottom, r.right + i, bottom), lowerRight});
        strokes.push_back({LinePixels(right, r.top - i, right, bottom), lowerRight});
    }
    return strokes;
}

PixelRect Frame3dExtent(PixelRect r, int n) { return r.Inflated(n > 1 ? n + 1 : n); }

bool Frame3dMeets(PixelRect r, int n, PixelRect area) {
    const PixelRect extent = Frame3dExtent(r, n);
    const bool overlaps = area.left < extent.right && extent.left < area.right &&
                          area.top < extent.bottom && extent.top < area.bottom;
    const bool inside = area.left >= r.left && area.right <= r.right && area.top >= r.top &&
                        area.bottom <= r.bottom;
    // A connected area that overlaps the frame's extent and leaves what it
    // surrounds crosses the frame.
    return overlaps && !inside;
}

std::vector<BevelStroke> ButtonBevelStrokes(bool pressed, int width, int height) {
    const BevelInk upperLeft = pressed ? BevelInk::Shadow : BevelInk::Highlight;
    const BevelInk lowerRight = pressed ? BevelInk::Highlight : BevelInk::Shadow;
    // The last two lines stop one short, so no stroke covers the pixel at (width - 1, height - 1).
    // The top right and bottom left corners end up in the lowerRight ink.
    return {
        {LinePixels(0, 0, width, 0), upperLeft},
        {LinePixels(0, 0, 0, height), upperLeft},
        {LinePixels(0, height - 1, width - 1, height - 1), lowerRight},
        {LinePixels(width - 1, 0, width - 1, height - 1), lowerRight},
    };
}

} // namespace koyo

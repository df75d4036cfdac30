#pragma once

#include <cstdint>

namespace koyo {

// A colour of the panes' drawing.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};


struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// A rectangle of whole pixels: left and top lie inside it, right and bottom
// just outside, so the width is right - left.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(PixelPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // The rectangle grown by d pixels on every side.
    PixelRect Inflated(int d) const { return {left - d, top - d, right + d, bottom + d}; }

    // The rectangle moved just enough to lie inside the area, and cut to
    // the area's size where it is larger.
    PixelRect KeptInside(const PixelRect& area) const {
        const int width = Width() < area.Width() ? Width() : area.Width();
        const int height = Height() < area.Height() ? Height() : area.Height();
        int x = left < area.right - width ? left : area.right - width;
        int y = top < area.bottom - height ? top : area.bottom - height;
        x = x > area.left ? x : area.left;
        y = y > area.top ? y : area.top;
        return {x, y, x + width, y + height};
    }

    bool operator==(const PixelRect&) const = default;
};

} // namespace koyo

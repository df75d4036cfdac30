#pragma once

#include "features/PixelRect.h"

#include <vector>

namespace koyo {

// Bevelled frames as lists of filled one-pixel-wide rectangles, drawn in
// order (later strokes cover earlier ones where they meet). Lines follow the
// classic raster rule: a line from a to b covers a but not b.

enum class BevelInk { Text, Highlight, Shadow };
enum class BevelStyle { Raised = 0, Sunken = 1 };

struct BevelStroke {
    PixelRect area;
    BevelInk ink;
    bool operator==(const BevelStroke&) const = default;
};

// The pixels of a horizontal or vertical line from (x1, y1) to (x2, y2),
// drawn towards larger coordinates, the end point left out.
PixelRect LinePixels(int x1, int y1, int x2, int y2);

// A frame n pixels thick around r (a control's rectangle). Raised: the light
// bevel with a text-coloured outline outside it. Sunken: a text-coloured line
// directly around r with the dark bevel outside that. The outline is drawn
// only when n > 1.
std::vector<BevelStroke> Frame3dStrokes(BevelStyle style, PixelRect r, int n);
// The smallest rectangle holding every stroke of such a frame, of either style.
PixelRect Frame3dExtent(PixelRect r, int n);
// Whether an area repainted reaches the frame's pixels, not only what the
// frame surrounds: only then must the frame be drawn again.
bool Frame3dMeets(PixelRect r, int n, PixelRect area);

// The one-pixel bevel on the edge of a hover button of the given size:
// raised while hovered, sunken while pressed.
std::vector<BevelStroke> ButtonBevelStrokes(bool pressed, int width, int height);

} // namespace koyo

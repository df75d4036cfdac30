#pragma once

#include "features/PixelRect.h"

#include <array>
#include <optional>

namespace koyo {

// The geometry and the results of the day-icon picker: a caption-less popup
// with the twelve marks of one kind in two rows of six and a cancel button
// to their right. Marks are numbered 1 to 12 in picking order: the upper row
// left to right, then the lower row. Rectangles are in the popup's client
// coordinates.

inline constexpr int kPickerMarks = 12;
inline constexpr int kPickerIconSize = 32;

// Results of the popup: a mark n gives n * kPickerMarkUnit.
inline constexpr int kPickerNoIcon = 0; // a click inside the popup but on no mark
inline constexpr int kPickerCancel = 2; // the cancel button, Escape, a click outside
inline constexpr int kPickerMarkUnit = 256;

// The rectangle of mark n (1..12).
PixelRect PickerIconRect(int mark);
PixelRect PickerCancelRect();
// The size of the client area (left and top are 0).
PixelRect PickerClientRect();

// The first mark in picking order whose rectangle holds the point; 0 for none.
int PickerMarkAt(PixelPoint point);
// What a left click at the point ends the popup with.
int PickerResultAt(PixelPoint point);
// The mark (1..12) a result chooses; none for every other result, which
// leaves the day's mark as it is.
std::optional<int> PickedMark(int result);

// The highlight of a mark: two one-pixel frames 1 and 2 pixels outside its
// rectangle, each given as the rectangle whose border line is the frame.
std::array<PixelRect, 2> PickerHighlightFrames(int mark);

// Where the popup opens, in screen coordinates: beside the clicked mark
// control (its screen rectangle), 6 pixels right of its right edge and 3
// above its top.
PixelPoint PickerPosition(const PixelRect& markOnScreen);
// The position moved just enough that a popup of the size lies on the
// screen's available area; a popup larger than the area keeps its top left
// on it.
PixelPoint KeepOnScreen(PixelPoint position, int width, int height, const PixelRect& screen);

} // namespace koyo

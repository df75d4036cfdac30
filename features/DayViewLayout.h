#pragma once

#include "features/PixelRect.h"

#include <cstdint>
#include <optional>

namespace koyo {

// The geometry and colours of one year's pane of the multi-year page. All
// rectangles are in the pane's client coordinates; top is the pane's offset
// of every control (28 in the current year's pane, below its date strip, 0
// in the others).

inline constexpr Rgb kHolidayRed{255, 0, 0};
inline constexpr Rgb kTeal{0, 128, 128};

// The head line: year, weekday and holiday name.
struct DayLabelRects {
    PixelRect year;
    PixelRect week;
    PixelRect holiday;
    bool operator==(const DayLabelRects&) const = default;
};

// On a holiday the year and the weekday move 44 pixels to the left so that
// the holiday's name gets 78 pixels; otherwise the (empty) name keeps 34.
// The controls are created at the holiday places.
DayLabelRects PlaceDayLabels(bool holiday, int top);

// The era year (和暦) where the pane has room: in the current year's pane
// between the product name and the big month, in the other panes after the
// holiday's name.
PixelRect EraLabelRect(bool currentYear, int top);

PixelRect WeatherMarkRect(int top);
PixelRect FeelingMarkRect(int top);
// Where the entry text starts; resizing keeps its left and top.
PixelRect EntryEditRect(int top);

// The entry edit's right and bottom in a pane of the given client size: 6
// pixels before the right edge and 2 above the bottom, but never narrower or
// lower than where it starts (a narrow pane clips it instead).
struct EditExtent {
    int right = 0;
    int bottom = 0;
    bool operator==(const EditExtent&) const = default;
};
EditExtent EntryEditExtent(int width, int height, int top);

// The ink of the weekday name: red on Sunday (1), blue on Saturday (7), or
// cyan when the face is black and blue would not show; nullopt for the
// button-text colour (other days, 0 for a date that does not exist).
std::optional<Rgb> WeekdayInk(std::uint8_t weekday, Rgb face);

// The ink of the age line in the date strip: white, as on the classic grey
// button face; on a face so light that white would not show (the usual Linux
// palettes), nullopt for the button-text colour.
std::optional<Rgb> AgeLineInk(Rgb face);

} // namespace koyo

/*
 * Computes control rectangles and text colours for one year's pane from fixed pixel offsets. The
 * functions keep no state, and nearly all positions move down with top.
 */
#include "features/DayViewLayout.h"

namespace koyo {
namespace {

// How far the year and weekday move left to make room for a holiday name.
constexpr int kHolidayShift = 44;
constexpr int kHolidayRight = 186;

constexpr int kEditMinRight = 400;
constexpr int kEditRightGap = 6;
constexpr int kEditBottomGap = 2;

constexpr Rgb kSundayRed{255, 0, 0};
constexpr Rgb kSaturdayBlue{0, 0, 255};
constexpr Rgb kSaturdayCyan{0, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

} // namespace

DayLabelRects PlaceDayLabels(bool holiday, int top) {
    // The places without shift are the holiday ones. The name's right edge stays at 186, so its
    // left edge alone sets its width: 186 - 108 = 78, or 186 - 152 = 34 when shifted.
    const int shift = holiday ? 0 : kHolidayShift;
    return {
        {6 + shift, top - 2, 56 + shift, top + 20},
        {60 + shift, top + 1, 108 + shift, top + 20},
        {108 + shift, top + 5, kHolidayRight, top + 20},
    };
}

PixelRect EraLabelRect(bool currentYear, int top) {
    if (currentYear)
        return {138, 6, 188, 26};
    return {kHolidayRight + 6, top + 5, kHolidayRight + 86, top + 20};
}

PixelRect WeatherMarkRect(int top) { return {8, top + 23, 40, top + 55}; }

PixelRect FeelingMarkRect(int top) { return {8, top + 65, 40, top + 97}; }

PixelRect EntryEditRect(int top) { return {48, top + 20, 448, top + 100}; }

EditExtent EntryEditExtent(int width, int height, int top) {
    const PixelRect start = EntryEditRect(top);
    // The gap applies from width 406 on, where both branches give 400, so the edge does not jump
    // while resizing. The bottom works alike: with top = 28 it stays at 128 up to height 130.
    const int right = width >= kEditMinRight + kEditRightGap ? width - kEditRightGap
                                                             : kEditMinRight;
    const int bottom = height >= start.bottom + kEditBottomGap ? height - kEditBottomGap
                                                               : start.bottom;
    return {right, bottom};
}

std::optional<Rgb> WeekdayInk(std::uint8_t weekday, Rgb face) {
    if (weekday == 1)
        return kSundayRed;
    if (weekday == 7)
        return face == kBlack ? kSaturdayCyan : kSaturdayBlue;
    return std::nullopt;
}

std::optional<Rgb> AgeLineInk(Rgb face) {
    // Perceived lightness of the face, 0..255; the classic grey (192) still
    // carries white text, lighter faces do not.
    const int lightness = (299 * face.red + 587 * face.green + 114 * face.blue) / 1000;
    // The weights add up to 1000, so a grey keeps its own value: 192 gives white ink, 240 gives
    // nullopt.
    return lightness <= 200 ? std::optional<Rgb>(Rgb{255, 255, 255}) : std::nullopt;
}

} // namespace koyo

#pragma once

#include "features/PixelRect.h"

#include <QColor>
#include <QRect>

namespace koyo {

// The one conversion between the core's rectangles and colours and Qt's.
inline QRect ToQRect(const PixelRect& r) { return {r.left, r.top, r.Width(), r.Height()}; }

inline PixelRect ToPixelRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

inline QColor ToQColor(Rgb c) { return {c.red, c.green, c.blue}; }

inline Rgb ToRgb(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

} // namespace koyo

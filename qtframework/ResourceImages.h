#pragma once

#include <QPixmap>
#include <QString>

namespace koyo {

// Drawings of the resources (SVG) rendered as pixmaps of the drawing's size
// in logical pixels, sharp at the given device pixel ratio. Null when the
// drawing cannot be read.
QPixmap LoadImage(const QString& path, qreal devicePixelRatio);

// The drawing with the system colours of now, the way classic button images
// follow the desktop's colour scheme: #000000, #808080, #c0c0c0 and #ffffff
// in the drawing become the button text, shadow, face and highlight colours
// of the application's palette (resources/README.md).
QPixmap LoadMappedImage(const QString& path, qreal devicePixelRatio);

} // namespace koyo

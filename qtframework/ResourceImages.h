#pragma once

#include "qtframework/ImageCache.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <initializer_list>

namespace koyo {

// Drawings of the resources (SVG) rendered as pixmaps of the drawing's size
// in logical pixels, sharp at the given device pixel ratio. Null when the
// drawing cannot be read. Every image is taken from the cache when an
// earlier run rendered the same drawing at the same size.
QPixmap LoadImage(const QString& path, qreal devicePixelRatio,
                  ImageCache& cache = ImageCache::Shared());

// The drawing with the system colours of now, the way classic button images
// follow the desktop's colour scheme: #000000, #808080, #c0c0c0 and #ffffff
// in the drawing become the button text, shadow, face and highlight colours
// of the application's palette (resources/README.md).
QPixmap LoadMappedImage(const QString& path, qreal devicePixelRatio,
                        ImageCache& cache = ImageCache::Shared());

// A square drawing as an icon with one pixmap for each side length, for
// the window system, which picks among fixed sizes; null when the drawing
// cannot be read.
QIcon LoadSquareIcon(const QString& path, std::initializer_list<int> sides,
                     ImageCache& cache = ImageCache::Shared());

} // namespace koyo

/*
 * Draws SVG bytes into images through Qt, behind a table of function pointers: a drawing from Open
 * can be measured and rendered repeatedly until Close deletes it.
 */
#include "svgmodule/SvgModuleApi.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace koyo {

struct SvgDrawing {
    QSvgRenderer renderer;
};

namespace {

SvgDrawing* Open(const QByteArray& svg) {
    auto* drawing = new SvgDrawing;
    if (drawing->renderer.load(svg))
        return drawing;
    delete drawing;
    return nullptr;
}

QSize DefaultSize(const SvgDrawing& drawing) {
    return drawing.renderer.defaultSize();
}

QImage Render(SvgDrawing& drawing, const QSize& deviceSize) {
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    // There is nothing to paint on when the size is empty, such as 0 by 0.
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.renderer.render(&painter);
    // The painter must let go of the image before it is handed back.
    painter.end();
    return image;
}

void Close(SvgDrawing* drawing) {
    delete drawing;
}

constexpr SvgModuleApi kApi{kSvgModuleVersion, Open, DefaultSize, Render, Close};

} // namespace
} // namespace koyo

extern "C" KOYO_SVG_MODULE_EXPORT const koyo::SvgModuleApi* koyo_svg_module() {
    return &koyo::kApi;
}

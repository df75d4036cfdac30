#include "qtframework/ResourceImages.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

#include <algorithm>
#include <iterator>

namespace koyo {
namespace {

QByteArray ReadDrawing(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The whole drawing fitted to a pixmap of deviceSize pixels.
QPixmap Draw(QSvgRenderer& renderer, const QSize& deviceSize) {
    QPixmap pixmap(deviceSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    return pixmap;
}

QPixmap Render(const QByteArray& svg, qreal devicePixelRatio) {
    if (svg.isEmpty())
        return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    const QSize size = renderer.defaultSize();
    QPixmap pixmap = Draw(renderer, QSize(qRound(size.width() * devicePixelRatio),
                                          qRound(size.height() * devicePixelRatio)));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

// The drawings write the four mapped colours as exactly these tokens, only
// as fill or stroke values, so a replacement in the text recolours them. One
// pass, so that a palette colour equal to another token stays as it is.
QByteArray MapColours(const QByteArray& svg) {
    const QPalette palette = QApplication::palette();
    const std::pair<QByteArrayView, QPalette::ColorRole> mapping[] = {
        {"#000000", QPalette::ButtonText},
        {"#808080", QPalette::Dark},
        {"#c0c0c0", QPalette::Button},
        {"#ffffff", QPalette::Light},
    };
    constexpr qsizetype kTokenLength = 7;
    QByteArray mapped;
    mapped.reserve(svg.size());
    for (qsizetype i = 0; i < svg.size();) {
        const QByteArrayView here(svg.constData() + i, std::min(kTokenLength, svg.size() - i));
        const auto* match = std::find_if(std::begin(mapping), std::end(mapping),
                                         [&](const auto& m) { return m.first == here; });
        if (match != std::end(mapping)) {
            mapped += palette.color(match->second).name().toLatin1();
            i += kTokenLength;
        } else {
            mapped += svg[i++];
        }
    }
    return mapped;
}

} // namespace

QPixmap LoadImage(const QString& path, qreal devicePixelRatio) {
    return Render(ReadDrawing(path), devicePixelRatio);
}

QPixmap LoadMappedImage(const QString& path, qreal devicePixelRatio) {
    return Render(MapColours(ReadDrawing(path)), devicePixelRatio);
}

QIcon LoadSquareIcon(const QString& path, std::initializer_list<int> sides) {
    QIcon icon;
    QSvgRenderer renderer(ReadDrawing(path));
    if (!renderer.isValid())
        return icon;
    for (int side : sides)
        icon.addPixmap(Draw(renderer, QSize(side, side)));
    return icon;
}

} // namespace koyo

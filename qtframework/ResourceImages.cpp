#include "qtframework/ResourceImages.h"

#include "qtframework/SvgModule.h"

#include <QApplication>
#include <QFile>
#include <QPalette>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

namespace koyo {
namespace {

QByteArray ReadDrawing(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A drawing rendered through the image cache: the drawing is parsed, by the
// SVG module, only when the cache lacks an image asked for.
class CachedDrawing {
public:
    CachedDrawing(QByteArray svg, ImageCache& cache) : m_svg(std::move(svg)), m_cache(cache) {}

    // At the drawing's own size, sharp at the device pixel ratio.
    QImage AtRatio(qreal ratio) {
        return Cached("own " + QByteArray::number(ratio, 'g', 17), [ratio](QSize size) {
            return QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
        });
    }

    // Fitted whole to a square of side pixels.
    QImage Square(int side) {
        return Cached("square " + QByteArray::number(side), [side](QSize) { return QSize(side, side); });
    }

private:
    using Closer = void (*)(SvgDrawing*);
    // The size in pixels to draw at, from the drawing's own size.
    using DeviceSize = std::function<QSize(QSize defaultSize)>;

    // The request names the size the image is drawn at, for its key.
    QImage Cached(const QByteArray& request, const DeviceSize& deviceSize) {
        if (m_svg.isEmpty())
            return {};
        return m_cache.Image(ImageCache::Key(m_svg, request), [&] {
            if (!Parse())
                return QImage();
            return m_api->render(*m_drawing, deviceSize(m_api->defaultSize(*m_drawing)));
        });
    }

    // Whether the drawing is parsed, parsing it the first time.
    bool Parse() {
        if (!m_api) {
            m_api = SvgModule::Program().Api();
            if (!m_api)
                return false;
            m_drawing = {m_api->open(m_svg), m_api->close};
        }
        return m_drawing != nullptr;
    }

    QByteArray m_svg;
    ImageCache& m_cache;
    const SvgModuleApi* m_api = nullptr;
    std::unique_ptr<SvgDrawing, Closer> m_drawing{nullptr, nullptr};
};

QPixmap Render(const QByteArray& svg, qreal devicePixelRatio, ImageCache& cache) {
    QPixmap pixmap = QPixmap::fromImage(CachedDrawing(svg, cache).AtRatio(devicePixelRatio));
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
    qsizetype copied = 0;
    for (qsizetype at = svg.indexOf('#'); at >= 0; at = svg.indexOf('#', at + 1)) {
        const QByteArrayView here = QByteArrayView(svg).sliced(at).first(
            std::min(kTokenLength, svg.size() - at));
        const auto* match = std::find_if(std::begin(mapping), std::end(mapping),
                                         [&](const auto& m) { return m.first == here; });
        if (match == std::end(mapping))
            continue;
        mapped += QByteArrayView(svg).sliced(copied, at - copied);
        mapped += palette.color(match->second).name().toLatin1();
        copied = at + kTokenLength;
    }
    mapped += QByteArrayView(svg).sliced(copied);
    return mapped;
}

} // namespace

QPixmap LoadImage(const QString& path, qreal devicePixelRatio, ImageCache& cache) {
    return Render(ReadDrawing(path), devicePixelRatio, cache);
}

QPixmap LoadMappedImage(const QString& path, qreal devicePixelRatio, ImageCache& cache) {
    return Render(MapColours(ReadDrawing(path)), devicePixelRatio, cache);
}

QIcon LoadSquareIcon(const QString& path, std::initializer_list<int> sides, ImageCache& cache) {
    QIcon icon;
    CachedDrawing drawing(ReadDrawing(path), cache);
    for (int side : sides) {
        const QImage image = drawing.Square(side);
        if (image.isNull())
            return QIcon();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace koyo

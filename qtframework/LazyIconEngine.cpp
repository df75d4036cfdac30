#include "qtframework/LazyIconEngine.h"

#include <QPainter>

#include <algorithm>

namespace koyo {

QIcon LazyIconEngine::Icon(Maker make) {
    return QIcon(new LazyIconEngine(std::make_shared<Shared>(
        Shared{[make = std::move(make)](qreal) { return make(); }, false, {}})));
}

QIcon LazyIconEngine::PerScale(ScaleMaker make) {
    return QIcon(new LazyIconEngine(std::make_shared<Shared>(Shared{std::move(make), true, {}})));
}

const QIcon& LazyIconEngine::Made(qreal scale) {
    auto& made = m_shared->made;
    const auto found = std::find_if(made.begin(), made.end(), [&](const auto& entry) {
        return !m_shared->perScale || entry.first == scale;
    });
    if (found != made.end())
        return found->second;
    made.emplace_back(scale, m_shared->make(scale));
    if (!m_shared->perScale)
        m_shared->make = nullptr; // what it captured is not needed any more
    return made.back().second;
}

// QIcon has already applied the device pixel ratio of one (the engine's
// size is in device pixels there), which the made icon is asked for.
QPixmap LazyIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Made().pixmap(size, 1.0, mode, state);
}

// size is in device pixels here; the made icon takes logical ones.
QPixmap LazyIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                     qreal scale) {
    return Made(scale).pixmap(size / scale, scale, mode, state);
}

void LazyIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                           QIcon::State state) {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    Made(scale).paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize LazyIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Made().actualSize(size, mode, state);
}

QList<QSize> LazyIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return Made().availableSizes(mode, state);
}

bool LazyIconEngine::isNull() { return Made().isNull(); }

QString LazyIconEngine::key() const { return QStringLiteral("LazyIconEngine"); }

QIconEngine* LazyIconEngine::clone() const { return new LazyIconEngine(m_shared); }

} // namespace koyo

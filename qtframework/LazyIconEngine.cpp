#include "qtframework/LazyIconEngine.h"


namespace koyo {

QIcon LazyIconEngine::Icon(Maker make) {
    return QIcon(new LazyIconEngine(std::make_shared<Shared>(Shared{std::move(make), {}})));
}

const QIcon& LazyIconEngine::Made() {
    if (!m_shared->made) {
        m_shared->made = m_shared->make();
        m_shared->make = nullptr; // what it captured is not needed any more
    }
    return *m_shared->made;
}

// QIcon has already applied the device pixel ratio of one (the engine's
// size is in device pixels there), which the made icon is asked for.
QPixmap LazyIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Made().pixmap(size, 1.0, mode, state);
}

// size is in device pixels here; the made icon takes logical ones.
QPixmap LazyIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                     qreal scale) {
    return Made().pixmap(size / scale, scale, mode, state);
}

void LazyIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                           QIcon::State state) {
    Made().paint(painter, rect, Qt::AlignCenter, mode, state);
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

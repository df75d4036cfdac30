/*
 * Paints an image button whose bevel depends on whether it is down and on m_bHover, which the
 * mouse handlers keep current. LoadMappedBitmaps fills the images and paintEvent picks one by
 * state, with the normal image in place of a missing one. The handlers pass their events on to
 * QAbstractButton, which does the pressing and clicking.
 */
#include "app/CHoverButton.h"

#include "qtframework/QtGeometry.h"
#include "qtframework/ResourceImages.h"
#include "features/BevelStrokes.h"

#include <QMouseEvent>
#include <QPainter>

namespace koyo {

CHoverButton::CHoverButton(const QCursor& handCursor, QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(handCursor);
    setMouseTracking(true); // hover follows every move, not only drags
    setFocusPolicy(Qt::NoFocus);
}

bool CHoverButton::LoadMappedBitmaps(const QString& normal, const QString& pressed,
                                     const QString& focused, const QString& disabled) {
    const std::array<const QString*, 4> paths = {&normal, &pressed, &focused, &disabled};
    const qreal ratio = devicePixelRatioF();
    bool loaded = true;
    for (std::size_t look = 0; look < paths.size(); ++look) {
        m_bitmaps[look] = QPixmap();
        if (look == Normal || !paths[look]->isEmpty()) {
            m_bitmaps[look] = LoadMappedImage(*paths[look], ratio);
            loaded = loaded && !m_bitmaps[look].isNull();
        }
        // Without a normal image there is nothing to fall back on, so the load ends here. A
        // failure of another look makes the result false too, but the rest are still loaded.
        if (look == Normal && !loaded)
            return false;
    }
    updateGeometry();
    update();
    return loaded;
}

void CHoverButton::ResetHover() { SetHover(0); }

void CHoverButton::SetHover(int hover) {
    // Mouse moves arrive in quick succession, so the button is painted again just when the state
    // changes.
    if (m_bHover == hover)
        return;
    m_bHover = hover;
    repaint();
}

QSize CHoverButton::sizeHint() const {
    const QPixmap& image = m_bitmaps[Normal];
    // The size is in device-independent units: an image 48 pixels wide at ratio 2 asks for 24.
    // Before an image is loaded a fixed size stands in.
    return image.isNull() ? QSize(24, 20) : image.deviceIndependentSize().toSize();
}

const QPixmap& CHoverButton::ImageFor(Look look) const {
    return m_bitmaps[look].isNull() ? m_bitmaps[Normal] : m_bitmaps[look];
}

void CHoverButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool pressed = isDown();
    // The order decides when several states hold: disabled wins over pressed, and pressed over
    // focused.
    const Look look = !isEnabled() ? Disabled : pressed ? Pressed : hasFocus() ? Focused : Normal;
    painter.drawPixmap(0, 0, ImageFor(look));
    if (!pressed && !m_bHover)
        return; // flat
    const QColor highlight = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    for (const BevelStroke& stroke : ButtonBevelStrokes(pressed, width(), height())) {
        const PixelRect& r = stroke.area;
        painter.fillRect(ToQRect(r),
                         stroke.ink == BevelInk::Highlight ? highlight : shadow);
    }
}

void CHoverButton::mouseMoveEvent(QMouseEvent* event) {
    // While pressed the button also sees the moves outside it.
    SetHover(rect().contains(event->position().toPoint()) ? 1 : 0);
    QAbstractButton::mouseMoveEvent(event);
}

void CHoverButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint()))
        m_bHover = 0; // repainted by the release below
    QAbstractButton::mouseReleaseEvent(event);
}

void CHoverButton::leaveEvent(QEvent* event) {
    ResetHover();
    QAbstractButton::leaveEvent(event);
}

} // namespace koyo

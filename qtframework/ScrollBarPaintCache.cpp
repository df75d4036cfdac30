#include "qtframework/ScrollBarPaintCache.h"

#include <QGuiApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace koyo {
namespace {

// Looks kept for one bar: enough for the few ranges and positions of a
// day's texts, about 10 KB each at an entry row's height.
constexpr std::size_t kLooks = 8;

// The bar's own ways of starting its style option and its painter, which Qt
// offers its subclasses; called on the bar, so that overrides of them count.
struct BarAccess : QScrollBar {
    static void InitStyleOption(const QScrollBar& bar, QStyleOptionSlider* option) {
        (bar.*(&BarAccess::initStyleOption))(option);
    }
    static void InitPainter(const QScrollBar& bar, QPainter* painter) {
        (bar.*(&BarAccess::initPainter))(painter);
    }
};

// Whether the style draws the bar from its option alone. Fusion and Windows
// do; the platforms' own styles animate the bar between states, and a bar
// that fades in and out changes with time.
bool DrawsFromOption(const QStyle& style, const QScrollBar& bar) {
    if (style.styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &bar))
        return false;
    const QStyle* base = &style;
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(base))
        base = proxy->baseStyle();
    const QString name = base->name();
    return name.compare(u"fusion", Qt::CaseInsensitive) == 0 ||
           name.compare(u"windows", Qt::CaseInsensitive) == 0;
}

// Whether an image of the bar at its own scale meets the painter's device
// pixel for pixel: the style draws at the bar's scale (its cached arrows are
// made for it), the painter's device must have it too, at a whole-pixel
// offset, and the scale must be one whose arithmetic is exact.
bool PixelForPixel(const QPainter& painter, qreal scale) {
    if (scale != 1 && scale != 2 && scale != 4)
        return false;
    const QTransform transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxScale && transform.m11() == scale &&
           transform.m22() == scale && transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

// Whether two options paint the same bar: every field of the option.
bool SameOption(const QStyleOptionSlider& a, const QStyleOptionSlider& b) {
    return a.state == b.state && a.direction == b.direction && a.rect == b.rect &&
           a.palette.cacheKey() == b.palette.cacheKey() &&
           a.palette.currentColorGroup() == b.palette.currentColorGroup() &&
           a.fontMetrics == b.fontMetrics && a.styleObject == b.styleObject &&
           a.subControls == b.subControls && a.activeSubControls == b.activeSubControls &&
           a.orientation == b.orientation && a.minimum == b.minimum && a.maximum == b.maximum &&
           a.tickPosition == b.tickPosition && a.tickInterval == b.tickInterval &&
           a.upsideDown == b.upsideDown && a.sliderPosition == b.sliderPosition &&
           a.sliderValue == b.sliderValue && a.singleStep == b.singleStep &&
           a.pageStep == b.pageStep && a.notchTarget == b.notchTarget &&
           a.dialWrapping == b.dialWrapping && a.keyboardModifiers == b.keyboardModifiers;
}

} // namespace

ScrollBarPaintCache::ScrollBarPaintCache(QScrollBar* bar) : QObject(bar), m_bar(bar) {
    m_looks.reserve(kLooks);
    bar->installEventFilter(this);
}

bool ScrollBarPaintCache::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_bar)
        return false;
    if (event->type() == QEvent::Paint)
        return Paint();
    Follow(*event);
    return false;
}

void ScrollBarPaintCache::Follow(const QEvent& event) {
    switch (event.type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: {
        // The bar finds its hovered part so, with the option of now.
        QStyleOptionSlider option;
        BarAccess::InitStyleOption(*m_bar, &option);
        option.subControls = QStyle::SC_All;
        const QPoint at = static_cast<const QHoverEvent&>(event).position().toPoint();
        m_hovered = m_bar->style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, at, m_bar);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_mayBePressed = true;
        break;
    case QEvent::MouseButtonRelease:
        // The bar lets go of its pressed part once no button is held.
        if (static_cast<const QMouseEvent&>(event).buttons() == Qt::NoButton)
            m_mayBePressed = false;
        break;
    case QEvent::Hide:
        m_mayBePressed = false; // the bar lets go when hidden
        break;
    case QEvent::StyleChange:
        m_looks.clear(); // a new style may come where the old one was
        break;
    default:
        break;
    }
}

bool ScrollBarPaintCache::Paint() {
    QStyleOptionSlider option;
    if (!PaintOption(option))
        return false;
    QPainter painter(m_bar);
    const qreal scale = m_bar->devicePixelRatio();
    if (!PixelForPixel(painter, scale))
        return false;
    const Look& look = Find(option, scale);
    if (look.image.isNull())
        return false;
    painter.drawImage(QPoint(0, 0), look.image);
    return true;
}

bool ScrollBarPaintCache::PaintOption(QStyleOptionSlider& option) const {
    if (m_mayBePressed || !DrawsFromOption(*m_bar->style(), *m_bar))
        return false;
    // As the bar makes it when no part of it is pressed.
    BarAccess::InitStyleOption(*m_bar, &option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = m_hovered;
    return true;
}

const ScrollBarPaintCache::Look& ScrollBarPaintCache::Find(const QStyleOptionSlider& option,
                                                           qreal scale) {
    const QStyle* style = m_bar->style();
    const QPalette::ColorRole foreground = m_bar->foregroundRole();
    const QPalette::ColorRole background = m_bar->backgroundRole();
    const auto kept = std::find_if(m_looks.begin(), m_looks.end(), [&](const Look& look) {
        return look.style == style && look.scale == scale && look.foreground == foreground &&
               look.background == background && SameOption(look.option, option);
    });
    if (kept != m_looks.end()) {
        std::rotate(m_looks.begin(), kept, kept + 1);
        return m_looks.front();
    }
    QImage image = Render(option, scale, Qt::black);
    if (image != Render(option, scale, Qt::white))
        image = QImage();
    if (m_looks.size() == kLooks)
        m_looks.pop_back();
    m_looks.insert(m_looks.begin(), Look{option, style, foreground, background, scale, image});
    return m_looks.front();
}

QImage ScrollBarPaintCache::Render(const QStyleOptionSlider& option, qreal scale,
                                   Qt::GlobalColor beneath) const {
    QImage image(option.rect.size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(beneath);
    QPainter painter(&image);
    // The pens, font and direction a painter on the bar itself starts with.
    BarAccess::InitPainter(*m_bar, &painter);
    painter.setLayoutDirection(QGuiApplication::layoutDirection());
    m_bar->style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, m_bar);
    return image;
}

} // namespace koyo

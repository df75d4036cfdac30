#pragma once

#include <QImage>
#include <QObject>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionSlider>

#include <vector>

class QPaintEvent;
class QScrollBar;

namespace koyo {

// Keeps the last few drawings of one scroll bar and shows a look the bar had
// before as one image, so that a bar whose range and position come back (as
// they do in edits whose texts are of a like length) costs a copy instead of
// the style's gradients. It watches the bar's events and stands in only for
// its painting: the bar itself, its behaviour and the connections its owner
// made to it stay Qt's own.
//
// A look is known by everything the style paints it from: the option the bar
// would paint with, the style, the painter's pens and the device's scale. The
// image is kept only where it is sure to be what the bar would paint:
// - not while a button is down on the bar (the pressed part's state is the
//   bar's own; the bar paints itself then), nor for styles that animate their
//   scroll bars (only Fusion and Windows, and proxies of them, are taken to
//   draw a scroll bar from its option alone);
// - where the bar's drawing covers every pixel whatever lay beneath: it is
//   rendered over black and over white, and kept when both are the same;
// - where the image's pixels land one to one on the device's: a whole-pixel
//   offset, and the bar's own scale, if it is 1, 2 or 4 (exact arithmetic).
// Anything else is painted by the bar as always.
class ScrollBarPaintCache : public QObject {
public:
    // Watches bar, whose child it becomes.
    explicit ScrollBarPaintCache(QScrollBar* bar);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Look {
        QStyleOptionSlider option;
        const QStyle* style;
        QPalette::ColorRole foreground;
        QPalette::ColorRole background;
        qreal scale;
        // Null when the drawing shows what lies beneath: such a look is
        // painted by the bar each time.
        QImage image;
    };

    // Notes the hovered part and whether a button may be down, as the bar
    // will see them, before the bar handles the event.
    void Follow(const QEvent& event);
    // Draws the bar from its kept or newly kept image; false when the bar
    // must paint itself.
    bool Paint();
    // The option the bar paints with now, or false when it cannot be known.
    bool PaintOption(QStyleOptionSlider& option) const;
    const Look& Find(const QStyleOptionSlider& option, qreal scale);
    QImage Render(const QStyleOptionSlider& option, qreal scale, Qt::GlobalColor beneath) const;

    QScrollBar* m_bar;
    // The most recently drawn first.
    std::vector<Look> m_looks;
    QStyle::SubControl m_hovered = QStyle::SC_None;
    bool m_mayBePressed = false;
};

} // namespace koyo

#include "qtframework/ScrollBarPaintCache.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QWheelEvent>

#include <array>

namespace koyo {
namespace {

// The pixels in which two drawings differ (all of them for different sizes).
qsizetype Differences(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return qsizetype(a.width()) * a.height() + qsizetype(b.width()) * b.height();
    qsizetype differences = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differences += a.pixel(x, y) != b.pixel(x, y);
    return differences;
}

// Fusion, counting the scroll bars it draws; when told, it paints only the
// top half of a bar, and that half through a veil, leaving the rest as it was.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStringLiteral("fusion")) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control == CC_ScrollBar)
            ++drawn;
        if (control != CC_ScrollBar || !partial) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect top = option->rect.adjusted(0, 0, 0, -option->rect.height() / 2);
        painter->fillRect(top, QColor(0, 0, 255, 120));
    }

    bool partial = false;
    mutable int drawn = 0;
};

// A scroll bar as Qt paints it, which also tells where its parts are.
class PlainBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

    QPoint Centre(QStyle::SubControl part) const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this).center();
    }
};

// One plain bar and one with the cache, always given the same state and the
// same events: what each draws is compared.
class ScrollBarPaintCacheTest : public testing::Test {
protected:
    ScrollBarPaintCacheTest() {
        new ScrollBarPaintCache(&cached);
        for (QScrollBar* bar : Bars()) {
            bar->setStyle(&style);
            bar->resize(16, 200);
            bar->setRange(0, 40);
            bar->setPageStep(10);
        }
    }

    std::array<QScrollBar*, 2> Bars() { return {&plain, &cached}; }
    template <typename Change>
    void Both(Change change) {
        for (QScrollBar* bar : Bars())
            change(*bar);
    }

    // What the bar paints over a background of its own, placed at offset in
    // a target of the given times the bar's scale.
    static QImage Drawn(QScrollBar& bar, QColor beneath = Qt::magenta, qreal times = 1,
                        QPoint offset = {}) {
        const qreal scale = times * bar.devicePixelRatio();
        QImage image((bar.size() + QSize(offset.x(), offset.y())) * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(beneath);
        bar.render(&image, offset, QRegion(), QWidget::RenderFlags());
        return image;
    }

    // The cached bar draws as the plain one, at first and from its image; on
    // a target of another scale than its own too.
    void ExpectSameDrawing(const char* what) {
        for (const qreal times : {1.0, 2.0})
            for (const QPoint offset : {QPoint(), QPoint(3, 5)})
                for (int again = 0; again < 2; ++again)
                    EXPECT_EQ(Differences(Drawn(cached, Qt::magenta, times, offset),
                                          Drawn(plain, Qt::magenta, times, offset)),
                              0)
                        << what << " times " << times << " offset " << offset.x() << " again "
                        << again;
    }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        Both([&](QScrollBar& bar) {
            QMouseEvent event(type, at, bar.mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(&bar, &event);
        });
    }
    void Hover(QEvent::Type type, QPoint at) {
        Both([&](QScrollBar& bar) {
            bar.setAttribute(Qt::WA_UnderMouse, type != QEvent::HoverLeave);
            QHoverEvent event(type, at, bar.mapToGlobal(at), QPoint(-1, -1));
            QApplication::sendEvent(&bar, &event);
        });
    }

    CountingStyle style;
    PlainBar plain{Qt::Vertical};
    QScrollBar cached{Qt::Vertical};
};

TEST_F(ScrollBarPaintCacheTest, DrawsEveryStateAsThePlainBar) {
    const struct {
        const char* what;
        int minimum, maximum, value, pageStep;
        QSize size;
        Qt::Orientation orientation;
        bool enabled;
    } states[] = {
        {"no range", 0, 0, 0, 12, {16, 200}, Qt::Vertical, true},
        {"top", 0, 40, 0, 10, {16, 200}, Qt::Vertical, true},
        {"middle", 0, 40, 17, 10, {16, 200}, Qt::Vertical, true},
        {"bottom", 0, 40, 40, 10, {16, 200}, Qt::Vertical, true},
        {"long page", 0, 3, 1, 60, {16, 200}, Qt::Vertical, true},
        {"short bar", 0, 40, 20, 10, {16, 40}, Qt::Vertical, true},
        {"disabled", 0, 40, 17, 10, {16, 200}, Qt::Vertical, false},
        {"wide", -5, 300, 120, 30, {19, 321}, Qt::Vertical, true},
        {"horizontal", 0, 40, 17, 10, {200, 16}, Qt::Horizontal, true},
        {"middle again", 0, 40, 17, 10, {16, 200}, Qt::Vertical, true},
    };
    for (const auto& state : states) {
        Both([&](QScrollBar& bar) {
            bar.setOrientation(state.orientation);
            bar.resize(state.size);
            bar.setRange(state.minimum, state.maximum);
            bar.setPageStep(state.pageStep);
            bar.setValue(state.value);
            bar.setEnabled(state.enabled);
        });
        ExpectSameDrawing(state.what);
    }
}

// A look drawn before costs the style nothing; a new look is drawn anew and
// never shown from an older image.
TEST_F(ScrollBarPaintCacheTest, RepeatedLooksComeFromTheirImages) {
    const QImage top = Drawn(plain);
    Drawn(cached);
    const int first = style.drawn;
    EXPECT_EQ(Drawn(cached), top);
    EXPECT_EQ(style.drawn, first);

    Both([](QScrollBar& bar) { bar.setValue(25); });
    const QImage lower = Drawn(plain);
    ASSERT_NE(lower, top);
    EXPECT_EQ(Drawn(cached), lower);
    EXPECT_GT(style.drawn, first + 1);

    Both([](QScrollBar& bar) { bar.setValue(0); });
    const int before = style.drawn;
    EXPECT_EQ(Drawn(cached), top);
    EXPECT_EQ(style.drawn, before);

    QPalette reddened = cached.palette();
    reddened.setColor(QPalette::Button, Qt::red);
    Both([&](QScrollBar& bar) { bar.setPalette(reddened); });
    EXPECT_EQ(Drawn(cached), Drawn(plain));
    EXPECT_NE(Drawn(cached), top);
}

// A drawing that leaves pixels showing what lay beneath is never kept: the
// cached bar shows each background as the plain bar does.
TEST_F(ScrollBarPaintCacheTest, DrawingsThatShowTheBackgroundAreNotKept) {
    style.partial = true;
    for (const QColor beneath : {QColor(Qt::magenta), QColor(Qt::green), QColor(Qt::black)})
        EXPECT_EQ(Drawn(cached, beneath), Drawn(plain, beneath)) << beneath.name().toStdString();
}

TEST_F(ScrollBarPaintCacheTest, HoveredPartsAsThePlainBar) {
    Both([](QScrollBar& bar) { bar.setValue(12); });
    const QImage resting = Drawn(plain);
    ExpectSameDrawing("resting");
    Hover(QEvent::HoverEnter, plain.Centre(QStyle::SC_ScrollBarSlider));
    EXPECT_NE(Drawn(plain), resting);
    ExpectSameDrawing("slider hovered");
    Hover(QEvent::HoverMove, plain.Centre(QStyle::SC_ScrollBarAddLine));
    ExpectSameDrawing("arrow hovered");
    // The hovered part stays so while the bar moves under a still mouse.
    Both([](QScrollBar& bar) { bar.setValue(30); });
    ExpectSameDrawing("moved under the mouse");
    Hover(QEvent::HoverLeave, QPoint(-1, -1));
    ExpectSameDrawing("left");
    EXPECT_EQ(Drawn(cached), Drawn(plain));
}

// Pressing, dragging, releasing and the wheel work and look as on the plain
// bar: the cache stands in for nothing but painting.
TEST_F(ScrollBarPaintCacheTest, PressesDragsAndTheWheelAsThePlainBar) {
    Both([](QScrollBar& bar) { bar.setValue(5); });
    const QPoint arrow = plain.Centre(QStyle::SC_ScrollBarAddLine);
    Send(QEvent::MouseButtonPress, arrow, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(cached.value(), 6);
    ExpectSameDrawing("arrow pressed");
    Send(QEvent::MouseButtonRelease, arrow, Qt::LeftButton, Qt::NoButton);
    ExpectSameDrawing("arrow released");

    const QPoint slider = plain.Centre(QStyle::SC_ScrollBarSlider);
    Send(QEvent::MouseButtonPress, slider, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(cached.isSliderDown());
    ExpectSameDrawing("slider pressed");
    Send(QEvent::MouseMove, slider + QPoint(0, 40), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(cached.value(), plain.value());
    EXPECT_GT(cached.value(), 6);
    ExpectSameDrawing("slider dragged");
    Send(QEvent::MouseButtonRelease, slider + QPoint(0, 40), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(cached.isSliderDown());
    ExpectSameDrawing("slider let go");

    Both([](QScrollBar& bar) {
        QWheelEvent wheel(QPointF(8, 100), bar.mapToGlobal(QPointF(8, 100)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(&bar, &wheel);
    });
    EXPECT_EQ(cached.value(), plain.value());
    ExpectSameDrawing("after the wheel");
}

} // namespace
} // namespace koyo

#include "qtframework/LazyIconEngine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace koyo {
namespace {

// An icon of two pixmaps, as the marks are made: one for each screen density.
QIcon TwoDensities() {
    QIcon icon;
    for (qreal scale : {1.0, 2.0}) {
        QPixmap pixmap(qRound(16 * scale), qRound(16 * scale));
        pixmap.fill(scale == 1.0 ? Qt::red : Qt::blue);
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

TEST(LazyIconEngineTest, MakesTheIconOnceWhenFirstDrawnAndShowsItsPixels) {
    int made = 0;
    const QIcon lazy = LazyIconEngine::Icon([&made] {
        ++made;
        return TwoDensities();
    });
    const QIcon copy = lazy;
    EXPECT_EQ(made, 0);
    const QIcon eager = TwoDensities();
    const struct {
        QSize size;
        qreal ratio;
        QIcon::Mode mode;
    } cases[] = {
        {{16, 16}, 1.0, QIcon::Normal},   {{16, 16}, 2.0, QIcon::Normal},
        {{32, 32}, 1.0, QIcon::Normal},   {{16, 16}, 1.0, QIcon::Disabled},
        {{8, 8}, 1.5, QIcon::Selected},
    };
    for (const auto& c : cases) {
        const QPixmap shown = copy.pixmap(c.size, c.ratio, c.mode);
        const QPixmap expected = eager.pixmap(c.size, c.ratio, c.mode);
        EXPECT_EQ(shown.toImage(), expected.toImage()) << c.size.width() << " " << c.ratio;
        EXPECT_EQ(shown.devicePixelRatio(), expected.devicePixelRatio());
    }
    EXPECT_EQ(lazy.availableSizes(), eager.availableSizes());
    EXPECT_EQ(lazy.actualSize(QSize(64, 64)), eager.actualSize(QSize(64, 64)));
    EXPECT_FALSE(lazy.isNull());
    EXPECT_EQ(made, 1); // the copies share what was made

    QImage painted(16, 16, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    QPainter painter(&painted);
    lazy.paint(&painter, painted.rect());
    painter.end();
    EXPECT_EQ(painted.pixelColor(8, 8), QColor(Qt::red));
}

TEST(LazyIconEngineTest, AnEmptyMadeIconIsNull) {
    EXPECT_TRUE(LazyIconEngine::Icon([] { return QIcon(); }).isNull());
    EXPECT_TRUE(LazyIconEngine::Icon([] { return QIcon(); }).pixmap(16, 16).isNull());
}

} // namespace
} // namespace koyo

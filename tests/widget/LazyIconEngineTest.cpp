/*
 * Compares icons whose pixmaps are made on demand with the same icons made at once, through
 * QIcon's public calls. A counter or a list captured by the maker records its runs, so the tests
 * can tell that nothing is made before the first use and nothing twice. Copies are taken before
 * that first use, which shows that they share one result. Painting onto a transparent image covers
 * the way through a QPainter as well as the one through pixmap().
 */
#include "qtframework/LazyIconEngine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <vector>

namespace koyo {
namespace {

// An icon of two pixmaps, as the marks are made: one for each screen density.
QIcon TwoDensities() {
    QIcon icon;
    for (qreal scale : {1.0, 2.0}) {
        QPixmap pixmap(qRound(16 * scale), qRound(16 * scale));
        // Red for ratio 1 and blue for ratio 2, so a pixmap taken from the wrong density differs
        // in colour as well as in size.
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

// A drawing made per ratio: only the ratios asked for are made, once each,
// and each shows what an icon made at that ratio alone would show.
TEST(LazyIconEngineTest, PerScaleMakesEachRatioOnceWhenFirstDrawnAtIt) {
    auto atScale = [](qreal scale) {
        QPixmap pixmap(qRound(16 * scale), qRound(16 * scale));
        // The hue depends on the ratio: 1.0 gives 0.25, 1.5 gives 0.375 and 2.0 gives 0.5. A
        // pixmap scaled from another ratio would show the wrong colour.
        pixmap.fill(QColor::fromHsvF(scale / 4, 1, 1));
        pixmap.setDevicePixelRatio(scale);
        return QIcon(pixmap);
    };
    std::vector<qreal> made;
    const QIcon lazy = LazyIconEngine::PerScale([&](qreal scale) {
        made.push_back(scale);
        return atScale(scale);
    });
    const QIcon copy = lazy;
    for (int round = 0; round < 2; ++round) {
        for (qreal ratio : {2.0, 1.0, 1.5}) {
            // The first round draws from the copy and makes the three ratios; the second draws
            // from the original and must find them already made.
            const QPixmap shown = (round ? lazy : copy).pixmap(QSize(16, 16), ratio);
            const QPixmap expected = atScale(ratio).pixmap(QSize(16, 16), ratio);
            EXPECT_EQ(shown.toImage(), expected.toImage()) << ratio;
            EXPECT_EQ(shown.devicePixelRatio(), ratio);
        }
    }
    EXPECT_EQ(made, (std::vector<qreal>{2.0, 1.0, 1.5}));

    QImage painted(32, 32, QImage::Format_ARGB32_Premultiplied);
    // With ratio 2 the 16 by 16 rectangle painted below covers all 32 by 32 pixels, and the engine
    // must use the drawing already made for 2.0.
    painted.setDevicePixelRatio(2.0);
    painted.fill(Qt::transparent);
    QPainter painter(&painted);
    lazy.paint(&painter, QRect(0, 0, 16, 16));
    painter.end();
    EXPECT_EQ(painted.pixel(8, 8), QColor::fromHsvF(0.5, 1, 1).rgb()); // the ratio two pixels
    EXPECT_EQ(made.size(), 3u);
}

TEST(LazyIconEngineTest, AnEmptyMadeIconIsNull) {
    EXPECT_TRUE(LazyIconEngine::Icon([] { return QIcon(); }).isNull());
    EXPECT_TRUE(LazyIconEngine::Icon([] { return QIcon(); }).pixmap(16, 16).isNull());
    EXPECT_TRUE(LazyIconEngine::PerScale([](qreal) { return QIcon(); }).isNull());
}

} // namespace
} // namespace koyo

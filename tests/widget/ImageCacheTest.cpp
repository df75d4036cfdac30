#include "qtframework/ImageCache.h"
#include "qtframework/ResourceImages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cstring>

namespace koyo {
namespace {

const QString kWeather = QStringLiteral(":/images/weather01.svg");
const QString kToolBar = QStringLiteral(":/images/toolbar-copy.svg"); // has mapped colours
const QString kIcon = QStringLiteral(":/icons/koyo.svg");

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The drawing as the renderer paints it on a pixmap, with no cache between.
QImage RenderedDirectly(const QString& path, const QSize& deviceSize = {}, qreal ratio = 1.0) {
    QSvgRenderer renderer(ReadAll(path));
    const QSize size = deviceSize.isEmpty() ? renderer.defaultSize() * ratio : deviceSize;
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    return pixmap.toImage();
}

class ImageCacheTest : public testing::Test {
protected:
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("koyo/images.cache"));
};

// The images one cache rendered and wrote, a second one reads from the file:
// the renderer's pixels both times, at either density.
TEST_F(ImageCacheTest, ASecondRunTakesTheRenderersPixelsFromTheFile) {
    std::vector<QPixmap> first;
    {
        ImageCache cache(path);
        for (qreal ratio : {1.0, 2.0}) {
            first.push_back(LoadImage(kWeather, ratio, cache));
            first.push_back(LoadMappedImage(kToolBar, ratio, cache));
        }
        first.push_back(LoadImage(kWeather, 1.0, cache)); // kept in memory
        EXPECT_EQ(cache.Made(), 4);
        ASSERT_TRUE(cache.Save());
    }
    ImageCache cache(path);
    std::vector<QPixmap> second;
    for (qreal ratio : {1.0, 2.0}) {
        second.push_back(LoadImage(kWeather, ratio, cache));
        second.push_back(LoadMappedImage(kToolBar, ratio, cache));
    }
    EXPECT_EQ(cache.Made(), 0);
    for (std::size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(second[i].toImage(), first[i].toImage()) << i;
        EXPECT_EQ(second[i].devicePixelRatio(), first[i].devicePixelRatio()) << i;
    }
    EXPECT_EQ(first[4].toImage(), first[0].toImage());
    EXPECT_EQ(second[0].toImage(), RenderedDirectly(kWeather));
    EXPECT_EQ(second[2].toImage(), RenderedDirectly(kWeather, {}, 2.0));
    EXPECT_EQ(second[2].size(), QSize(64, 64));

    const QIcon icon = LoadSquareIcon(kIcon, {16, 128}, cache);
    EXPECT_EQ(icon.pixmap(128, 128).toImage(), RenderedDirectly(kIcon, QSize(128, 128)));
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {128, 128}}));
}

// The colours are part of what is drawn: another palette renders afresh.
TEST_F(ImageCacheTest, AnotherPaletteIsRenderedAfresh) {
    ImageCache cache(path);
    const QImage before = LoadMappedImage(kToolBar, 1.0, cache).toImage();
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::ButtonText, QColor("#a01020"));
    QApplication::setPalette(palette);
    const QImage after = LoadMappedImage(kToolBar, 1.0, cache).toImage();
    QApplication::setPalette(saved);
    EXPECT_EQ(cache.Made(), 2);
    EXPECT_NE(after, before);
}

// Whatever the file holds, a cache that reads it renders afresh, as if it
// were empty, and writes a sound file in its place.
TEST_F(ImageCacheTest, ADamagedOrForeignFileIsIgnoredAndRewritten) {
    QByteArray sound;
    {
        ImageCache cache(path);
        LoadImage(kWeather, 1.0, cache);
        ASSERT_TRUE(cache.Save());
        sound = ReadAll(path);
    }
    // The fields of the header and of the one entry's size.
    const qsizetype qtVersionAt = 16;
    const qsizetype countAt = qtVersionAt + qsizetype(std::strlen(qVersion()));
    const qsizetype widthAt = countAt + 4 + 32 + 4;
    auto changed = [&](qsizetype at, char byte) {
        QByteArray bytes = sound;
        bytes[at] = byte;
        return bytes;
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"truncated by one byte", sound.chopped(1)},
        {"truncated in the header", sound.first(10)},
        {"a byte more", sound + 'x'},
        {"another magic", changed(0, 'X')},
        {"another format version", changed(8, 2)},
        {"another Qt version", changed(qtVersionAt, '5')},
        {"more entries than there are", changed(countAt, 2)},
        {"far too many entries", changed(countAt + 3, 0x7f)},
        {"an image of no width", changed(widthAt, 0)},
        {"an image too wide", changed(widthAt + 2, 1)},
        {"not a cache at all", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(600, '\xff')},
    };
    for (const auto& c : cases) {
        WriteAll(path, c.bytes);
        ImageCache cache(path);
        EXPECT_EQ(LoadImage(kWeather, 1.0, cache).toImage(), RenderedDirectly(kWeather)) << c.what;
        EXPECT_EQ(cache.Made(), 1) << c.what;
        EXPECT_TRUE(cache.Save()) << c.what;
        EXPECT_EQ(ReadAll(path), sound) << c.what;
    }
}

// A folder that cannot be made or written costs the cache and nothing else.
TEST_F(ImageCacheTest, AnUnwritableFolderOnlyLosesTheCache) {
    WriteAll(folder.filePath(QStringLiteral("koyo")), "a file where the folder should be");
    ImageCache cache(path);
    EXPECT_EQ(LoadImage(kWeather, 2.0, cache).toImage(), RenderedDirectly(kWeather, {}, 2.0));
    EXPECT_FALSE(cache.Save());
    ImageCache none{QString()};
    EXPECT_EQ(LoadImage(kWeather, 1.0, none).toImage(), RenderedDirectly(kWeather));
    EXPECT_FALSE(none.Save());
}

// The file keeps what this run showed and what was shown in the last few
// runs; an image unused for longer goes, so the file stays small.
TEST_F(ImageCacheTest, AnImageUnusedForManyRunsLeavesTheFile) {
    const QByteArray seldom = ImageCache::Key("drawing", "seldom");
    const QByteArray often = ImageCache::Key("drawing", "often");
    auto image = [](QRgb colour) {
        QImage made(2, 3, QImage::Format_ARGB32_Premultiplied);
        made.fill(colour);
        return made;
    };
    auto run = [&](bool showSeldom) {
        ImageCache cache(path);
        cache.Image(often, [&] { return image(0xff0000ff); });
        if (showSeldom) {
            EXPECT_EQ(cache.Image(seldom, [&] { return image(0xff00ff00); }), image(0xff00ff00));
        }
        const QByteArray nothing = ImageCache::Key("drawing", "null");
        EXPECT_TRUE(cache.Image(nothing, [] { return QImage(); }).isNull());
        EXPECT_TRUE(cache.Save());
        return cache.Made();
    };
    EXPECT_EQ(run(true), 3);
    for (quint32 runs = 0; runs < ImageCache::kKeptIdleRuns; ++runs)
        run(false);
    EXPECT_EQ(run(true), 1); // still kept; only the null image is made again
    for (quint32 runs = 0; runs <= ImageCache::kKeptIdleRuns; ++runs)
        run(false);
    EXPECT_EQ(run(true), 2); // gone
}

} // namespace
} // namespace koyo

#include "qtframework/ImageCache.h"
#include "qtframework/ResourceImages.h"
#include "qtframework/SvgModule.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <memory>

namespace koyo {
namespace {

const QString kWeather = QStringLiteral(":/images/weather01.svg");
const QString kIcon = QStringLiteral(":/icons/koyo.svg");

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The module's drawing: its own size, and at any size the pixels Qt's
// renderer paints on a transparent image; no drawing for bytes that are none.
TEST(SvgModuleTest, TheBuiltModuleDrawsAsQtsRendererDoes) {
    SvgModule module({QStringLiteral(KOYO_BUILT_MODULE_DIR)});
    const SvgModuleApi* api = module.Api();
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->version, kSvgModuleVersion);
    for (const QString& path : {kWeather, kIcon}) {
        const QByteArray svg = ReadAll(path);
        const std::unique_ptr<SvgDrawing, void (*)(SvgDrawing*)> drawing(api->open(svg), api->close);
        ASSERT_NE(drawing, nullptr);
        QSvgRenderer renderer(svg);
        EXPECT_EQ(api->defaultSize(*drawing), renderer.defaultSize());
        for (const QSize size : {renderer.defaultSize(), QSize(48, 20)}) {
            QImage expected(size, QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::transparent);
            QPainter painter(&expected);
            renderer.render(&painter);
            painter.end();
            const QImage image = api->render(*drawing, size);
            EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(image, expected) << path.toStdString();
        }
        EXPECT_TRUE(api->render(*drawing, QSize()).isNull());
    }
    EXPECT_EQ(api->open("not a drawing"), nullptr);
    EXPECT_EQ(api->open(QByteArray()), nullptr);
}

// Without the module the images it would draw are null, and the failure,
// naming where the module was looked for, is written once whatever is drawn.
TEST(SvgModuleTest, WithoutTheModuleImagesAreNullAndTheFailureIsWrittenOnce) {
    QTemporaryDir empty, cacheFolder;
    SvgModule::SetProgramFolders({empty.path()});
    ImageCache cache(cacheFolder.filePath(QStringLiteral("images.cache")));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(LoadImage(kWeather, 1.0, cache).isNull());
    EXPECT_TRUE(LoadMappedImage(kWeather, 2.0, cache).isNull());
    EXPECT_TRUE(LoadSquareIcon(kIcon, {16, 32}, cache).isNull());
    const std::string written = testing::internal::GetCapturedStderr();
    SvgModule::SetProgramFolders({QStringLiteral(KOYO_BUILT_MODULE_DIR)});
    EXPECT_EQ(written.find("koyo: images are not drawn"), 0u) << written;
    EXPECT_EQ(written.find("koyo:", 1), std::string::npos) << written;
    EXPECT_NE(written.find(empty.path().toStdString()), std::string::npos) << written;

    // Nothing null was kept: with the module there, the same cache draws them.
    EXPECT_FALSE(LoadImage(kWeather, 1.0, cache).isNull());
}

} // namespace
} // namespace koyo

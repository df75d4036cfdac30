/*
 * Checks the fonts, marks and brush that SharedResources builds from the user's options, and the
 * loading of SVG images with and without palette colours. Options are read from a settings file in
 * a temporary folder, and the same folder is where icon files replacing single marks are looked
 * for. What a test wants to influence, whether an option or an icon file, must therefore be in
 * place before it constructs its SharedResources. The image test instead sets the application's
 * palette, which is shared by the whole process, and puts it back.
 */
#include "qtframework/ResourceImages.h"
#include "app/SharedResources.h"
#include "options/COptionData.h"
#include "options/FileSettingsStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>

namespace koyo {
namespace {

// The members depend on each other in the order they are declared: the folder must exist before
// the settings file is named in it, and the settings before the options that use them. Destruction
// runs the other way, so the folder goes last.
class SharedResourcesTest : public testing::Test {
protected:
    SharedResourcesTest()
        : settings(dir.File("settings.ini")), options(settings, dir.Path().string()) {}

    // Renders at 32 by 32, the size of the icon file written below, so that marks can be compared
    // pixel by pixel.
    static QImage Mark(const SharedResources& resources, MarkKind kind, int n) {
        return resources.MarkIcons(kind)[n].pixmap(32, 32).toImage();
    }
    // Wraps the body in a drawing of 4 by 2 units, which makes one unit one pixel at scale 1.0.
    // The file name is fixed, so a second call in the same test overwrites the first drawing.
    std::string SvgFile(const char* body) {
        const std::string path = dir.File("drawing.svg");
        test::WriteAll(path, std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" "
                                         "height=\"2\" viewBox=\"0 0 4 2\">") +
                                 body + "</svg>");
        return path;
    }

    test::TempDir dir;
    FileSettingsStore settings;
    COptionData options;
};

TEST_F(SharedResourcesTest, FontsStandInForTheDesignFacesAtTheirCellHeights) {
    SharedResources resources(options);
    // The table holds references to the fonts, so resources has to outlive it.
    const struct {
        const QFont& font;
        const char* family;
        int cellHeight;
        bool bold, italic;
        bool showsUserText; // and so takes emoji from the emoji font
    } cases[] = {
        {resources.m_fontDate, "Liberation Serif", 38, true, true, false},
        {resources.m_fontYear, "Liberation Serif", 24, true, true, false},
        {resources.m_fontWeekEn, "Liberation Serif", 21, true, true, false},
        {resources.m_fontWeekJa, "IPAPGothic", 16, true, false, true},
        {resources.m_fontSmall, "IPAGothic", 12, false, false, true},
    };
    for (const auto& c : cases) {
        // Weight and slant are properties of the requested font and can be checked even where the
        // family is not installed.
        EXPECT_EQ(c.font.bold(), c.bold) << c.family;
        EXPECT_EQ(c.font.italic(), c.italic) << c.family;
        if (!QFontDatabase::hasFamily(QString::fromUtf8(c.family)))
            continue; // checked where the stand-in is installed
        // The name Qt gives the stand-in, which may be its Japanese one.
        EXPECT_EQ(QFontInfo(c.font).family(), QFontInfo(QFont(QString::fromUtf8(c.family))).family());
        EXPECT_EQ(c.font.families().contains(QString::fromLatin1(SharedResources::kEmojiFamily)),
                  c.showsUserText)
            << c.family;
        const QFontMetrics metrics(c.font);
        // The cell height is ascent plus descent, without line spacing; one pixel of rounding is
        // allowed.
        EXPECT_NEAR(metrics.ascent() + metrics.descent(), c.cellHeight, 1) << c.family;
    }
}

TEST_F(SharedResourcesTest, EntryFontOnlyWhenTheUserChoseOne) {
    // The default flag wins over a font name that is set; with the flag off, an empty name still
    // gives no entry font. Only a name with the flag off does.
    options.m_bIsUseDefault = 1;
    options.m_strUseFontName = "IPAGothic";
    EXPECT_FALSE(SharedResources(options).m_fontEntry.has_value());
    options.m_bIsUseDefault = 0;
    options.m_strUseFontName.clear();
    EXPECT_FALSE(SharedResources(options).m_fontEntry.has_value());
    options.m_strUseFontName = "IPAGothic";
    // The size is kept in tenths of a point: 105 becomes 10.5.
    options.m_nUseFontSize = 105;
    const SharedResources resources(options);
    ASSERT_TRUE(resources.m_fontEntry.has_value());
    EXPECT_EQ(resources.m_fontEntry->family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(resources.m_fontEntry->pointSizeF(), 10.5);
}

TEST_F(SharedResourcesTest, MarksWithTheirNames) {
    const SharedResources resources(options);
    for (MarkKind kind : {MarkKind::Weather, MarkKind::Feeling})
        for (int n = 0; n < SharedResources::kMarks; ++n)
            EXPECT_FALSE(Mark(resources, kind, n).isNull()) << Index(kind) << " " << n;
    EXPECT_NE(Mark(resources, MarkKind::Weather, 1), Mark(resources, MarkKind::Weather, 0)); // drawn, not the default
    EXPECT_EQ(resources.MarkName(MarkKind::Weather, 0), QStringLiteral("天気"));
    EXPECT_EQ(resources.MarkName(MarkKind::Weather, 1), QStringLiteral("晴れ"));
    EXPECT_EQ(resources.MarkName(MarkKind::Feeling, 12), QStringLiteral("しんぱい"));
    EXPECT_EQ(resources.m_brTeal.color(), QColor(0, 128, 128));
}

TEST_F(SharedResourcesTest, IconFileReplacesASingleMark) {
    // Built before the icon files exist, so it keeps the built-in marks for comparison.
    const SharedResources drawn(options);
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The two digits in the name are the mark's number: this file replaces weather mark 3.
    ASSERT_TRUE(red.save(dir.File("KOYOWT03.ICO").c_str(), "ICO"));
    test::WriteAll(dir.File("KOYOFL05.ICO"), "not an icon"); // unusable: ignored

    const SharedResources resources(options);
    EXPECT_EQ(Mark(resources, MarkKind::Weather, 3).pixel(16, 16), QColor(Qt::red).rgb());
    // Weather 2 and 4 are the neighbours of the replaced mark and feeling 3 shares its number, so
    // a wrong index or kind would show. Feeling 5 has the broken file and must fall back to the
    // built-in drawing.
    for (auto [kind, n] : {std::pair{MarkKind::Weather, 2}, {MarkKind::Weather, 4},
                           {MarkKind::Feeling, 3}, {MarkKind::Feeling, 5}})
        EXPECT_EQ(Mark(resources, kind, n), Mark(drawn, kind, n)) << Index(kind) << " " << n;
}

TEST_F(SharedResourcesTest, MappedImagesTakeThePaletteColours) {
    // Four columns, one pixel wide each, in the four colours that are mapped: black, dark grey,
    // light grey and white.
    const QString path = QString::fromStdString(
        SvgFile("<rect width=\"1\" height=\"2\" fill=\"#000000\"/>"
                "<rect x=\"1\" width=\"1\" height=\"2\" fill=\"#808080\"/>"
                "<rect x=\"2\" width=\"1\" height=\"2\" fill=\"#c0c0c0\"/>"
                "<rect x=\"3\" width=\"1\" height=\"2\" fill=\"#ffffff\"/>"));
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    // Button text the colour of another token: mapped once, not twice.
    palette.setColor(QPalette::ButtonText, QColor("#808080"));
    // Black turns into #808080, which is itself a mapped colour. Replacing colours one after
    // another would carry column 0 on to #102030; it has to stay #808080.
    palette.setColor(QPalette::Dark, QColor("#102030"));
    palette.setColor(QPalette::Button, QColor("#405060"));
    palette.setColor(QPalette::Light, QColor("#708090"));
    QApplication::setPalette(palette);
    const QImage mapped = LoadMappedImage(path, 1.0).toImage();
    const QImage plain = LoadImage(path, 1.0).toImage();
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // later tests would otherwise run with these colours.
    QApplication::setPalette(saved);

    ASSERT_EQ(mapped.size(), QSize(4, 2));
    const char* expected[] = {"#808080", "#102030", "#405060", "#708090"};
    const char* unmapped[] = {"#000000", "#808080", "#c0c0c0", "#ffffff"};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(mapped.pixelColor(x, 1).name(), QString(expected[x])) << x;
        EXPECT_EQ(plain.pixelColor(x, 1).name(), QString(unmapped[x])) << x;
    }
    EXPECT_EQ(LoadMappedImage(path, 2.0).size(), QSize(8, 4)); // sharp on a dense screen
    EXPECT_TRUE(LoadMappedImage(QStringLiteral(":/images/missing.svg"), 1.0).isNull());
}

} // namespace
} // namespace koyo

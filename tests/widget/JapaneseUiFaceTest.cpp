#include "qtframework/JapaneseUiFace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <set>
#include <string>

// Windows names its own face; fontconfig is asked only elsewhere.
#ifndef _WIN32
namespace koyo {
namespace {

// The families the glyphs of the text come from, laid out in the font.
std::set<std::string> FacesOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::set<std::string> faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        faces.insert(run.rawFont().familyName().toStdString());
    return faces;
}

// A generic name gives a face that holds Japanese; an installed family,
// Japanese or not, gives itself.
TEST(JapaneseUiFaceTest, AGenericNameGivesAJapaneseFaceAndAFamilyItself) {
    const QString generic = JapaneseFaceFor(QStringLiteral("Sans Serif"));
    EXPECT_NE(generic.compare(QStringLiteral("Sans Serif"), Qt::CaseInsensitive), 0);
    EXPECT_TRUE(QFontDatabase::writingSystems(generic).contains(QFontDatabase::Japanese))
        << generic.toStdString();
    for (const QString& family : {QStringLiteral("IPAMincho"), QStringLiteral("Liberation Serif")})
        EXPECT_EQ(JapaneseFaceFor(family), family);
}

// The interface's font sets kanji, kana and Latin letters of the window in
// the one face, so that Qt looks for no font to stand in for any of them;
// its size stays the desktop's.
TEST(JapaneseUiFaceTest, TheInterfaceSetsItsTextInOneFace) {
    const QFont before = QApplication::font();
    QFont generic = before;
    generic.setFamily(QStringLiteral("Sans Serif"));
    QApplication::setFont(generic);

    UseJapaneseUiFace();

    const QFont font = QApplication::font();
    EXPECT_EQ(font.pointSizeF(), generic.pointSizeF());
    EXPECT_EQ(FacesOf(QStringLiteral("ファイル(F) 日記を書く 2026年"), font),
              std::set<std::string>{font.family().toStdString()});
    QApplication::setFont(before);
}

} // namespace
} // namespace koyo
#endif

#include "qtframework/CellFontSizes.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QSettings>
#include <QTemporaryDir>

namespace koyo {
namespace {

// The size a font gets when it is measured, as without a file.
int MeasuredDirectly(const QFont& font, int cellHeight) {
    return CellFontSizes(QString()).PixelSize(font, cellHeight);
}

class CellFontSizesTest : public testing::Test {
protected:
    QString File() const { return folder.filePath(QStringLiteral("koyo/cell-fonts.ini")); }

    QTemporaryDir folder;
    const QFont serif{QStringLiteral("Liberation Serif")};
    const QFont gothic{QStringLiteral("IPAGothic")};
    const int cells[3] = {12, 21, 38};
};

// A later run takes the sizes from the file, the same as measured.
TEST_F(CellFontSizesTest, ALaterRunTakesTheSizesMeasuredBefore) {
    CellFontSizes first(File());
    for (const QFont& font : {serif, gothic})
        for (int cell : cells)
            EXPECT_EQ(first.PixelSize(font, cell), MeasuredDirectly(font, cell)) << cell;
    EXPECT_EQ(first.Measured(), 6);
    first.Check();

    CellFontSizes later(File());
    for (const QFont& font : {serif, gothic})
        for (int cell : cells)
            EXPECT_EQ(later.PixelSize(font, cell), MeasuredDirectly(font, cell)) << cell;
    EXPECT_EQ(later.Measured(), 0);
}

// A size that no longer fits (a font changed since) serves this run and is
// put right by the check, for the next one; a stored value no size could be
// is measured at once.
TEST_F(CellFontSizesTest, TheCheckPutsRightWhatTheFileGotWrong) {
    {
        CellFontSizes first(File());
        first.PixelSize(serif, 21);
        first.PixelSize(serif, 38);
        first.Check();
    }
    {
        QSettings file(File(), QSettings::IniFormat);
        file.beginGroup(QStringLiteral("CellFonts"));
        const QStringList keys = file.childKeys();
        ASSERT_EQ(keys.size(), 2);
        for (const QString& key : keys)
            file.setValue(key, key.contains(QStringLiteral(",21,")) ? QStringLiteral("5")
                                                                    : QStringLiteral("many"));
    }
    CellFontSizes changed(File());
    EXPECT_EQ(changed.PixelSize(serif, 21), 5);
    EXPECT_EQ(changed.PixelSize(serif, 38), MeasuredDirectly(serif, 38));
    EXPECT_EQ(changed.Measured(), 1);
    changed.Check();

    CellFontSizes next(File());
    EXPECT_EQ(next.PixelSize(serif, 21), MeasuredDirectly(serif, 21));
    EXPECT_EQ(next.Measured(), 0);
}

// Without a folder to keep them in, a size is measured once in a run,
// and nothing fails; the cell is filled as the page's sizes are meant.
TEST_F(CellFontSizesTest, NoFileMeasuresEveryRun) {
    CellFontSizes none{QString()};
    const int pixels = none.PixelSize(serif, 24);
    EXPECT_EQ(none.PixelSize(serif, 24), pixels);
    EXPECT_EQ(none.Measured(), 1);
    none.Check();
    QFont fitted = serif;
    fitted.setPixelSize(pixels);
    const QFontMetrics metrics(fitted);
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 24, 1);
}

} // namespace
} // namespace koyo

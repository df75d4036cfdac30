/*
 * Checks that KeptLayoutLabel paints the same pixels as a QLabel while it keeps the laid-out texts
 * for later paints. Most tests dress one label of each kind alike, grab both as images and compare
 * them, then read KeptTexts to see whether a layout was kept or the drawing was left to QLabel.
 * The looks come from one table, which the parameterised test runs through and the others index.
 */
#include "qtframework/KeptLayoutLabel.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QImage>
#include <QMargins>
#include <QPixmap>

namespace koyo {
namespace {

// What a label is set up with; a QLabel and a KeptLayoutLabel get the same.
struct LabelLook {
    // Also becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    QString text;
    QString family;
    // Pixels and not points, so the size does not depend on the screen's resolution.
    int pixelSize;
    bool bold;
    Qt::Alignment alignment;
    QColor ink;
    QSize size;
    bool drawsItself = true; // false: a look the label leaves to QLabel
    QMargins margins{};
};

// Found by GoogleTest through the namespace of LabelLook. Without it a failure would print the
// bytes of the struct.
void PrintTo(const LabelLook& look, std::ostream* out) { *out << look.name; }

QFont FontOf(const LabelLook& look) {
    QFont font(look.family);
    font.setPixelSize(look.pixelSize);
    font.setBold(look.bold);
    return font;
}

// Changes one colour in a copy of the label's palette, so the others stay the same for both
// labels.
void SetInk(QLabel& label, const QColor& ink) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, ink);
    label.setPalette(palette);
}

void Dress(QLabel& label, const LabelLook& look) {
    label.setFont(FontOf(look));
    label.setAlignment(look.alignment);
    label.resize(look.size);
    label.setContentsMargins(look.margins);
    SetInk(label, look.ink);
}

// grab paints the widget into a pixmap even though it was never shown, so each call makes the
// label draw itself once.
QImage Picture(QWidget& widget) { return widget.grab().toImage(); }

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
const Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;
const QString kSerif = QStringLiteral("Liberation Serif");
const QString kGothic = QStringLiteral("IPAPGothic");

// Tests below pick rows 0, 2 and 4 by index, so new looks belong at the end. In clippedInMargins
// the margins leave 40 by 10 of the 50 by 20 pixels, too little for letters of 21 pixels, so the
// text must be cut where QLabel cuts it.
const LabelLook kLooks[] = {
    {"weekday", QStringLiteral("SUN"), kSerif, 21, true, kTopLeft, kRed, {60, 24}},
    {"weekdayKanji", QStringLiteral("(土)"), kGothic, 18, true, kTopLeft, kBlue, {60, 24}},
    {"holiday", QStringLiteral("勤労感謝の日"), kGothic, 12, false, kTopLeft, kRed, {90, 16}},
    {"era", QStringLiteral("令和8年"), kGothic, 12, false, kTopLeft, Qt::black, {60, 16}},
    {"dayDigits", QStringLiteral("31"), kSerif, 38, true, Qt::AlignHCenter | Qt::AlignTop, kWhite,
     {49, 40}},
    {"monthDigit", QStringLiteral("7"), kSerif, 38, true, Qt::AlignHCenter | Qt::AlignTop, kWhite,
     {49, 40}},
    {"rightAligned", QStringLiteral("満 30歳 2ヶ月"), kGothic, 12, false,
     Qt::AlignRight | Qt::AlignTop, Qt::darkGreen, {120, 16}},
    {"centred", QStringLiteral("Wed"), kSerif, 15, false, Qt::AlignCenter, Qt::black, {70, 40}},
    {"bottomRight", QStringLiteral("1995"), kSerif, 24, true, Qt::AlignRight | Qt::AlignBottom,
     Qt::black, {80, 40}},
    {"clipped", QStringLiteral("昭和64年1月7日"), kGothic, 14, false, kTopLeft, Qt::black, {40, 9}},
    {"clippedInMargins", QStringLiteral("Thursday"), kSerif, 21, true, Qt::AlignCenter, kBlue,
     {50, 20}, true, {4, 5, 6, 5}},
    {"spacesAndTab", QStringLiteral(" a\tb "), kSerif, 14, false, Qt::AlignHCenter | Qt::AlignTop,
     Qt::black, {60, 20}},
    {"twoLines", QStringLiteral("1\n2"), kSerif, 14, false, kTopLeft, Qt::black, {40, 40}, false},
    {"richText", QStringLiteral("<b>1</b>"), kSerif, 14, false, kTopLeft, Qt::black, {40, 20},
     false},
};

class KeptLayoutLabelLookTest : public testing::TestWithParam<LabelLook> {};

TEST_P(KeptLayoutLabelLookTest, PaintsWhatAQLabelPaints) {
    const LabelLook& look = GetParam();
    QLabel plain(look.text);
    KeptLayoutLabel kept(look.text);
    Dress(plain, look);
    Dress(kept, look);

    const QImage expected = Picture(plain);
    EXPECT_EQ(Picture(kept), expected);
    // One text was painted, so one layout is kept; for a look left to QLabel there is none.
    EXPECT_EQ(kept.KeptTexts(), look.drawsItself ? 1u : 0u);
    EXPECT_EQ(Picture(kept), expected); // drawn again from the kept layout

    // A new colour draws the kept layout in it.
    SetInk(plain, kBlue.darker());
    SetInk(kept, kBlue.darker());
    const QImage recoloured = Picture(plain);
    // Makes sure the new ink is visible at all; otherwise the next comparison would hold even for
    // a label that ignored it.
    EXPECT_NE(recoloured, expected);
    EXPECT_EQ(Picture(kept), recoloured);
}

INSTANTIATE_TEST_SUITE_P(Looks, KeptLayoutLabelLookTest, testing::ValuesIn(kLooks),
                         [](const testing::TestParamInfo<LabelLook>& info) {
                             return std::string(info.param.name);
                         });

TEST(KeptLayoutLabelTest, ANewTextIsDrawnAndAnOldOneComesBackFromWhatIsKept) {
    const LabelLook& look = kLooks[0];
    QLabel plain(QStringLiteral("MON"));
    KeptLayoutLabel kept(QStringLiteral("MON"));
    Dress(plain, look);
    Dress(kept, look);
    const QImage monday = Picture(plain);
    ASSERT_EQ(Picture(kept), monday);

    plain.setText(QStringLiteral("TUE"));
    kept.setText(QStringLiteral("TUE"));
    const QImage tuesday = Picture(plain);
    EXPECT_NE(tuesday, monday);
    EXPECT_EQ(Picture(kept), tuesday);
    EXPECT_EQ(kept.text(), QStringLiteral("TUE"));

    // The plain label stays at TUE, so the image saved at the start serves as the expectation.
    kept.setText(QStringLiteral("MON"));
    EXPECT_EQ(Picture(kept), monday);
    // MON was found again and not added a second time.
    EXPECT_EQ(kept.KeptTexts(), 2u);

    // A new font lays the texts out again, in it.
    QFont larger = FontOf(look);
    larger.setPixelSize(look.pixelSize + 3);
    plain.setFont(larger);
    kept.setFont(larger);
    // The kept label already shows MON, so just the plain one has to catch up.
    plain.setText(QStringLiteral("MON"));
    EXPECT_EQ(Picture(kept), Picture(plain));
    // The count falls from 2 to 1: the layouts in the old font are gone, and only MON has been
    // painted in the new one.
    EXPECT_EQ(kept.KeptTexts(), 1u);
}

TEST(KeptLayoutLabelTest, KeepsABoundedNumberOfTexts) {
    KeptLayoutLabel kept(QString{});
    Dress(kept, kLooks[4]);
    // Forty different texts must fill the store, so this holds only while kKeptTexts is at most
    // 40.
    for (int day = 1; day <= 40; ++day) {
        kept.setText(QString::number(day));
        // A text is laid out and kept when it is painted, so setText alone would not fill the
        // store.
        Picture(kept);
    }
    EXPECT_EQ(kept.KeptTexts(), KeptLayoutLabel::kKeptTexts);
}

TEST(KeptLayoutLabelTest, IsAQLabelToItsUsers) {
    const LabelLook& look = kLooks[2];
    QLabel plain(look.text);
    KeptLayoutLabel kept(look.text);
    Dress(plain, look);
    Dress(kept, look);
    kept.setToolTip(QStringLiteral("祝日"));
    EXPECT_EQ(kept.text(), look.text);
    EXPECT_EQ(kept.toolTip(), QStringLiteral("祝日"));
    EXPECT_EQ(kept.sizeHint(), plain.sizeHint());
    EXPECT_EQ(kept.minimumSizeHint(), plain.minimumSizeHint());
    // What it does not draw itself, QLabel still does.
    plain.setEnabled(false);
    // Disabled before its first paint, so a count of 0 shows that drawing the disabled label kept
    // nothing.
    kept.setEnabled(false);
    EXPECT_EQ(Picture(kept), Picture(plain));
    EXPECT_EQ(kept.KeptTexts(), 0u);
}

} // namespace
} // namespace koyo

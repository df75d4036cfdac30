#include "app/SharedResources.h"

#include "qtframework/CellFontSizes.h"
#include "qtframework/LazyIconEngine.h"
#include "qtframework/ResourceImages.h"
#include "options/COptionData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QPalette>
#include <QPixmap>

namespace koyo {
namespace {

// The faces the page is designed with, and what stands in for them where
// they are not installed: metric-compatible or closest shapes Debian ships.
const QString kTimes = QStringLiteral("Times New Roman");
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

const char* const kMarkStems[SharedResources::kMarkKinds] = {"weather", "feeling"};
const char* const kMarkFilePrefixes[SharedResources::kMarkKinds] = {"KOYOWT", "KOYOFL"};

// The drawing of a mark: weather00 .. weather12, feeling00 .. feeling12.
QString MarkStem(MarkKind kind, int n) {
    return QString::asprintf("%s%02d", kMarkStems[Index(kind)], n);
}

// A font of the family that takes the characters it lacks (emoji, say)
// from the colour emoji font, rather than showing boxes.
// The family's stand-ins keep their place before the emoji font.
QFont WithEmoji(const QString& family) {
    QFont font(family);
    font.setFamilies(QStringList{family} << QFont::substitutes(family)
                                         << QString::fromLatin1(SharedResources::kEmojiFamily));
    return font;
}

// The design face where it is installed, else its first installed stand-in.
// Asked for by its own name, the face costs Qt one search for the fonts that
// take the characters it lacks, not a second one for the design name.
QString InstalledFamily(const QString& family) {
    const QStringList installed = QFontDatabase::families();
    const QStringList candidates = QStringList{family} + QFont::substitutes(family);
    for (const QString& candidate : candidates)
        if (installed.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    return family;
}

// The serif face of the date, year and weekday labels. They show digits and
// Latin letters only, which every face has, so the font takes no characters
// from other fonts: Qt then need not search for fonts to take them from.
QFont LatinFont(const QString& family) {
    QFont font(InstalledFamily(family));
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// The font at the size whose cell (ascent plus descent) is cellHeight pixels
// high, as the page's sizes are given; the character height is then a little
// smaller.
QFont CellFont(QFont font, int cellHeight, QFont::Weight weight, bool italic) {
    font.setWeight(weight);
    font.setItalic(italic);
    font.setPixelSize(CellFontSizes::Shared().PixelSize(font, cellHeight));
    return font;
}

// A mark drawn sharp at the device pixel ratio it is shown at.
QIcon MarkIcon(const QString& path, qreal scale) {
    const QPixmap pixmap = LoadImage(path, scale);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

} // namespace

SharedResources::SharedResources(const COptionData& options)
    : m_appFolder(QString::fromStdString(options.m_strAppFolder)) {
    InstallFontSubstitutions();
    CreateFonts();
    CreateEntryFont(options);
    CreatePensAndBrushes();
    LoadMarks();
    LoadMarkNames();
    LoadHandCursor();
}

void SharedResources::InstallFontSubstitutions() {
    static const bool installed = [] {
        QFont::insertSubstitutions(kTimes, {QStringLiteral("Liberation Serif"),
                                            QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
        QFont::insertSubstitutions(kPGothic, {QStringLiteral("IPAPGothic"),
                                              QStringLiteral("VL PGothic"),
                                              QStringLiteral("Noto Sans CJK JP")});
        QFont::insertSubstitutions(kGothic, {QStringLiteral("IPAGothic"),
                                             QStringLiteral("VL Gothic"),
                                             QStringLiteral("Noto Sans Mono CJK JP")});
        return true;
    }();
    (void)installed;
}

void SharedResources::CreateFonts() {
    m_fontDate = CellFont(LatinFont(kTimes), 38, QFont::Bold, true);
    m_fontYear = CellFont(LatinFont(kTimes), 24, QFont::Bold, true);
    m_fontWeekEn = CellFont(LatinFont(kTimes), 21, QFont::Bold, true);
    m_fontWeekJa = LazyFont([] {
        return CellFont(WithEmoji(InstalledFamily(kPGothic)), 16, QFont::Bold, false);
    });
    m_fontSmall = CellFont(WithEmoji(InstalledFamily(kGothic)), 12, QFont::Normal, false);
}

void SharedResources::CreateEntryFont(const COptionData& options) {
    if (options.m_bIsUseDefault != 0 || options.m_strUseFontName.empty())
        return;
    QFont font = WithEmoji(QString::fromStdString(options.m_strUseFontName));
    if (options.m_nUseFontSize > 0) // tenths of a point
        font.setPointSizeF(options.m_nUseFontSize / 10.0);
    m_fontEntry = font;
}

void SharedResources::PrepareDayLabelFonts() const {
    // Drawing a label's text asks for the font's leading, which has an
    // engine of its own, and lays the text out in the engines of each of its
    // scripts.
    const QFontMetrics metrics(m_fontSmall);
    metrics.leading();
    metrics.horizontalAdvance(QStringLiteral("勤労感謝の日・令和元年"));
}

void SharedResources::CreatePensAndBrushes() {
    const QPalette palette = QApplication::palette();
    // Button shadow and highlight are the mid-dark and light 3-D edges.
    m_penShadow = QPen(palette.color(QPalette::Dark), 1);
    m_penText = QPen(palette.color(QPalette::ButtonText), 1);
    m_penHighlight = QPen(palette.color(QPalette::Light), 1);
    m_brText = QBrush(palette.color(QPalette::ButtonText));
    m_brFace = QBrush(palette.color(QPalette::Button));
    m_brTeal = QBrush(QColor(0, 128, 128));
}

QString SharedResources::ImagePath(const QString& name) {
    return QStringLiteral(":/images/%1.svg").arg(name);
}

// A window shows a few of the marks: each is rendered when it is first shown,
// at the device pixel ratio it is shown at.
void SharedResources::LoadMarks() {
    for (MarkKind kind : {MarkKind::Weather, MarkKind::Feeling}) {
        auto& icons = kind == MarkKind::Weather ? m_hWeatherIcons : m_hFeelingIcons;
        const QString unchosen = ImagePath(MarkStem(kind, 0));
        icons[0] = LazyIconEngine::PerScale(
            [unchosen](qreal scale) { return MarkIcon(unchosen, scale); });
        for (int n = 1; n < kMarks; ++n)
            icons[n] = LoadMarkIcon(kind, n);
    }
}

QIcon SharedResources::LoadMarkIcon(MarkKind kind, int n) const {
    const QString fileName = QString::asprintf("%s%02d.ICO", kMarkFilePrefixes[Index(kind)], n);
    const QString path = QDir(m_appFolder).filePath(fileName);
    const QString drawing = ImagePath(MarkStem(kind, n));
    const QIcon unchosen = MarkIcons(kind)[0];
    return LazyIconEngine::PerScale([path, drawing, unchosen](qreal scale) {
        if (QFileInfo::exists(path)) {
            QImageReader reader(path);
            const QImage image = reader.read(); // the first icon of the file
            if (!image.isNull())
                return QIcon(QPixmap::fromImage(image));
        }
        const QIcon drawn = MarkIcon(drawing, scale);
        return drawn.isNull() ? unchosen : drawn;
    });
}

void SharedResources::LoadMarkNames() {
    QFile file(QStringLiteral(":/images/marks.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // One line per mark: "weather NN <name>" or "feeling NN <name>".
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& text : lines) {
        const QStringList fields = text.split(QLatin1Char(' '));
        if (fields.size() < 3 || fields[1].size() != 2)
            continue;
        const bool weather = fields[0] == QLatin1String("weather");
        if (!weather && fields[0] != QLatin1String("feeling"))
            continue;
        bool number = false;
        const int n = fields[1].toInt(&number);
        const QString name = text.section(QLatin1Char(' '), 2).trimmed();
        if (number && n >= 0 && n < kMarks && !name.isEmpty())
            m_markNames[Index(weather ? MarkKind::Weather : MarkKind::Feeling)][n] = name;
    }
}

void SharedResources::LoadHandCursor() {
    const QPixmap hand = LoadImage(ImagePath(QStringLiteral("cursor-hand")), 1.0);
    // The hot spot is the fingertip of the 32 x 32 drawing.
    m_handCursor = hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 5, 1);
}

} // namespace koyo

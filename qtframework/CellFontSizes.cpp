#include "qtframework/CellFontSizes.h"

#include "qtframework/CacheFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QSettings>

#include <algorithm>

namespace koyo {
namespace {

const QString kGroup = QStringLiteral("CellFonts");

// Everything that decides the size: the font as asked for at the cell's
// height, and the Qt that measures it.
QString KeyOf(QFont font, int cellHeight) {
    font.setPixelSize(cellHeight);
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(qVersion()), font.key());
}

} // namespace

CellFontSizes::CellFontSizes(QString filePath) : m_path(std::move(filePath)) {}

CellFontSizes& CellFontSizes::Shared() {
    static CellFontSizes shared(ProgramCacheFile(QStringLiteral("cell-fonts.ini")));
    return shared;
}

// A font at the cell's height measures its cell; the size asked for is
// then scaled so that the cell comes out at that height.
int CellFontSizes::Measure(QFont font, int cellHeight) {
    font.setPixelSize(cellHeight);
    const QFontMetrics metrics(font);
    const int cell = metrics.ascent() + metrics.descent();
    if (cell <= 0 || cell == cellHeight)
        return cellHeight;
    return std::max(1, (cellHeight * cellHeight + cell / 2) / cell);
}

int CellFontSizes::PixelSize(const QFont& font, int cellHeight) {
    Load();
    const QString key = KeyOf(font, cellHeight);
    if (const auto used = m_used.constFind(key); used != m_used.cend())
        return used->pixels;
    Size size{font.toString(), cellHeight, m_stored.value(key), false};
    // A stored size far from the cell is no size a font gives.
    if (size.pixels < 1 || size.pixels > 4 * cellHeight) {
        size.pixels = Measure(font, cellHeight);
        size.measured = true;
        ++m_measured;
    }
    m_used.insert(key, size);
    return size.pixels;
}

void CellFontSizes::Check() {
    bool changed = false;
    for (auto it = m_used.begin(); it != m_used.end(); ++it) {
        Size& size = it.value();
        if (!size.measured) {
            size.measured = true;
            QFont font;
            font.fromString(size.font);
            const int measured = Measure(font, size.cellHeight);
            changed = changed || measured != size.pixels;
            size.pixels = measured;
        }
        changed = changed || m_stored.value(it.key()) != size.pixels;
    }
    if (changed)
        Save();
}

void CellFontSizes::Load() {
    if (m_loaded || m_path.isEmpty())
        return;
    m_loaded = true;
    if (!QFileInfo::exists(m_path))
        return;
    QSettings file(m_path, QSettings::IniFormat);
    file.beginGroup(kGroup);
    for (const QString& key : file.childKeys()) {
        bool number = false;
        const int pixels = file.value(key).toInt(&number);
        if (number)
            m_stored.insert(key, pixels);
    }
}

// The sizes of this run only: those of fonts no longer asked for go.
void CellFontSizes::Save() {
    if (m_path.isEmpty() || !QDir().mkpath(QFileInfo(m_path).path()))
        return;
    QSettings file(m_path, QSettings::IniFormat);
    file.remove(kGroup);
    file.beginGroup(kGroup);
    m_stored.clear();
    for (auto it = m_used.cbegin(); it != m_used.cend(); ++it) {
        file.setValue(it.key(), it->pixels);
        m_stored.insert(it.key(), it->pixels);
    }
    file.endGroup();
    file.sync();
}

} // namespace koyo

#pragma once

#include <QFont>
#include <QHash>
#include <QString>

namespace koyo {

// The pixel sizes at which the page's fonts fill their cells (ascent plus
// descent) as the page's sizes are given. Finding one needs a font engine at
// a trial size, thrown away after; the sizes found are kept between runs in
// a small file of the user's cache folder, so that a start takes them from
// there. Sizes taken from the file are measured again once the window is up
// (Check): should a font have changed, the next start has the new size. The
// file is only a cache: what it cannot give is measured.
class CellFontSizes {
public:
    // Sizes kept in the file at filePath (none when empty).
    explicit CellFontSizes(QString filePath);

    // The program's sizes, $XDG_CACHE_HOME/koyo/cell-fonts.ini.
    static CellFontSizes& Shared();

    // The pixel size at which font has a cell of cellHeight pixels.
    int PixelSize(const QFont& font, int cellHeight);

    // Measures the sizes taken from the file again and writes the file when
    // a size is new or has changed.
    void Check();

    // How many sizes were measured rather than taken from the file.
    int Measured() const { return m_measured; }

private:
    struct Size {
        // The font as QFont::toString gives it: the object may outlive the
        // application, after which no QFont may be destroyed.
        QString font;
        int cellHeight = 0;
        int pixels = 0;
        bool measured = false;
    };

    static int Measure(QFont font, int cellHeight);
    void Load();
    void Save();

    QString m_path;
    bool m_loaded = false;
    QHash<QString, int> m_stored;
    QHash<QString, Size> m_used;
    int m_measured = 0;
};

} // namespace koyo

#pragma once

#include "qtframework/ImageCacheFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

namespace koyo {

// The drawings the program has rendered, kept between runs in one small
// file of the user's cache folder, so that a later start takes their pixels
// from the file instead of reading and rasterising the drawings again. The
// key of an image is a hash of everything that decides its pixels; the file
// holds the Qt version too, so a new drawing, another palette or screen
// density, or another Qt simply finds nothing and renders afresh. The file
// is read on first use; a new image is written to it soon after, from the
// event loop, with the images used in this run and those idle for only a
// few runs. The file is only a cache: a damaged one counts as empty, and one
// that cannot be written costs nothing but the time saved.
class ImageCache : public QObject {
public:
    // Runs an image may go unshown before the file drops it.
    static constexpr quint32 kKeptIdleRuns = 8;
    // A file larger than this is not read.
    static constexpr qint64 kMaxFileBytes = 64 << 20;

    // A cache kept in the file at filePath (none when empty).
    explicit ImageCache(QString filePath, QObject* parent = nullptr);
    // Writes what this run added, if that is not written yet.
    ~ImageCache() override;

    // The program's cache, $XDG_CACHE_HOME/koyo/images.cache, which lives
    // as long as the application object.
    static ImageCache& Shared();

    // The key of the image drawn from drawing (the bytes the renderer reads)
    // as request describes (the size asked for).
    static QByteArray Key(QByteArrayView drawing, QByteArrayView request);

    // The image under key; when there is none, make()'s, kept for later
    // runs unless it is null.
    QImage Image(const QByteArray& key, const std::function<QImage()>& make);

    // Writes the file now; false when it could not be written.
    bool Save();

    // How many images this cache had to make: those it neither read from
    // its file nor made before.
    int Made() const { return m_made; }

private:
    struct Entry {
        QImage image;
        quint32 idleRuns = 0;
        bool used = false;
    };

    void Load();
    void SaveSoon();
    std::vector<CachedImage> Kept() const;

    QString m_path;
    bool m_loaded = false;
    bool m_changed = false;
    bool m_saveQueued = false;
    int m_made = 0;
    QHash<QByteArray, Entry> m_entries;
};

} // namespace koyo

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <vector>

namespace koyo {

// One rendered drawing as the image cache keeps it.
struct CachedImage {
    QByteArray key;           // ImageCacheFile::kKeyBytes bytes naming what was drawn
    QImage image;             // premultiplied ARGB32
    quint32 idleRuns = 0;     // runs of the program since it was last shown
};

// The file of the image cache, one small binary file: a header (magic,
// format version, the Qt version that rendered the images, the number of
// entries), then each entry's key, idle runs, width, height and pixels as
// 32-bit premultiplied ARGB words, all in little-endian order. The file
// comes from outside: the reader checks every field and length, and any
// fault makes the whole file count as empty, as does another Qt version,
// whose renderer may draw other pixels.
class ImageCacheFile {
public:
    static constexpr qsizetype kKeyBytes = 32;
    static constexpr quint32 kMaxEntries = 1024;
    static constexpr quint32 kMaxSide = 1024;

    // The entries of a whole file; none when the bytes are anything but a
    // sound file of this format written by this Qt version.
    static std::vector<CachedImage> Parse(QByteArrayView bytes);

    // The file holding the entries, which must be valid: at most kMaxEntries,
    // keys of kKeyBytes, premultiplied ARGB32 images of sides 1 to kMaxSide,
    // no key twice.
    static QByteArray Bytes(const std::vector<CachedImage>& entries);

    // Whether an image may be kept: its format and sides fit the file.
    static bool Fits(const QImage& image);
};

} // namespace koyo

/*
 * Converts between cache entries and the bytes of the cache file. Parse() runs a Reader over the
 * header and then each entry, and returns either all entries or none. Bytes() writes the same
 * fields in the same order, so a change to one side needs the same change in the other and a new
 * kFormatVersion. Fits() is the test an image must pass before it may be handed to Bytes().
 */
#include "qtframework/ImageCacheFile.h"

#include <QSet>
#include <QtEndian>
#include <QtGlobal>

#include <cstring>

namespace koyo {
namespace {

constexpr char kMagic[8] = {'K', 'O', 'Y', 'O', 'I', 'M', 'G', 'C'};
// Raised whenever the layout of the file or the way images are drawn changes.
constexpr quint32 kFormatVersion = 1;
constexpr quint32 kMaxQtVersionBytes = 64;
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

QByteArrayView QtVersion() { return QByteArrayView(qVersion()); }

// Reads the file front to back; every read that would pass the end fails,
// and so does everything after it.
class Reader {
public:
    // Keeps only a view, as do the pieces Take() hands out, so the bytes must outlive them.
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool Take(qsizetype count, QByteArrayView& out) {
        // Compared with what is left rather than as m_at + count, which could overflow. Clearing
        // m_sound makes the failure last, so AtEnd() is false too.
        if (!m_sound || count < 0 || count > m_bytes.size() - m_at)
            return m_sound = false;
        out = m_bytes.sliced(m_at, count);
        m_at += count;
        return true;
    }
    bool Take(quint32& value) {
        QByteArrayView word;
        if (!Take(sizeof value, word))
            return false;
        value = qFromLittleEndian<quint32>(word.data());
        return true;
    }
    bool AtEnd() const { return m_sound && m_at == m_bytes.size(); }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    bool m_sound = true;
};

bool ReadHeader(Reader& reader, quint32& count) {
    QByteArrayView magic, qt;
    quint32 version = 0, qtBytes = 0;
    // The order matters: each length is checked before it is used, and count is bounded before
    // Parse() allocates that many entries.
    return reader.Take(sizeof kMagic, magic) && magic == QByteArrayView(kMagic, sizeof kMagic) &&
           reader.Take(version) && version == kFormatVersion && reader.Take(qtBytes) &&
           qtBytes <= kMaxQtVersionBytes && reader.Take(qtBytes, qt) && qt == QtVersion() &&
           reader.Take(count) && count <= ImageCacheFile::kMaxEntries;
}

bool ReadEntry(Reader& reader, CachedImage& entry) {
    QByteArrayView key, pixels;
    quint32 width = 0, height = 0;
    // Both sides are at most 1024 before they are multiplied, so one image asks for at most 4 MiB.
    // A 2 x 3 image has 24 bytes of pixels, and its whole entry takes 32 + 4 + 4 + 4 + 24 = 68
    // bytes.
    if (!reader.Take(ImageCacheFile::kKeyBytes, key) || !reader.Take(entry.idleRuns) ||
        !reader.Take(width) || !reader.Take(height) || width < 1 ||
        width > ImageCacheFile::kMaxSide || height < 1 || height > ImageCacheFile::kMaxSide ||
        !reader.Take(qsizetype(width) * height * 4, pixels))
        return false;
    // A deep copy, as the view points into the caller's buffer.
    entry.key = key.toByteArray();
    entry.image = QImage(int(width), int(height), kFormat);
    if (entry.image.isNull() || entry.image.sizeInBytes() != pixels.size())
        return false; // out of memory
    // Converts all pixels in one pass, which works because rows of 4-byte pixels have no padding
    // between them.
    qFromLittleEndian<quint32>(pixels.data(), qsizetype(width) * height, entry.image.bits());
    return true;
}

void Append(QByteArray& out, quint32 value) {
    char word[sizeof value];
    qToLittleEndian(value, word);
    out.append(word, sizeof word);
}

} // namespace

std::vector<CachedImage> ImageCacheFile::Parse(QByteArrayView bytes) {
    Reader reader(bytes);
    quint32 count = 0;
    if (!ReadHeader(reader, count))
        return {};
    std::vector<CachedImage> entries(count);
    QSet<QByteArray> keys;
    for (CachedImage& entry : entries) {
        // A repeated key rejects the whole file, since Bytes() is never meant to be given one.
        if (!ReadEntry(reader, entry) || keys.contains(entry.key))
            return {};
        keys.insert(entry.key);
    }
    // Bytes left over after the last entry also make the file count as empty.
    return reader.AtEnd() ? entries : std::vector<CachedImage>();
}

QByteArray ImageCacheFile::Bytes(const std::vector<CachedImage>& entries) {
    QByteArray out(kMagic, sizeof kMagic);
    Append(out, kFormatVersion);
    Append(out, quint32(QtVersion().size()));
    out.append(QtVersion());
    Append(out, quint32(entries.size()));
    for (const CachedImage& entry : entries) {
        out.append(entry.key);
        Append(out, entry.idleRuns);
        Append(out, quint32(entry.image.width()));
        Append(out, quint32(entry.image.height()));
        const qsizetype at = out.size();
        // Grown first, so the pixels are converted straight into the output without a temporary
        // buffer.
        out.resize(at + entry.image.sizeInBytes());
        qToLittleEndian<quint32>(entry.image.constBits(),
                                 qsizetype(entry.image.width()) * entry.image.height(),
                                 out.data() + at);
    }
    return out;
}

bool ImageCacheFile::Fits(const QImage& image) {
    // The row length must be exactly width * 4, because Bytes() copies the pixels as one unbroken
    // run.
    return image.format() == kFormat && image.width() >= 1 && quint32(image.width()) <= kMaxSide &&
           image.height() >= 1 && quint32(image.height()) <= kMaxSide &&
           image.bytesPerLine() == image.width() * 4;
}

} // namespace koyo

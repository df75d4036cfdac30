/*
 * Serves images by key from a table that Load() fills from disk once, on the first Image() call. A
 * miss runs the caller's make(), stores the result if it fits and queues one delayed Save(), which
 * writes the selection Kept() returns. m_changed ties the steps together: a new entry sets it, a
 * successful write clears it, and both the timer and the destructor check it.
 */
#include "qtframework/ImageCache.h"

#include "qtframework/CacheFolder.h"
#include "store/DataKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include <sodium.h>

#include <algorithm>

namespace koyo {
namespace {

// Long enough for the renders of one window or one step to share a write.
constexpr int kSaveDelayMs = 300;

} // namespace

ImageCache::ImageCache(QString filePath, QObject* parent)
    : QObject(parent), m_path(std::move(filePath)) {}

ImageCache::~ImageCache() {
    // The queued timer dies with this object, so a save still waiting for it has to happen here.
    if (m_changed)
        Save();
}

ImageCache& ImageCache::Shared() {
    static QPointer<ImageCache> shared;
    // The application object owns the cache and deletes it; the QPointer then reads null, and a
    // later call builds a new cache under the current application.
    if (!shared) {
        shared = new ImageCache(ProgramCacheFile(QStringLiteral("images.cache")),
                                QCoreApplication::instance());
    }
    return *shared;
}

QByteArray ImageCache::Key(QByteArrayView drawing, QByteArrayView request) {
    static_assert(ImageCacheFile::kKeyBytes == crypto_generichash_BYTES);
    QByteArray key(ImageCacheFile::kKeyBytes, Qt::Uninitialized);
    // The hash is the same either way; ready, libsodium hashes with the
    // processor's vector instructions instead of its portable code.
    CryptoReady();
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, key.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(drawing.data()),
                              drawing.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(request.data()),
                              request.size());
    crypto_generichash_final(&state, reinterpret_cast<unsigned char*>(key.data()), key.size());
    return key;
}

QImage ImageCache::Image(const QByteArray& key, const std::function<QImage()>& make) {
    Load();
    if (auto found = m_entries.find(key); found != m_entries.end()) {
        // A hit leaves m_changed alone, so a run that adds no image queues no write.
        found->used = true;
        return found->image;
    }
    QImage image = make();
    ++m_made;
    // An image that does not fit is still returned, but the next request for its key makes and
    // counts it again.
    if (ImageCacheFile::Fits(image)) {
        m_entries.insert(key, Entry{image, 0, true});
        m_changed = true;
        SaveSoon();
    }
    return image;
}

void ImageCache::Load() {
    if (m_loaded)
        return;
    // Set before reading, so a missing or rejected file is not tried again on each request.
    m_loaded = true;
    QFile file(m_path);
    if (m_path.isEmpty() || file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly))
        return;
    for (CachedImage& entry : ImageCacheFile::Parse(file.readAll()))
        m_entries.insert(entry.key, Entry{std::move(entry.image), entry.idleRuns, false});
}

void ImageCache::SaveSoon() {
    if (m_saveQueued || !QCoreApplication::instance())
        return;
    m_saveQueued = true;
    QTimer::singleShot(kSaveDelayMs, this, [this] {
        m_saveQueued = false;
        if (m_changed)
            Save();
    });
}

// The images of this run, then those idle for at most kKeptIdleRuns runs,
// most recently used first, as many as the file takes.
std::vector<CachedImage> ImageCache::Kept() const {
    std::vector<CachedImage> kept;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (!it->used && it->idleRuns >= kKeptIdleRuns)
            continue;
        // The count in m_entries stays as loaded, so several saves in one run age an image only
        // once. An unused image loaded with 7 is written as 8, and the next run that saves without
        // using it drops it.
        kept.push_back(CachedImage{it.key(), it->image, it->used ? 0 : it->idleRuns + 1});
    }
    // Sorted before the cut below, so the images idle longest are the ones lost.
    std::stable_sort(kept.begin(), kept.end(), [](const CachedImage& a, const CachedImage& b) {
        return a.idleRuns < b.idleRuns;
    });
    if (kept.size() > ImageCacheFile::kMaxEntries)
        kept.resize(ImageCacheFile::kMaxEntries);
    return kept;
}

bool ImageCache::Save() {
    if (m_path.isEmpty() || !QDir().mkpath(QFileInfo(m_path).path()))
        return false;
    // QSaveFile replaces the old file only on commit(), so a failed write leaves that file intact;
    // m_changed then stays set and a later save tries again.
    QSaveFile file(m_path);
    const QByteArray bytes = ImageCacheFile::Bytes(Kept());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    m_changed = false;
    return true;
}

} // namespace koyo

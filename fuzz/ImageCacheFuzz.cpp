// The image cache's file on hostile bytes. Every file the reader accepts
// holds images that fit the file, and writing its entries again gives back
// exactly its bytes: the format has one way of writing each set of entries.

#include "fuzz/FuzzSupport.h"
#include "qtframework/ImageCacheFile.h"

#include <cstdlib>

using namespace koyo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<CachedImage> entries = ImageCacheFile::Parse(bytes);
    if (entries.empty())
        return 0;
    for (const CachedImage& entry : entries)
        if (entry.key.size() != ImageCacheFile::kKeyBytes || !ImageCacheFile::Fits(entry.image))
            std::abort();
    if (ImageCacheFile::Bytes(entries) != bytes)
        std::abort();
    return 0;
}

#include "store/BlockReadAhead.h"

#include "file/File.h"

namespace koyo {

void BlockReadAhead::Load(File& source, std::uint16_t first, std::size_t count) {
    m_count = 0;
    if (m_blocks.size() < count)
        m_blocks.resize(count);
    source.Seek(BlockOffset(first));
    const std::size_t got = source.Read(m_blocks.data(), count * kBlockSize);
    m_first = first;
    m_count = got / kBlockSize; // a torn last block is left to the single reads
}

} // namespace koyo

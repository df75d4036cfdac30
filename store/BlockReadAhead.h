#pragma once

#include "store/DiaryHeader.h"

#include <cstdint>
#include <vector>

namespace koyo {

class File;

// A run of consecutive blocks read from a file in one go, so that a scan over
// many days costs a few large reads instead of one read per block.
class BlockReadAhead {
public:
    // Reads the blocks first .. first + count - 1; fewer are held when the
    // file ends before them. Throws FileError.
    void Load(File& source, std::uint16_t first, std::size_t count);
    void Clear() { m_count = 0; }
    // Clears and gives the buffer's memory back, at the end of a scan.
    void Release() {
        Clear();
        m_blocks = {};
    }

    bool Holds(std::uint16_t block) const {
        return m_count != 0 && block >= m_first && std::size_t{block} - m_first < m_count;
    }
    // A block that Holds.
    const BlockImage& Block(std::uint16_t block) const { return m_blocks[block - m_first]; }

private:
    std::vector<BlockImage> m_blocks;
    std::uint16_t m_first = 0;
    std::size_t m_count = 0;
};

} // namespace koyo

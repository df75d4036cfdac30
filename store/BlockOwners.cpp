/*
 * Ends a block's ownership; numbers beyond the table are ignored.
 */
#include "store/BlockOwners.h"

namespace koyo {

void BlockOwners::Release(std::uint16_t block) {
    if (block < m_owners.size() && m_owners[block] != kShared)
        m_owners[block] = kNone;
}

} // namespace koyo

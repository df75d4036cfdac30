#include "store/BlockOwners.h"

namespace koyo {

BlockOwners::Owner BlockOwners::Claim(std::uint16_t block, Owner owner) {
    if (block >= m_owners.size())
        m_owners.resize(block + 1u, kNone);
    const Owner before = m_owners[block];
    m_owners[block] = before == kNone ? owner : kShared;
    return before;
}

void BlockOwners::Release(std::uint16_t block) {
    if (block < m_owners.size() && m_owners[block] != kShared)
        m_owners[block] = kNone;
}

} // namespace koyo

#include "store/BlockOwners.h"

namespace koyo {

void BlockOwners::Claim(std::uint16_t block, Owner owner) {
    if (block >= m_owners.size())
        m_owners.resize(block + 1u, kNone);
    m_owners[block] = m_owners[block] == kNone ? owner : kShared;
}

void BlockOwners::Release(std::uint16_t block) {
    if (block < m_owners.size() && m_owners[block] != kShared)
        m_owners[block] = kNone;
}

} // namespace koyo

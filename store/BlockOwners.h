#pragma once

#include "calendar/Calendar.h"

#include <cstdint>
#include <vector>

namespace koyo {

// Which day or year each block of a container belongs to. A block that two
// owners claim, or that one chain names twice, is shared: damage that no
// write may go through, since writing it would change another day.
class BlockOwners {
public:
    using Owner = std::uint32_t;
    static constexpr Owner kNone = 0;
    static constexpr Owner kYear = 0xFFFFFFFE;
    static constexpr Owner kShared = 0xFFFFFFFF;

    static Owner Day(std::uint16_t year, DaySlot slot) {
        return static_cast<Owner>(year) * (kLastSlot + 1u) + slot + 1u;
    }

    void Clear() { m_owners.clear(); }
    // A second claim on a block, also by the same owner, makes it shared.
    void Claim(std::uint16_t block, Owner owner);
    // The block belongs to nobody any more; a shared block stays shared.
    void Release(std::uint16_t block);
    Owner Of(std::uint16_t block) const {
        return block < m_owners.size() ? m_owners[block] : kNone;
    }
    bool Owns(std::uint16_t block, Owner owner) const { return Of(block) == owner; }

private:
    std::vector<Owner> m_owners;
};

} // namespace koyo

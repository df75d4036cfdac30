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
    static bool IsDay(Owner owner) { return owner != kNone && owner != kYear && owner != kShared; }
    // The day of an owner that IsDay.
    static std::uint16_t YearOf(Owner owner) {
        return static_cast<std::uint16_t>((owner - 1) / (kLastSlot + 1u));
    }
    static DaySlot SlotOf(Owner owner) { return static_cast<DaySlot>((owner - 1) % (kLastSlot + 1u)); }

    void Clear() { m_owners.clear(); }
    // Room for the blocks of a file, taken at once, so that a claim of one
    // of them does not grow the table.
    void Reserve(std::size_t blocks) {
        if (m_owners.size() < blocks)
            m_owners.resize(blocks, kNone);
    }
    // A second claim on a block, also by the same owner, makes it shared.
    // Returns the block's owner before the claim.
    Owner Claim(std::uint16_t block, Owner owner) {
        if (block >= m_owners.size())
            m_owners.resize(block + 1u, kNone);
        const Owner before = m_owners[block];
        m_owners[block] = before == kNone ? owner : kShared;
        return before;
    }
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

// Reading the heads of many days at once, for the entry list and the search.

#include "store/DiaryFile.h"

#include "file/FileError.h"
#include "store/ByteOrder.h"
#include "store/DiaryStrings.h"

#include <algorithm>
#include <vector>

namespace koyo {
namespace {

// 256 KB a read: large enough that a thirty-year diary takes some forty
// reads, small enough to stay in the processor's cache while it is used.
constexpr std::size_t kReadAheadBlocks = 256;
// Room behind the last head of a piece for the continuation blocks that
// were appended right after it.
constexpr std::size_t kContinuationRoom = 32;
constexpr std::size_t kHighestBlock = 0xFFFE;

struct PendingHead {
    std::uint16_t block;
    std::uint16_t year;
    DaySlot slot;
};

} // namespace

CDiaryFile::ReadAheadScope::ReadAheadScope(CDiaryFile& store, bool onMiss) : m_store(store) {
    m_store.m_readAheadOnMiss = onMiss;
}

// The pieces are dropped at the end, also when a read throws.
CDiaryFile::ReadAheadScope::~ReadAheadScope() {
    m_store.m_readAheadOnMiss = false;
    m_store.m_readAhead.Clear();
}

void CDiaryFile::MissedReadAhead(std::uint16_t block) {
    if (m_readAheadOnMiss && block != 0 && !m_readAhead.Holds(block))
        ReadAhead(block, std::min(kReadAheadBlocks, kHighestBlock + 1 - block));
}

bool CDiaryFile::ScanEntryHeads(std::uint16_t first, std::uint16_t last,
                                const std::function<void(const StoredDay&)>& visit) {
    try {
        VisitEntryHeads(first, last, visit);
        return true;
    } catch (const FileError&) {
        return false; // recorded by the failing read
    }
}

void CDiaryFile::VisitEntryHeads(std::uint16_t first, std::uint16_t last,
                                 const std::function<void(const StoredDay&)>& visit) {
    std::vector<PendingHead> heads;
    for (const auto& item : years) {
        const std::uint16_t year = item.first;
        if (year < first || year > last)
            continue;
        for (DaySlot slot = 0; slot <= kLastSlot; ++slot)
            if (const std::uint16_t block = HeadBlockOf(year, slot); block != 0)
                heads.push_back({block, year, slot});
    }
    std::sort(heads.begin(), heads.end(),
              [](const PendingHead& a, const PendingHead& b) { return a.block < b.block; });

    const ReadAheadScope readAhead(*this, false);
    BlockImage head{};
    bool damaged = false;
    for (std::size_t i = 0; i < heads.size();) {
        const std::uint16_t start = heads[i].block;
        std::size_t end = i;
        while (end < heads.size() && std::size_t{heads[end].block} - start < kReadAheadBlocks)
            ++end;
        const std::size_t span = heads[end - 1].block - start + 1 + kContinuationRoom;
        ReadAhead(start, std::min({span, kReadAheadBlocks, kHighestBlock + 1 - start}));
        for (; i < end; ++i) {
            const PendingHead& pending = heads[i];
            // A head that is not the day's own is damage: that day cannot be
            // read, the others can.
            if (!IsBlockInFile(pending.block) ||
                !m_owners.Owns(pending.block, BlockOwners::Day(pending.year, pending.slot))) {
                damaged = true;
                continue;
            }
            const bool held = m_readAhead.Holds(pending.block);
            if (!held && ReadBlock(pending.block, head) < kBlockSize)
                continue; // recorded
            const BlockImage& image = held ? m_readAhead.Block(pending.block) : head;
            if (le::GetU16(image.data()) != TAG_ENTRY) {
                damaged = true;
                continue;
            }
            visit({pending.year, pending.slot, pending.block, image});
        }
    }
    if (damaged)
        NoteBroken(path);
}

} // namespace koyo

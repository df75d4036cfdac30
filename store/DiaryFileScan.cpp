// Reading the heads of many days at once, for the entry list and the search.

#include "store/DiaryFile.h"

#include "file/FileError.h"
#include "store/ByteOrder.h"
#include "store/DiaryStrings.h"
#include "store/TextScramble.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace koyo {
namespace {

// 64 KB a read: large enough that a thirty-year diary takes a couple of
// hundred reads, not thousands; small enough to stay in the processor's
// cache while it is used, and for the buffer to come from the heap's free
// space instead of a mapping of its own that would add to the peak memory.
constexpr std::size_t kReadAheadBlocks = 64;
// Room behind the last head of a piece for the continuation blocks that
// were appended right after it.
constexpr std::size_t kContinuationRoom = 32;
constexpr std::size_t kHighestBlock = 0xFFFE;

} // namespace

CDiaryFile::ReadAheadScope::ReadAheadScope(CDiaryFile& store, bool onMiss) : m_store(store) {
    m_store.m_readAheadOnMiss = onMiss;
}

// The pieces and their buffer are dropped at the end, also when a read throws.
CDiaryFile::ReadAheadScope::~ReadAheadScope() {
    m_store.m_readAheadOnMiss = false;
    m_store.m_readAhead.Release();
}

void CDiaryFile::MissedReadAhead(std::uint16_t block) {
    if (m_readAheadOnMiss && block != 0 && !m_readAhead.Holds(block))
        ReadAhead(block, std::min(kReadAheadBlocks, kHighestBlock + 1 - block));
}

const BlockImage* CDiaryFile::HeldBlock(std::uint16_t block, BlockImage& buffer) {
    if (!m_readAhead.Holds(block)) {
        MissedReadAhead(block);
        if (!m_readAhead.Holds(block))
            return ReadBlock(block, buffer) < kBlockSize ? nullptr : &buffer; // recorded
    }
    return &m_readAhead.Block(block);
}

// Each piece holds a run of heads and the continuation blocks appended
// right after the last of them.
template <typename Visit>
void CDiaryFile::ReadHeadsInPieces(const std::vector<PendingHead>& heads, Visit&& visit) {
    const ReadAheadScope readAhead(*this, false);
    for (std::size_t i = 0; i < heads.size();) {
        const std::uint16_t start = heads[i].block;
        std::size_t end = i;
        while (end < heads.size() && std::size_t{heads[end].block} - start < kReadAheadBlocks)
            ++end;
        const std::size_t span = heads[end - 1].block - start + 1 + kContinuationRoom;
        ReadAhead(start, std::min({span, kReadAheadBlocks, kHighestBlock + 1 - start}));
        for (; i < end; ++i)
            visit(heads[i]);
    }
}

bool CDiaryFile::ClaimChains() {
    bool sound = true;
    std::vector<BlockOwners::Owner> named;
    BlockImage buffer{};
    // Every head is read, in the order of the blocks: in pieces of many
    // blocks, each read once however the days were written.
    ReadHeadsInPieces(HeadsInBlockOrder(0, std::numeric_limits<std::uint16_t>::max()),
                      [&](const PendingHead& pending) {
        const BlockImage* head = IsBlockInFile(pending.block) && pending.block != m_tornBlock
                                     ? HeldBlock(pending.block, buffer)
                                     : nullptr;
        if (!head || le::GetU16(head->data()) != TAG_ENTRY)
            return;
        const std::size_t beyond =
            ClaimChain(*head, BlockOwners::Day(pending.year, pending.slot), named);
        if (!readOnly && beyond != kNoneBeyond) {
            CutChainBeyondTheFile(pending.block, *head, beyond);
            sound = false;
        }
    });
    if (!readOnly)
        for (const auto& [year, image] : years)
            if (DropHeadsBeyondTheFile(header.YearBlockOf(year), *image))
                sound = false;
    m_chainsPending = false;
    return sound;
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
    EnsureChainsClaimed();
    BlockImage buffer{};
    bool damaged = false;
    ReadHeadsInPieces(HeadsInBlockOrder(first, last), [&](const PendingHead& pending) {
        // A head that is not the day's own is damage: that day cannot be
        // read, the others can.
        if (!IsBlockInFile(pending.block) ||
            !m_owners.Owns(pending.block, BlockOwners::Day(pending.year, pending.slot))) {
            damaged = true;
            return;
        }
        const BlockImage* head = HeldBlock(pending.block, buffer);
        if (!head)
            return; // recorded
        if (le::GetU16(head->data()) != TAG_ENTRY) {
            damaged = true;
            return;
        }
        visit({pending.year, pending.slot, pending.block, *head});
    });
    if (damaged)
        NoteBroken(path);
}

bool CDiaryFile::FindInTexts(std::uint16_t first, std::uint16_t last, const TextFinder& find,
                             const std::function<void(const FoundText&)>& found) {
    try {
        if (m_chainsPending && !IsEncrypted()) {
            FindWhileClaiming(first, last, find, found);
            return true;
        }
        std::string text;
        VisitEntryHeads(first, last, [&](const StoredDay& day) {
            if (const std::optional<TextMatch> match = FindInText(day.headBlock, day.head, text, find))
                found({day.year, day.slot, *match});
        });
        return true;
    } catch (const FileError&) {
        // Recorded by the failing read. Claims left half made are undone.
        if (m_chainsPending)
            ForgetChainClaims();
        return false;
    }
}

// Most texts fit their head block: those are searched in the block as the
// file holds them, scrambled, without a plain copy first.
std::optional<TextMatch> CDiaryFile::FindInText(std::uint16_t headBlock, const BlockImage& head,
                                                std::string& text, const TextFinder& find) {
    if (const std::optional<std::string_view> stored = TextInHead(head); stored && !IsEncrypted())
        return find(*stored, kTextScramblePattern);
    if (!ReadChain(headBlock, head, text, nullptr))
        return std::nullopt;
    return find(text, XorPattern{});
}

// One reading of the file serves the claims and the search: each head's
// chain is claimed as its piece is read, and the day's text is searched
// right after, by the claims made so far. A head read later can still name
// one of that day's blocks, which makes the block shared: such a day is
// searched again once every claim is in. Only what the search by the final
// claims finds is handed on, so the days found are those ScanEntryHeads
// and ReadText give.
void CDiaryFile::FindWhileClaiming(std::uint16_t first, std::uint16_t last,
                                   const TextFinder& find,
                                   const std::function<void(const FoundText&)>& found) {
    std::vector<FoundText> hits;
    std::vector<BlockOwners::Owner> redo;
    BlockImage buffer{};
    std::string text;
    bool damaged = false;
    const auto search = [&](const PendingHead& day, const BlockImage& head) {
        if (const std::optional<TextMatch> match = FindInText(day.block, head, text, find))
            hits.push_back({day.year, day.slot, *match});
    };
    ReadHeadsInPieces(HeadsInBlockOrder(0, std::numeric_limits<std::uint16_t>::max()),
                      [&](const PendingHead& pending) {
        const BlockOwners::Owner owner = BlockOwners::Day(pending.year, pending.slot);
        const bool wanted = pending.year >= first && pending.year <= last;
        const BlockImage* head = IsBlockInFile(pending.block) ? HeldBlock(pending.block, buffer)
                                                              : nullptr;
        if (head && le::GetU16(head->data()) == TAG_ENTRY)
            ClaimChain(*head, owner, redo);
        if (!wanted || (IsBlockInFile(pending.block) && !head))
            return; // a head that could not be read has been recorded
        if (!head || !m_owners.Owns(pending.block, owner) ||
            le::GetU16(head->data()) != TAG_ENTRY) {
            damaged = true;
            return;
        }
        search(pending, *head);
    });
    m_chainsPending = false;
    // The days whose blocks a later chain named, by the final claims.
    std::sort(redo.begin(), redo.end());
    redo.erase(std::unique(redo.begin(), redo.end()), redo.end());
    std::erase_if(hits, [&](const FoundText& hit) {
        return std::binary_search(redo.begin(), redo.end(), BlockOwners::Day(hit.year, hit.slot));
    });
    for (const BlockOwners::Owner owner : redo) {
        const PendingHead day{HeadBlockOf(BlockOwners::YearOf(owner), BlockOwners::SlotOf(owner)),
                              BlockOwners::YearOf(owner), BlockOwners::SlotOf(owner)};
        if (day.block == 0 || day.year < first || day.year > last)
            continue;
        const BlockImage* head = m_owners.Owns(day.block, owner) ? HeldBlock(day.block, buffer)
                                                                 : nullptr;
        if (head && le::GetU16(head->data()) == TAG_ENTRY)
            search(day, *head);
        else
            damaged = true;
    }
    for (const FoundText& hit : hits)
        found(hit);
    if (damaged)
        NoteBroken(path);
}

} // namespace koyo

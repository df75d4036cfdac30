// The entries of a store: year index blocks, entry head blocks and their
// continuation blocks holding the scrambled text.

#include "store/DiaryFile.h"

#include "file/FileError.h"
#include "store/DiaryStrings.h"
#include "store/TextSeal.h"
#include "store/ByteOrder.h"
#include "text/Cp932.h"
#include "store/TextScramble.h"

#include <algorithm>

#include <sodium.h>

namespace koyo {
namespace {

// Year index block.
constexpr std::size_t kYearSlots = 4;
// Entry head block.
constexpr std::size_t kHeadWeather = 2, kHeadFeeling = 3, kHeadTotal = 4, kHeadCount = 6,
                      kHeadText = 8, kHeadMoreCount = 808, kHeadMoreList = 810;
constexpr std::size_t kHeadTextSize = 800;
constexpr std::size_t kMaxMoreBlocks = 32;
// Continuation block.
constexpr std::size_t kMoreCount = 2, kMoreText = 4;
constexpr std::size_t kMoreTextSize = 1020;

std::uint16_t SlotBlock(const BlockImage& year, DaySlot slot) {
    return le::GetU16(year.data() + kYearSlots + 2 * slot);
}

void SetSlotBlock(BlockImage& year, DaySlot slot, std::uint16_t block) {
    le::PutU16(year.data() + kYearSlots + 2 * slot, block);
}

std::size_t StoredMoreCount(const BlockImage& head) { return le::GetU16(head.data() + kHeadMoreCount); }

// Counts as a damaged file may hold them, kept to what the layout allows.
std::size_t MoreCount(const BlockImage& head) {
    return std::min<std::size_t>(StoredMoreCount(head), kMaxMoreBlocks);
}

std::uint16_t MoreBlock(const BlockImage& head, std::size_t i) {
    return le::GetU16(head.data() + kHeadMoreList + 2 * i);
}

void SetMoreBlock(BlockImage& head, std::size_t i, std::uint16_t block) {
    le::PutU16(head.data() + kHeadMoreList + 2 * i, block);
}

BlockImage NewHead(const CDiaryEntry& entry) {
    BlockImage head{};
    le::PutU16(head.data(), TAG_ENTRY);
    head[kHeadWeather] = entry.weather;
    head[kHeadFeeling] = entry.feeling;
    return head;
}

BlockOwners::Owner OwnerOf(const CDiaryEntry& entry) {
    return BlockOwners::Day(entry.year, entry.slot);
}

std::uint8_t Mark(std::uint8_t stored) { return stored <= kMarkCount ? stored : 0; }

// The longest start of the text that fits the limit without splitting a
// double-byte character.
std::size_t StoredLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return text.size();
    std::size_t i = 0;
    while (i < limit) {
        std::size_t step = IsCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        if (i + step > limit)
            break;
        i += step;
    }
    return i;
}

} // namespace

// Claims every day's head and continuation blocks, so that a block two days
// name, or one chain names twice, shows up as shared. A read-only store
// claims the heads now and the chains when it first reads a text.
bool CDiaryFile::ClaimDayBlocks() {
    ClaimHeads();
    m_chainsPending = true;
    if (!readOnly)
        return ClaimChains();
    // A head torn off at the end of the file is told now, as reading every
    // head would tell it, and the claims later leave it unread.
    if (m_tornBlock != 0 && BlockOwners::IsDay(m_owners.Of(m_tornBlock)))
        NoteBroken(path);
    return true;
}

void CDiaryFile::ClaimHeads() {
    for (const auto& [year, image] : years)
        for (DaySlot slot = 0; slot <= kLastSlot; ++slot)
            if (std::uint16_t block = SlotBlock(*image, slot); IsBlockInFile(block))
                m_owners.Claim(block, BlockOwners::Day(year, slot));
}

std::size_t CDiaryFile::ClaimChain(const BlockImage& head, BlockOwners::Owner owner,
                                   std::vector<BlockOwners::Owner>& named) {
    std::size_t beyond = kNoneBeyond;
    for (std::size_t i = 0, n = MoreCount(head); i < n; ++i) {
        const std::uint16_t more = MoreBlock(head, i);
        if (!IsBlockInFile(more)) {
            beyond = std::min(beyond, i);
            continue;
        }
        if (const BlockOwners::Owner before = m_owners.Claim(more, owner); BlockOwners::IsDay(before))
            named.push_back(before);
    }
    return beyond;
}

void CDiaryFile::EnsureChainsClaimed() {
    if (!m_chainsPending)
        return;
    try {
        ClaimChains();
    } catch (const FileError&) {
        ForgetChainClaims();
        throw;
    }
}

// After a claim pass that failed half way the claims go back to those Load
// made, so that no read goes by half of them; the next read claims again.
void CDiaryFile::ForgetChainClaims() {
    m_owners.Clear();
    for (const auto& item : years)
        m_owners.Claim(header.YearBlockOf(item.first), BlockOwners::kYear);
    ClaimHeads();
}

// A number beyond the file names no block yet, but would name the next one
// appended: another day's. Such numbers are taken out of the working copy
// before anything is appended: a slot loses its head (the day had none that
// could be read), a chain ends before it (its text stays cut where it was).
// Nearly no block names one, so the blocks are only looked at, and copied
// only for a repair.
void CDiaryFile::CutChainBeyondTheFile(std::uint16_t block, const BlockImage& head,
                                       std::size_t at) {
    // A copy: the repair's write lets go of the blocks held.
    BlockImage repaired = head;
    for (std::size_t k = at; k < kMaxMoreBlocks; ++k)
        SetMoreBlock(repaired, k, 0);
    le::PutU16(repaired.data() + kHeadMoreCount, static_cast<std::uint16_t>(at));
    WriteRepair(block, repaired);
}

bool CDiaryFile::DropHeadsBeyondTheFile(std::uint16_t block, BlockImage& year) {
    bool dropped = false;
    for (DaySlot slot = 0; slot <= kLastSlot; ++slot) {
        if (const std::uint16_t head = SlotBlock(year, slot); head != 0 && !IsBlockInFile(head)) {
            SetSlotBlock(year, slot, 0);
            dropped = true;
        }
    }
    if (dropped)
        WriteRepair(block, year);
    return dropped;
}

void CDiaryFile::WriteRepair(std::uint16_t block, const BlockImage& image) {
    const bool wasModified = modified;
    WriteBlock(block, image);
    modified = wasModified; // a repair alone is nothing to save
}

bool CDiaryFile::HeadIsSound(const CDiaryEntry& entry, const BlockImage& head) const {
    return IsBlockInFile(entry.headBlock) && m_owners.Owns(entry.headBlock, OwnerOf(entry)) &&
           le::GetU16(head.data()) == TAG_ENTRY;
}

bool CDiaryFile::ChainIsSound(const CDiaryEntry& entry, const BlockImage& head) const {
    const std::size_t count = StoredMoreCount(head);
    if (count > kMaxMoreBlocks || le::GetU16(head.data() + kHeadCount) > kHeadTextSize)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!IsBlockInFile(MoreBlock(head, i)) || !m_owners.Owns(MoreBlock(head, i), OwnerOf(entry)))
            return false;
    return true;
}

std::uint16_t CDiaryFile::AppendOwnedBlock(const BlockImage& image, BlockOwners::Owner owner) {
    std::uint16_t block = AppendBlock(image);
    if (block != 0)
        m_owners.Claim(block, owner);
    return block;
}

// Frees a block only when it is the owner's alone: a block another day also
// names stays as it is.
void CDiaryFile::FreeOwnedBlock(std::uint16_t block, BlockOwners::Owner owner) {
    if (!IsBlockInFile(block) || !m_owners.Owns(block, owner))
        return;
    FreeBlock(block);
    m_owners.Release(block);
}

std::unique_ptr<CDiaryEntry> CDiaryFile::GetEntry(std::uint16_t year, std::uint8_t month,
                                                  std::uint8_t day) {
    auto entry = std::make_unique<CDiaryEntry>(year, month, day);
    if (readOnly)
        entry->writable = false;
    if (year < kEntryFirstYear || year > kEntryLastYear) {
        entry->writable = false; // the store keeps no entries there
        return entry;
    }
    if (m_damagedYears.count(year))
        return nullptr; // recorded when the diary was loaded
    BlockImage head{};
    try {
        EnsureChainsClaimed();
        bool torn = false;
        std::uint16_t block = FindEntryHead(year, entry->slot, head, torn);
        if (block != 0) {
            entry->headBlock = block;
            if (torn)
                return nullptr; // recorded by the read
            if (!HeadIsSound(*entry, head)) {
                NoteBroken(path);
                return nullptr;
            }
            entry->weather = Mark(head[kHeadWeather]);
            entry->feeling = Mark(head[kHeadFeeling]);
        }
    } catch (const FileError&) {
        return nullptr; // recorded by the failing read
    }
    return entry;
}

std::uint16_t CDiaryFile::FindEntryHead(std::uint16_t year, DaySlot slot, BlockImage& head,
                                        bool& torn) {
    if (header.YearBlockOf(year) == 0 || slot > kLastSlot)
        return 0;
    const BlockImage* yearImage = years.Find(year);
    if (!yearImage)
        return 0;
    std::uint16_t block = SlotBlock(*yearImage, slot);
    head.fill(0);
    // A head beyond the file, or one that cannot be read whole (recorded,
    // torn), is handed back empty: not a head of this day.
    torn = IsBlockInFile(block) && ReadBlock(block, head) < kBlockSize;
    if (torn)
        head.fill(0);
    return block;
}

std::optional<std::string> CDiaryFile::ReadEntryText(std::uint16_t headBlock, bool* complete) {
    try {
        return LoadEntryText(headBlock, complete);
    } catch (const FileError&) {
        if (complete)
            *complete = false; // the failing block primitive has recorded it
        return std::nullopt;
    }
}

std::optional<std::string> CDiaryFile::LoadEntryText(std::uint16_t headBlock, bool* complete) {
    if (complete)
        *complete = true;
    if (headBlock == 0)
        return std::nullopt;
    BlockImage head{};
    if (ReadBlock(headBlock, head) < kBlockSize && complete)
        *complete = false;
    std::string text;
    bool whole = true;
    const bool read = ReadText(headBlock, head, text, &whole);
    if (complete)
        *complete = *complete && whole;
    if (!read)
        return std::nullopt;
    return text;
}

// A sealed text that does not open is damaged (or moved from another day):
// it is recorded as damage, never shown as noise, and its day takes no edits.
bool CDiaryFile::OpenSealedText(std::uint16_t headBlock, std::string& text, bool* complete) {
    const BlockOwners::Owner owner = m_owners.Of(headBlock);
    std::optional<std::string> opened;
    if (m_key && BlockOwners::IsDay(owner))
        opened = OpenText(*m_key, text, BlockOwners::YearOf(owner), BlockOwners::SlotOf(owner));
    sodium_memzero(text.data(), text.size());
    text.clear();
    if (!opened) {
        NoteBroken(path);
        if (complete)
            *complete = false;
        return false;
    }
    text.swap(*opened);
    return true;
}

bool CDiaryFile::ReadText(std::uint16_t headBlock, const BlockImage& head, std::string& text,
                          bool* complete) {
    EnsureChainsClaimed();
    return ReadChain(headBlock, head, text, complete);
}

bool CDiaryFile::ReadChain(std::uint16_t headBlock, const BlockImage& head, std::string& text,
                           bool* complete) {
    const std::size_t total = le::GetU16(head.data() + kHeadTotal);
    if (complete)
        *complete = true;
    if (total == 0) {
        text.clear();
        return false;
    }
    // Room for the whole text, cut to what was read at the end; what the
    // string held before is written over, not cleared first.
    if (text.size() < total)
        text.resize(total);
    auto* out = reinterpret_cast<std::uint8_t*>(text.data());
    // Every count is kept to its block and to the total, so a damaged block
    // can cut the text but never overrun it.
    std::size_t inHead = std::min<std::size_t>(le::GetU16(head.data() + kHeadCount), kHeadTextSize);
    inHead = std::min(inHead, total);
    // A block the file lost the end of holds the text only up to the cut.
    std::size_t read = KeptBytes(headBlock, kHeadText, inHead);
    bool cut = read < inHead;
    ScrambleCopy(head.data() + kHeadText, read, 0, out);
    // The chain is read only through blocks of the head's own day, so a
    // damaged list can neither reach the header or a year block nor repeat a
    // block: the text is cut where the damage starts.
    const BlockOwners::Owner owner = m_owners.Of(headBlock);
    const std::size_t more = StoredMoreCount(head);
    BlockImage buffer; // filled by a read; not cleared first, as the search reads every day here
    bool told = false; // the damage that cut the chain is recorded already
    for (std::size_t i = 0; i < more && read < total && !cut; ++i) {
        const std::uint16_t number = i < kMaxMoreBlocks ? MoreBlock(head, i) : 0;
        if (!BlockOwners::IsDay(owner) || !IsBlockInFile(number) || !m_owners.Owns(number, owner)) {
            NoteBroken(path);
            told = true;
            break;
        }
        const BlockImage* block = HeldBlock(number, buffer);
        if (!block) {
            told = true; // by the read
            break;
        }
        if (le::GetU16(block->data()) != TAG_MORE) {
            NoteBroken(path);
            told = true;
            break;
        }
        std::size_t n = std::min<std::size_t>(le::GetU16(block->data() + kMoreCount), kMoreTextSize);
        n = std::min(n, total - read);
        const std::size_t kept = KeptBytes(number, kMoreText, n);
        cut = kept < n;
        ScrambleCopy(block->data() + kMoreText, kept, read, out + read);
        read += kept;
    }
    text.resize(read);
    const bool whole = read == total;
    if (complete)
        *complete = whole;
    // A total beyond what the head and its blocks hold is damage too, told
    // once; a sealed text cut short cannot open, and is not told again.
    if (!whole && !told)
        NoteBroken(path);
    if (!whole && IsEncrypted()) {
        sodium_memzero(text.data(), text.size());
        text.clear();
        return false;
    }
    return !IsEncrypted() || OpenSealedText(headBlock, text, complete);
}

std::size_t CDiaryFile::TextLength(const BlockImage& head) {
    return le::GetU16(head.data() + kHeadTotal);
}

std::optional<std::string_view> CDiaryFile::TextInHead(const BlockImage& head) {
    const std::size_t total = TextLength(head);
    const std::size_t inHead =
        std::min<std::size_t>(le::GetU16(head.data() + kHeadCount), kHeadTextSize);
    if (total == 0 || inHead < total)
        return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(head.data() + kHeadText), total);
}

std::string CDiaryFile::ReadHeadText(const BlockImage& head, std::size_t maxBytes) {
    std::size_t n = std::min<std::size_t>(le::GetU16(head.data() + kHeadCount), kHeadTextSize);
    n = std::min({n, TextLength(head), maxBytes});
    std::string text(reinterpret_cast<const char*>(head.data() + kHeadText), n);
    ScrambleText(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
    return text;
}

EntryText CDiaryFile::ShowEntryText(const CDiaryEntry* entry) {
    if (!entry || entry->headBlock == 0)
        return {};
    EntryText shown;
    shown.text = ReadEntryText(entry->headBlock, &shown.whole).value_or(std::string());
    return shown;
}

bool CDiaryFile::WriteEntryText(CDiaryEntry& entry, std::string_view text) {
    try {
        return StoreEntryText(entry, text);
    } catch (const FileError&) {
        return false; // the failing block primitive has recorded it
    }
}

bool CDiaryFile::StoreEntryText(CDiaryEntry& entry, std::string_view text) {
    if (readOnly || m_damagedYears.count(entry.year))
        return false;
    std::string scrambled(text.substr(0, StoredLength(text, MaxTextLength())));
    if (IsEncrypted() && !scrambled.empty()) {
        if (!m_key)
            return false;
        scrambled = SealText(*m_key, scrambled, entry.year, entry.slot);
    }
    ScrambleText(reinterpret_cast<std::uint8_t*>(scrambled.data()), scrambled.size());
    BlockImage head{};
    if (entry.headBlock != 0) {
        if (IsBlockInFile(entry.headBlock))
            ReadBlock(entry.headBlock, head);
        const bool own = HeadIsSound(entry, head);
        if (text.empty() && (!own || (head[kHeadWeather] == 0 && head[kHeadFeeling] == 0))) {
            DeleteEntry(entry.year, entry.slot);
            entry.headBlock = 0;
            return true;
        }
        if (!own)
            entry.headBlock = 0; // a head that is not the day's alone gets a fresh one
    }
    if (entry.headBlock == 0) {
        if (text.empty())
            return true; // nothing is stored for an empty text
        if (EnsureYearBlock(entry.year) == 0)
            return false;
        head = NewHead(entry);
        entry.headBlock = CreateEntryHead(entry.year, entry.slot, head);
        if (entry.headBlock == 0)
            return false;
    }
    return WriteTextChain(entry, head, scrambled);
}

// Puts the scrambled text into the head and its continuation blocks, reusing
// the blocks the head already lists and freeing those no longer needed. A
// damaged chain has its text written to fresh blocks, and none of its doubtful
// blocks is written or freed.
bool CDiaryFile::WriteTextChain(CDiaryEntry& entry, BlockImage& head, std::string& text) {
    const BlockOwners::Owner owner = OwnerOf(entry);
    const std::size_t old = ChainIsSound(entry, head) ? MoreCount(head) : 0;
    auto finish = [&](std::size_t count) {
        for (std::size_t i = count; i < kMaxMoreBlocks; ++i)
            SetMoreBlock(head, i, 0);
        le::PutU16(head.data() + kHeadMoreCount, static_cast<std::uint16_t>(count));
        WriteBlock(entry.headBlock, head);
    };
    const std::size_t length = text.size();
    le::PutU16(head.data() + kHeadTotal, static_cast<std::uint16_t>(length));
    const std::size_t inHead = std::min(length, kHeadTextSize);
    le::PutU16(head.data() + kHeadCount, static_cast<std::uint16_t>(inHead));
    std::copy_n(text.data(), inHead, head.data() + kHeadText);
    // Nothing of a longer text before stays behind the new one.
    std::fill(head.data() + kHeadText + inHead, head.data() + kHeadText + kHeadTextSize, 0);
    std::size_t count = 0;
    std::size_t position = inHead;
    while (position < length && count < kMaxMoreBlocks) {
        BlockImage more{};
        std::size_t n = std::min(length - position, kMoreTextSize);
        le::PutU16(more.data(), TAG_MORE);
        le::PutU16(more.data() + kMoreCount, static_cast<std::uint16_t>(n));
        std::copy_n(text.data() + position, n, more.data() + kMoreText);
        position += n;
        if (count < old) {
            WriteBlock(MoreBlock(head, count), more);
        } else {
            std::uint16_t block = AppendOwnedBlock(more, owner);
            if (block == 0) { // the file is full: keep what was written
                finish(count);
                return false;
            }
            SetMoreBlock(head, count, block);
        }
        ++count;
    }
    for (std::size_t i = count; i < old; ++i)
        FreeOwnedBlock(MoreBlock(head, i), owner);
    finish(count);
    return true;
}

bool CDiaryFile::WriteMarks(CDiaryEntry& entry) {
    try {
        return StoreMarks(entry);
    } catch (const FileError&) {
        return false; // the failing block primitive has recorded it
    }
}

bool CDiaryFile::StoreMarks(CDiaryEntry& entry) {
    if (readOnly || m_damagedYears.count(entry.year))
        return false;
    if (entry.headBlock != 0) {
        BlockImage head{};
        if (IsBlockInFile(entry.headBlock))
            ReadBlock(entry.headBlock, head);
        if (HeadIsSound(entry, head)) {
            head[kHeadWeather] = entry.weather;
            head[kHeadFeeling] = entry.feeling;
            return WriteBlock(entry.headBlock, head);
        }
        entry.headBlock = 0; // not the day's alone: the marks get a head of their own
    }
    if (EnsureYearBlock(entry.year) == 0)
        return false;
    entry.headBlock = CreateEntryHead(entry.year, entry.slot, NewHead(entry));
    return entry.headBlock != 0;
}

std::uint16_t CDiaryFile::HeadBlockOf(std::uint16_t year, DaySlot slot) const {
    const BlockImage* yearImage = years.Find(year);
    return yearImage && slot <= kLastSlot ? SlotBlock(*yearImage, slot) : 0;
}

std::vector<CDiaryFile::PendingHead> CDiaryFile::HeadsInBlockOrder(std::uint16_t first,
                                                                   std::uint16_t last) const {
    std::vector<PendingHead> heads;
    heads.reserve(years.Count() * (kLastSlot + 1u));
    for (const auto& item : years) {
        const std::uint16_t year = item.first;
        if (year < first || year > last)
            continue;
        for (DaySlot slot = 0; slot <= kLastSlot; ++slot)
            if (const std::uint16_t block = SlotBlock(*item.second, slot); block != 0)
                heads.push_back({block, year, slot});
    }
    // A diary written day after day has its heads in order already.
    const auto byBlock = [](const PendingHead& a, const PendingHead& b) { return a.block < b.block; };
    if (!std::is_sorted(heads.begin(), heads.end(), byBlock))
        std::sort(heads.begin(), heads.end(), byBlock);
    return heads;
}

std::uint16_t CDiaryFile::EnsureYearBlock(std::uint16_t year) {
    if (year < kEntryFirstYear || year > kEntryLastYear || m_damagedYears.count(year))
        return 0;
    if (std::uint16_t block = header.YearBlockOf(year); block != 0 && years.Find(year))
        return block;
    auto image = std::make_unique<BlockImage>();
    le::PutU16(image->data(), TAG_YEAR);
    le::PutU16(image->data() + 2, year);
    std::uint16_t block = AppendOwnedBlock(*image, BlockOwners::kYear);
    if (block == 0)
        return 0;
    TakeYearsIntoRange(year);
    header.yearIndex[year - kIndexFirstYear] = block;
    years.Insert(year, std::move(image));
    WriteHeader(false);
    return block;
}

std::uint16_t CDiaryFile::CreateEntryHead(std::uint16_t year, DaySlot slot,
                                          const BlockImage& head) {
    BlockImage* yearImage = years.Find(year);
    std::uint16_t block = AppendOwnedBlock(head, BlockOwners::Day(year, slot));
    if (block == 0)
        return 0;
    SetSlotBlock(*yearImage, slot, block);
    WriteBlock(header.YearBlockOf(year), *yearImage);
    return block;
}

void CDiaryFile::DeleteEntry(std::uint16_t year, DaySlot slot) {
    BlockImage* yearImage = years.Find(year);
    if (!yearImage)
        return;
    const std::uint16_t block = SlotBlock(*yearImage, slot);
    const BlockOwners::Owner owner = BlockOwners::Day(year, slot);
    if (IsBlockInFile(block) && m_owners.Owns(block, owner)) {
        BlockImage head{};
        ReadBlock(block, head);
        if (le::GetU16(head.data()) == TAG_ENTRY)
            for (std::size_t i = 0, n = MoreCount(head); i < n; ++i)
                FreeOwnedBlock(MoreBlock(head, i), owner);
        FreeOwnedBlock(block, owner);
    }
    SetSlotBlock(*yearImage, slot, 0);
    WriteBlock(header.YearBlockOf(year), *yearImage);
}

// Widens first..last year to take in the year. Index entries that stood
// outside the old range were never read as part of the diary; the years the
// range now takes in start without a block rather than with such a stray one.
void CDiaryFile::TakeYearsIntoRange(std::uint16_t year) {
    const bool empty = header.firstYear == 0 && header.lastYear == 0;
    const unsigned first = empty ? year : std::min<unsigned>(header.firstYear, year);
    const unsigned last = empty ? year : std::max<unsigned>(header.lastYear, year);
    for (unsigned y = first; y <= last; ++y) {
        const bool inOldRange = !empty && y >= header.firstYear && y <= header.lastYear;
        if (!inOldRange && y >= kIndexFirstYear && y < kIndexFirstYear + kIndexYears)
            header.yearIndex[y - kIndexFirstYear] = 0;
    }
    header.firstYear = static_cast<std::uint16_t>(first);
    header.lastYear = static_cast<std::uint16_t>(last);
}

bool CDiaryFile::NextWrittenDay(std::uint16_t& year, DaySlot& slot) const {
    if (header.firstYear == 0 && header.lastYear == 0)
        return false;
    unsigned y = slot >= kLastSlot ? year + 1u : year;
    unsigned s = slot >= kLastSlot ? 0u : slot + 1u;
    for (auto it = years.begin(); it != years.end(); ++it) {
        if (it->first < y || it->first > header.lastYear)
            continue;
        for (unsigned k = it->first == y ? s : 0; k <= kLastSlot; ++k) {
            if (SlotBlock(*it->second, static_cast<DaySlot>(k)) != 0) {
                year = it->first;
                slot = static_cast<DaySlot>(k);
                return true;
            }
        }
    }
    return false;
}

bool CDiaryFile::PrevWrittenDay(std::uint16_t& year, DaySlot& slot) const {
    if (header.firstYear == 0 && header.lastYear == 0)
        return false;
    if (year == 0 && slot == 0)
        return false;
    int y = slot == 0 ? year - 1 : year;
    int s = slot == 0 ? static_cast<int>(kLastSlot) : slot - 1;
    for (auto it = std::make_reverse_iterator(years.end());
         it != std::make_reverse_iterator(years.begin()); ++it) {
        if (it->first > y || it->first < header.firstYear)
            continue;
        for (int k = it->first == y ? s : static_cast<int>(kLastSlot); k >= 0; --k) {
            if (SlotBlock(*it->second, static_cast<DaySlot>(k)) != 0) {
                year = it->first;
                slot = static_cast<DaySlot>(k);
                return true;
            }
        }
    }
    return false;
}

} // namespace koyo

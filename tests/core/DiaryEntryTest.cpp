// Entries: text chains, marks, deleting, and the written-day search.

#include "store/DiaryStrings.h"
#include "store/ByteOrder.h"
#include "store/DiaryFile.h"
#include "support/TestSupport.h"
#include "support/DiaryFileTestAccess.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

// Gives each test a newly created store and lets it read raw blocks next to the public calls, so
// the stored layout is checked as well as the round trip. In a head block the tag is at 0, the
// total length at 4, the count held in the block at 6, the text from 8, the number of continuation
// blocks at 808 and their block numbers from 810, two bytes each. A continuation block has its tag
// at 0 and its count at 2.
class DiaryEntryTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a store that was not created.
    void SetUp() override { ASSERT_TRUE(store.Create()); }

    BlockImage Block(std::uint16_t n) {
        BlockImage image{};
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions returning void. A
        // failed read is recorded and the image is still returned.
        EXPECT_EQ(DiaryFileTestAccess::ReadBlock(store, n, image), 1024u);
        return image;
    }
    static std::uint16_t U16(const BlockImage& b, std::size_t at) { return le::GetU16(b.data() + at); }
    std::uint16_t MoreCount(std::uint16_t head) { return U16(Block(head), 808); }

    // Members are destroyed in reverse order, so the sink outlives the store.
    test::RecordingSink sink;
    CDiaryFile store{KIND_DIARY};
};

// Neither 800 nor 1020 is a multiple of 26, so neighbouring blocks start at different letters and
// a swapped or repeated block shows up in the comparison.
std::string Text(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>('a' + i % 26);
    return s;
}

TEST_F(DiaryEntryTest, ChainBoundaries) {
    // The head holds 800 bytes and each of up to 32 continuation blocks 1020, together 33440. So
    // 1821 bytes need two continuations, the second holding 1 byte. One byte over the limit is cut
    // off, and the write still succeeds.
    struct Case {
        std::size_t length, stored, blocks, lastCount;
    } cases[] = {
        {1, 1, 0, 0},           {800, 800, 0, 0},          {801, 801, 1, 1},
        {1820, 1820, 1, 1020},  {1821, 1821, 2, 1},        {33440, 33440, 32, 1020},
        {33441, 33440, 32, 1020},
    };
    std::uint8_t day = 1;
    for (const auto& c : cases) {
        // Each case takes a day of its own, so no chain is left over from the case before.
        auto entry = store.GetEntry(2026, 1, day++);
        std::string text = Text(c.length);
        ASSERT_TRUE(store.WriteEntryText(*entry, text));
        BlockImage head = Block(entry->headBlock);
        EXPECT_EQ(U16(head, 0), TAG_ENTRY);
        EXPECT_EQ(U16(head, 4), c.stored) << c.length;
        EXPECT_EQ(U16(head, 6), std::min<std::size_t>(c.stored, 800)) << c.length;
        EXPECT_EQ(U16(head, 808), c.blocks) << c.length;
        if (c.blocks > 0) {
            BlockImage last = Block(U16(head, 810 + 2 * (c.blocks - 1)));
            EXPECT_EQ(U16(last, 0), TAG_MORE);
            EXPECT_EQ(U16(last, 2), c.lastCount) << c.length;
        }
        EXPECT_EQ(store.ReadEntryText(entry->headBlock), text.substr(0, c.stored));
        // The text is stored scrambled.
        EXPECT_NE(std::string(reinterpret_cast<const char*>(head.data() + 8), 4), text.substr(0, 4));
    }
}

TEST_F(DiaryEntryTest, CutNeverSplitsADoubleByteCharacter) {
    auto entry = store.GetEntry(2026, 2, 1);
    // The lead byte would still fit as byte 33440 but its trail byte would not, so both are
    // dropped and 33439 bytes remain.
    std::string text = std::string(33439, 'a') + "\x93\xFA"; // a kanji across the limit
    ASSERT_TRUE(store.WriteEntryText(*entry, text));
    EXPECT_EQ(store.ReadEntryText(entry->headBlock), std::string(33439, 'a'));
}

TEST_F(DiaryEntryTest, RewritingReusesAndFreesContinuationBlocks) {
    auto entry = store.GetEntry(2026, 3, 1);
    ASSERT_TRUE(store.WriteEntryText(*entry, Text(800 + 3 * 1020)));
    BlockImage head = Block(entry->headBlock);
    // The first continuation number, at 810, is not noted because that block stays in use
    // throughout.
    std::uint16_t second = U16(head, 812), third = U16(head, 814);
    std::uint16_t blocksBefore = store.NextBlock();
    // 3855 bytes still need three continuations, as two would end at 2840.
    ASSERT_TRUE(store.WriteEntryText(*entry, Text(800 + 3 * 1020 - 5)));
    EXPECT_EQ(store.NextBlock(), blocksBefore); // same size: nothing appended
    // 900 bytes need one continuation. The other two must be marked free and their numbers cleared
    // in the head, or the head would still point at blocks open to other use.
    ASSERT_TRUE(store.WriteEntryText(*entry, Text(900)));
    head = Block(entry->headBlock);
    EXPECT_EQ(U16(head, 808), 1);
    EXPECT_EQ(U16(head, 812), 0);
    EXPECT_EQ(U16(head, 814), 0);
    EXPECT_EQ(U16(Block(second), 0), TAG_FREE);
    EXPECT_EQ(U16(Block(third), 0), TAG_FREE);
    EXPECT_EQ(store.ReadEntryText(entry->headBlock), Text(900));
}

TEST_F(DiaryEntryTest, EmptyTextsAndMarks) {
    auto entry = store.GetEntry(2026, 4, 1);
    EXPECT_TRUE(store.WriteEntryText(*entry, ""));
    EXPECT_EQ(entry->headBlock, 0);
    EXPECT_EQ(store.NextBlock(), 1); // nothing stored for an empty text

    ASSERT_TRUE(store.WriteEntryText(*entry, Text(2000)));
    // The continuation number has to be read now, while the head still lists it.
    std::uint16_t head = entry->headBlock, more = U16(Block(head), 810);
    ASSERT_TRUE(store.WriteEntryText(*entry, ""));
    EXPECT_EQ(entry->headBlock, 0);
    EXPECT_EQ(U16(Block(head), 0), TAG_FREE);
    EXPECT_EQ(U16(Block(more), 0), TAG_FREE);
    ASSERT_TRUE(store.WriteEntryText(*entry, "again"));
    EXPECT_NE(entry->headBlock, 0);
    // The text written right after the deletion does not get the freed head back.
    EXPECT_NE(entry->headBlock, head);

    auto marked = store.GetEntry(2026, 4, 2);
    marked->weather = 3;
    ASSERT_TRUE(store.WriteMarks(*marked));
    ASSERT_TRUE(store.WriteEntryText(*marked, "rain"));
    ASSERT_TRUE(store.WriteEntryText(*marked, ""));
    EXPECT_NE(marked->headBlock, 0); // the marks keep the day
    // A day with marks but no text reads as no value, which differs from an empty string.
    EXPECT_EQ(store.ReadEntryText(marked->headBlock), std::nullopt);
    // Fetched again so that the weather is checked through a new entry, not the object that set
    // it.
    auto again = store.GetEntry(2026, 4, 2);
    EXPECT_EQ(again->weather, 3);
    std::uint16_t year = 2026;
    // The search begins after the given slot: 1 April holds a text itself, yet 2 April is found,
    // kept by its marks alone.
    DaySlot slot = GetDaySlot(4, 1);
    ASSERT_TRUE(store.NextWrittenDay(year, slot));
    EXPECT_EQ(slot, GetDaySlot(4, 2));
}

TEST_F(DiaryEntryTest, EntriesOutsideTheYearsAndOnMissingDays) {
    // Years outside the range still give an entry object, only without a head block, so callers
    // get no null here.
    for (std::uint16_t year : {1899, 3100}) {
        auto entry = store.GetEntry(year, 5, 5);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->headBlock, 0);
    }
    auto feb29 = store.GetEntry(2025, 2, 29);
    EXPECT_EQ(feb29->weekday, 0);
    EXPECT_FALSE(feb29->writable);
    // Slots leave room for 29 February in every year: 31 + 28 days come before it, hence 59
    // counting from 0. Weekday 0 marks a date that does not exist.
    EXPECT_EQ(feb29->slot, 59);
}

TEST_F(DiaryEntryTest, FirstYearBlockSetsTheYearRange) {
    auto entry = store.GetEntry(2026, 6, 1);
    ASSERT_TRUE(store.WriteEntryText(*entry, "x"));
    EXPECT_EQ(store.Header().firstYear, 2026);
    EXPECT_EQ(store.Header().lastYear, 2026);
    EXPECT_NE(store.Header().YearBlockOf(2026), 0);
    // The header is also read back from block 0, since a range updated only in memory would pass
    // the checks above.
    HeaderImage onDisk{};
    DiaryFileTestAccess::ReadBlock(store, 0, onDisk);
    EXPECT_EQ(DiaryHeader::FromImage(onDisk).firstYear, 2026);
    // An earlier year lowers the first year and must leave the last one alone.
    auto earlier = store.GetEntry(1999, 6, 1);
    ASSERT_TRUE(store.WriteEntryText(*earlier, "y"));
    EXPECT_EQ(store.Header().firstYear, 1999);
    EXPECT_EQ(store.Header().lastYear, 2026);
}

TEST_F(DiaryEntryTest, WrittenDaySearchAcrossYearEnds) {
    std::uint16_t year = 2000;
    // Year and slot are both input and output: a successful search overwrites them with the day
    // found, so the calls below can continue from there.
    DaySlot slot = 0;
    EXPECT_FALSE(store.NextWrittenDay(year, slot)); // empty store
    // The text for 29 February 2001 is accepted although that date does not exist. The writable
    // flag of such an entry is therefore something for callers to check, not a guarantee that the
    // write is refused.
    for (auto [y, m, d] : {std::tuple{2000, 12, 31}, {2001, 1, 1}, {2001, 2, 29}, {2003, 7, 7}}) {
        auto entry = store.GetEntry(y, m, d);
        ASSERT_TRUE(store.WriteEntryText(*entry, "x"));
    }
    // Slot 365 is the last of a year, so the search has to move on to slot 0 of 2001. Later it
    // also has to pass 2002, which has no entries.
    year = 2000, slot = 365;
    ASSERT_TRUE(store.NextWrittenDay(year, slot));
    EXPECT_EQ(year, 2001);
    EXPECT_EQ(slot, 0);
    ASSERT_TRUE(store.NextWrittenDay(year, slot));
    EXPECT_EQ(slot, 59); // 29 February of a common year counts like any slot
    ASSERT_TRUE(store.NextWrittenDay(year, slot));
    EXPECT_EQ(year, 2003);
    EXPECT_FALSE(store.NextWrittenDay(year, slot));
    // 2004 lies after the last year with a text, so the search ends without a result.
    year = 2004, slot = 0;
    EXPECT_FALSE(store.NextWrittenDay(year, slot));
    // Searching backwards also leaves out the starting day: 1 January 2001 is written, but 31
    // December 2000 is found.
    year = 2001, slot = 0;
    ASSERT_TRUE(store.PrevWrittenDay(year, slot));
    EXPECT_EQ(year, 2000);
    EXPECT_EQ(slot, 365);
    EXPECT_FALSE(store.PrevWrittenDay(year, slot));
}

// Counts and block numbers of a damaged head never make a read or write run wild.
TEST_F(DiaryEntryTest, HostileHeadBlocks) {
    auto entry = store.GetEntry(2026, 8, 1);
    ASSERT_TRUE(store.WriteEntryText(*entry, Text(3000)));
    BlockImage head = Block(entry->headBlock);
    // 3000 bytes give three continuations, so the number overwritten at 812 is one in use. Each
    // field is broken in a different way to test its own bound.
    le::PutU16(head.data() + 4, 65535);  // total length beyond any chain
    le::PutU16(head.data() + 6, 5000);   // in-block count beyond the block
    le::PutU16(head.data() + 808, 400);  // continuation count above 32
    le::PutU16(head.data() + 812, 9999); // a block beyond the file
    ASSERT_TRUE(DiaryFileTestAccess::WriteBlock(store, entry->headBlock, head));
    auto text = store.ReadEntryText(entry->headBlock);
    // Damage does not make the read fail outright: it returns a text no longer than a full chain
    // and reports the broken file separately.
    ASSERT_TRUE(text);
    EXPECT_LE(text->size(), 800u + 32u * 1020u);
    EXPECT_TRUE(test::Has(store.TakeErrors(), ids::BrokenFile));
    // Writing over the damaged head must build a sound chain again without trusting the old
    // numbers.
    ASSERT_TRUE(store.WriteEntryText(*entry, Text(5000)));
    EXPECT_EQ(store.ReadEntryText(entry->headBlock), Text(5000));
    // Following block 9999 in a write would stretch the file to about 10 MB, so the exact size
    // shows that it was not touched.
    EXPECT_EQ(test::ReadAll(store.WorkPath()).size(), (store.NextBlock() + 3u) * 1024u);
    ASSERT_TRUE(store.WriteEntryText(*entry, ""));
}

TEST_F(DiaryEntryTest, WindowsShowAndStoreTexts) {
    // A null entry is allowed and shows as empty text.
    EXPECT_EQ(store.ShowEntryText(nullptr).text, "");
    auto entry = store.GetEntry(2026, 9, 9);
    store.WriteEntryText(*entry, "line one\r\nline two");
    EXPECT_EQ(store.ShowEntryText(entry.get()).text, "line one\r\nline two");
}

} // namespace

namespace {

TEST_F(DiaryEntryTest, YearsTheStoreDoesNotKeepTakeNoWrites) {
    // 3100 is refused as well as far larger years, up to the highest 16-bit value. Text and marks
    // are tried separately because either one can create a day's head block.
    for (std::uint16_t year : {3100, 4000, 65535}) {
        auto entry = store.GetEntry(year, 1, 1);
        EXPECT_FALSE(entry->writable) << year;
        EXPECT_FALSE(store.WriteEntryText(*entry, "x")) << year;
        entry->weather = 1;
        EXPECT_FALSE(store.WriteMarks(*entry)) << year;
    }
    EXPECT_EQ(store.NextBlock(), 1); // nothing appended, the year table untouched
    EXPECT_EQ(store.Header().lastYear, 0);
}

TEST_F(DiaryEntryTest, TextCutShortByDamageIsShownButReportedIncomplete) {
    auto entry = store.GetEntry(2026, 10, 1);
    ASSERT_TRUE(store.WriteEntryText(*entry, Text(2000)));
    BlockImage head = Block(entry->headBlock);
    le::PutU16(head.data() + 810, 9999); // the continuation now lies beyond the file
    ASSERT_TRUE(DiaryFileTestAccess::WriteBlock(store, entry->headBlock, head));
    const EntryText shown = store.ShowEntryText(entry.get());
    // The flag is the caller's only sign in the result that the text is incomplete, as the
    // readable part is still returned.
    EXPECT_FALSE(shown.whole);
    EXPECT_EQ(shown.text, Text(800)); // what could be read
    // A sound entry shown after the damaged one must be whole, so the flag belongs to one text and
    // does not carry over.
    auto other = store.GetEntry(2026, 10, 2);
    ASSERT_TRUE(store.WriteEntryText(*other, Text(2000)));
    EXPECT_TRUE(store.ShowEntryText(other.get()).whole);
}

} // namespace

// Diaries damaged on disk: block lists and year entries that name the wrong
// blocks, torn last blocks. Each damage costs the days it touches, never a
// crash, never another day's text, never the diary.

#include "file/FileError.h"
#include "store/DiaryStrings.h"
#include "store/ByteOrder.h"
#include "store/DiaryFile.h"
#include "support/TestSupport.h"
#include "support/DiaryFileTestAccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace koyo;
using koyo::test::ReadAll;
using koyo::test::WriteAll;

namespace {

std::string Text(std::size_t n, char first = 'a') {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>(first + i % 26);
    return s;
}

std::uint64_t BlockAt(std::uint16_t block) { return (block + 3ull) * 1024; }
constexpr std::size_t kMoreList = 810;
std::size_t YearIndexAt(unsigned year) { return 168 + 2 * (year - 1900); }

class DamagedDiaryTest : public ::testing::Test {
protected:
    // Days A (2026-05-01) and B (2026-05-02) of 2000 bytes, a head and two
    // continuation blocks each; C (2025-05-01) in the year before.
    void SetUp() override {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        a = Write(store, 2026, 5, 1, Text(2000, 'a'));
        b = Write(store, 2026, 5, 2, Text(2000, 'b'));
        c = Write(store, 2025, 5, 1, Text(900, 'c'));
        year2026 = store.Header().YearBlockOf(2026);
        blocks = store.NextBlock();
        ASSERT_TRUE(store.Save(path, false, false));
    }

    struct Day {
        std::uint16_t head = 0, more[2] = {0, 0};
    };
    static Day Write(CDiaryFile& store, std::uint16_t y, std::uint8_t m, std::uint8_t d,
                     const std::string& text) {
        auto entry = store.GetEntry(y, m, d);
        EXPECT_TRUE(store.WriteEntryText(*entry, text));
        BlockImage head{};
        DiaryFileTestAccess::ReadBlock(store, entry->headBlock, head);
        return {entry->headBlock,
                {le::GetU16(head.data() + kMoreList), le::GetU16(head.data() + kMoreList + 2)}};
    }

    // 2026-07-01 "torn", written last, its head cut in half at the file's end.
    void WriteTornLastDay(const std::string& text = "torn") {
        {
            CDiaryFile store(KIND_DIARY);
            ASSERT_TRUE(store.Open(path, false));
            auto entry = store.GetEntry(2026, 7, 1);
            ASSERT_TRUE(store.WriteEntryText(*entry, text));
            ASSERT_EQ(entry->headBlock, store.NextBlock() - 1); // the last block
            ASSERT_TRUE(store.Save(path, false, false));
        }
        std::filesystem::resize_file(path, std::filesystem::file_size(path) - 512);
    }

    void Patch(std::uint64_t at, std::uint16_t value) {
        std::string bytes = ReadAll(path);
        le::PutU16(reinterpret_cast<std::uint8_t*>(bytes.data()) + at, value);
        WriteAll(path, bytes);
    }

    // The day's text and whether it could be read whole; nullopt when the
    // store gave no entry (reported unreadable).
    static std::optional<std::pair<std::string, bool>> Read(CDiaryFile& store, std::uint16_t y,
                                                            std::uint8_t m, std::uint8_t d) {
        auto entry = store.GetEntry(y, m, d);
        if (!entry)
            return std::nullopt;
        const EntryText shown = store.ShowEntryText(entry.get());
        return std::make_pair(shown.text, shown.whole);
    }
    static std::pair<std::string, bool> Whole(const std::string& text) { return {text, true}; }

    // The store tells what went wrong through its errors alone.
    void TearDown() override { EXPECT_TRUE(sink.ids.empty()); }

    test::TempDir dir;
    test::RecordingSink sink;
    std::string path = dir.File("damaged.DYR");
    Day a, b, c;
    std::uint16_t year2026 = 0;
    std::uint16_t blocks = 0; // nextBlock of the saved diary
};

// A's first continuation names a block that is not its own: the header, a
// year block, a block beyond the file, another day's block or head, its own
// block twice. A is damaged; writing A goes to fresh blocks and every other
// day survives, also after saving and opening again.
TEST_F(DamagedDiaryTest, ChainNamingForeignBlocksCostsOnlyThatDay) {
    struct Case {
        const char* name;
        std::uint16_t block;
        bool alsoDamagesB;
    } cases[] = {
        {"the header", 0, false},
        {"the year block", year2026, false},
        {"beyond the file", 60000, false},
        {"a block of another day", b.more[0], true},
        {"the head of another day", b.head, true},
        {"its own block twice", a.more[1], false},
    };
    const std::string original = ReadAll(path);
    for (const auto& k : cases) {
        WriteAll(path, original);
        Patch(BlockAt(a.head) + kMoreList, k.block);
        {
            CDiaryFile store(KIND_DIARY);
            ASSERT_TRUE(store.Open(path, false)) << k.name;
            auto readA = Read(store, 2026, 5, 1);
            ASSERT_TRUE(readA) << k.name;
            EXPECT_FALSE(readA->second) << k.name;
            EXPECT_EQ(readA->first, Text(800, 'a')) << k.name; // the head's own part
            EXPECT_TRUE(test::Has(store.TakeErrors(), ids::BrokenFile)) << k.name;
            if (!k.alsoDamagesB) {
                EXPECT_EQ(Read(store, 2026, 5, 2), Whole(Text(2000, 'b'))) << k.name;
            }
            auto entry = store.GetEntry(2026, 5, 1);
            ASSERT_TRUE(store.WriteEntryText(*entry, Text(3000, 'n'))) << k.name;
            EXPECT_EQ(Read(store, 2026, 5, 1), Whole(Text(3000, 'n'))) << k.name;
            EXPECT_EQ(Read(store, 2025, 5, 1), Whole(Text(900, 'c'))) << k.name;
            EXPECT_EQ(ReadAll(store.WorkPath()).size(), (store.NextBlock() + 3u) * 1024u) << k.name;
            ASSERT_TRUE(store.Save(path, false, false)) << k.name;
        }
        CDiaryFile reopened(KIND_DIARY);
        ASSERT_TRUE(reopened.Open(path, true)) << k.name;
        EXPECT_EQ(Read(reopened, 2026, 5, 1), Whole(Text(3000, 'n'))) << k.name;
        EXPECT_EQ(Read(reopened, 2026, 5, 2), Whole(Text(2000, 'b'))) << k.name;
        EXPECT_EQ(Read(reopened, 2025, 5, 1), Whole(Text(900, 'c'))) << k.name;
        EXPECT_FALSE(test::Has(reopened.TakeErrors(), ids::BrokenFile)) << k.name;
    }
}

// A's head counts more text than its blocks hold: a damaged total, or a
// continuation count cut short. A shows what it holds, not whole, and the
// damage is told once; B reads whole.
TEST_F(DamagedDiaryTest, TextShorterThanItsTotalIsToldOnce) {
    constexpr std::size_t kTotal = 4, kMoreCount = 808;
    struct Case {
        const char* name;
        std::size_t at;
        std::uint16_t value;
        std::size_t shown;
    } cases[] = {
        {"a total beyond any day", kTotal, 0xFFFF, 2000},
        {"a total beyond its blocks", kTotal, 2500, 2000},
        {"one continuation left", kMoreCount, 1, 1820},
        {"no continuation left", kMoreCount, 0, 800},
    };
    const std::string original = ReadAll(path);
    for (const auto& k : cases) {
        WriteAll(path, original);
        Patch(BlockAt(a.head) + k.at, k.value);
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(path, true)) << k.name;
        auto readA = Read(store, 2026, 5, 1);
        ASSERT_TRUE(readA) << k.name;
        EXPECT_FALSE(readA->second) << k.name;
        EXPECT_EQ(readA->first, Text(k.shown, 'a')) << k.name;
        const StoreErrors errors = store.TakeErrors();
        ASSERT_EQ(errors.size(), 1u) << k.name;
        EXPECT_EQ(errors[0].messageId, ids::BrokenFile) << k.name;
        EXPECT_EQ(Read(store, 2026, 5, 2), Whole(Text(2000, 'b'))) << k.name;
        EXPECT_TRUE(store.TakeErrors().empty()) << k.name;
    }
}

// Clearing or re-marking a damaged day never frees or writes a block that
// another day still names.
TEST_F(DamagedDiaryTest, ClearingADamagedDayLeavesSharedBlocksAlone) {
    Patch(BlockAt(a.head) + kMoreList, b.more[0]);
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(path, false));
        auto entry = store.GetEntry(2026, 5, 1);
        entry->weather = 4;
        ASSERT_TRUE(store.WriteMarks(*entry));
        ASSERT_TRUE(store.WriteEntryText(*entry, ""));
        entry->weather = 0;
        ASSERT_TRUE(store.WriteMarks(*entry));
        ASSERT_TRUE(store.WriteEntryText(*entry, ""));
        ASSERT_TRUE(store.Save(path, false, false));
    }
    CDiaryFile reopened(KIND_DIARY);
    ASSERT_TRUE(reopened.Open(path, true));
    EXPECT_EQ(Read(reopened, 2026, 5, 2), Whole(Text(2000, 'b')));
}

// Messages about a damaged diary name the file the user chose, never the
// working copy the store reads: a cut file, a damaged chain, a failed write.
TEST_F(DamagedDiaryTest, MessagesNameTheUsersFile) {
    std::uint16_t year2025 = 0;
    {
        CDiaryFile reader(KIND_DIARY);
        ASSERT_TRUE(reader.Open(path, true));
        year2025 = reader.Header().YearBlockOf(2025);
    }
    WriteAll(path, ReadAll(path).substr(0, BlockAt(year2025) + 300)); // cut in 2025's index
    std::string firstWorkPath;
    StoreErrors errors;
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(path, false));
        Read(store, 2025, 5, 1);
        firstWorkPath = store.WorkPath();
        errors = store.TakeErrors();
    }
    Patch(BlockAt(a.head) + kMoreList, 60000);
    CDiaryFile other(KIND_DIARY);
    ASSERT_TRUE(other.Open(path, false));
    Read(other, 2026, 5, 1);
    auto entry = other.GetEntry(2026, 5, 2);
    ASSERT_TRUE(entry);
    FileFaults::Arm(1, FileFaults::Kind::HardIO, false);
    EXPECT_FALSE(other.WriteEntryText(*entry, Text(100, 'x')));
    FileFaults::Disarm();
    for (StoreError& error : other.TakeErrors())
        errors.push_back(std::move(error));
    ASSERT_GE(errors.size(), 3u);
    for (const StoreError& error : errors) {
        const std::string text = error.Text();
        EXPECT_EQ(error.path, path) << text;
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_EQ(text.find(firstWorkPath), std::string::npos) << text;
        EXPECT_EQ(text.find(other.WorkPath()), std::string::npos) << text;
    }
}

// A head that two days name, or that its own chain names, makes those days
// unreadable; the rest opens.
TEST_F(DamagedDiaryTest, SharedHeadsAreUnreadable) {
    const std::string original = ReadAll(path);
    Patch(BlockAt(year2026) + 4 + 2 * 123, a.head); // 2026-05-03 names A's head
    for (int round = 0; round < 2; ++round) {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(path, false));
        EXPECT_EQ(store.GetEntry(2026, 5, 1), nullptr);
        EXPECT_TRUE(test::Has(store.TakeErrors(), ids::BrokenFile));
        EXPECT_EQ(Read(store, 2026, 5, 2), Whole(Text(2000, 'b')));
        WriteAll(path, original);
        Patch(BlockAt(a.head) + kMoreList, a.head);
    }
}

// A year entry that names no year block of its own costs that year only.
TEST_F(DamagedDiaryTest, OneBadYearEntryCostsThatYear) {
    struct Case {
        const char* name;
        std::uint16_t block;
    } cases[] = {
        {"beyond the file", 60000},
        {"an entry head", a.head},
        {"the next year's block", year2026},
    };
    const std::string original = ReadAll(path);
    for (const auto& k : cases) {
        WriteAll(path, original);
        Patch(YearIndexAt(2025), k.block);
        {
            CDiaryFile store(KIND_DIARY);
            ASSERT_TRUE(store.Open(path, false)) << k.name;
            EXPECT_TRUE(test::Has(store.TakeErrors(), ids::BrokenFile)) << k.name;
            EXPECT_EQ(store.GetEntry(2025, 5, 1), nullptr) << k.name;
            auto other = store.GetEntry(2025, 6, 1);
            EXPECT_TRUE(!other || !store.WriteEntryText(*other, "x")) << k.name;
            EXPECT_EQ(Read(store, 2026, 5, 1), Whole(Text(2000, 'a'))) << k.name;
            auto entry = store.GetEntry(2026, 6, 1);
            ASSERT_TRUE(store.WriteEntryText(*entry, "六月")) << k.name;
            ASSERT_TRUE(store.Save(path, false, false)) << k.name;
        }
        CDiaryFile reopened(KIND_DIARY);
        ASSERT_TRUE(reopened.Open(path, true)) << k.name;
        EXPECT_EQ(Read(reopened, 2026, 6, 1), Whole("六月")) << k.name;
        EXPECT_EQ(Read(reopened, 2026, 5, 2), Whole(Text(2000, 'b'))) << k.name;
    }
}

// A year entry outside first..last year is no part of the diary; a write
// that widens the range over it leaves a diary that still opens.
TEST_F(DamagedDiaryTest, StrayYearEntryOutsideTheRangeIsDropped) {
    Patch(YearIndexAt(2028), 60000);
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(path, false));
        EXPECT_FALSE(test::Has(store.TakeErrors(), ids::BrokenFile));
        auto entry = store.GetEntry(2030, 1, 1);
        ASSERT_TRUE(store.WriteEntryText(*entry, "未来"));
        ASSERT_TRUE(store.Save(path, false, false));
    }
    CDiaryFile reopened(KIND_DIARY);
    ASSERT_TRUE(reopened.Open(path, true));
    EXPECT_FALSE(test::Has(reopened.TakeErrors(), ids::BrokenFile));
    EXPECT_EQ(Read(reopened, 2030, 1, 1), Whole("未来"));
    EXPECT_EQ(Read(reopened, 2026, 5, 1), Whole(Text(2000, 'a')));
}

// A slot or a chain naming a block just beyond the file would name the next
// blocks appended, another day's: they are dropped before anything is
// appended, so the day written later stays its own.
TEST_F(DamagedDiaryTest, NumbersBeyondTheFileNeverNameNewBlocks) {
    const std::uint16_t next = blocks;
    Patch(BlockAt(year2026) + 4 + 2 * 125, next + 1);     // 2026-05-05
    Patch(BlockAt(a.head) + kMoreList + 2, next + 3);     // A's second block
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(path, false));
        ASSERT_EQ(store.NextBlock(), next);
        EXPECT_TRUE(test::Has(store.TakeErrors(), ids::BrokenFile));
        EXPECT_FALSE(store.IsModified());
        auto entry = store.GetEntry(2026, 5, 6);
        ASSERT_TRUE(store.WriteEntryText(*entry, Text(5000, 'f')));
        ASSERT_TRUE(store.Save(path, false, false));
    }
    CDiaryFile reopened(KIND_DIARY);
    ASSERT_TRUE(reopened.Open(path, true));
    EXPECT_EQ(Read(reopened, 2026, 5, 6), Whole(Text(5000, 'f')));
    EXPECT_EQ(Read(reopened, 2026, 5, 5), Whole(""));
    EXPECT_EQ(Read(reopened, 2026, 5, 1), std::make_pair(Text(1820, 'a'), false));
    EXPECT_EQ(Read(reopened, 2026, 5, 2), Whole(Text(2000, 'b')));
}

// A file cut inside its last block: the day whose head stood there keeps its
// text, and the next block appended goes after it.
// A day's head torn off at the end of the file is told once when the diary
// opens for reading, also before any text is read; reading the other days
// tells nothing more, reading the torn day tells it again.
TEST_F(DamagedDiaryTest, TornLastHeadIsToldOnceAtARereadingOpen) {
    WriteTornLastDay();
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, true));
    EXPECT_EQ(test::Ids(store.TakeErrors()), std::vector<unsigned>{ids::BrokenFile});
    EXPECT_EQ(Read(store, 2026, 5, 2), Whole(Text(2000, 'b')));
    EXPECT_EQ(Read(store, 2025, 5, 1), Whole(Text(900, 'c')));
    EXPECT_TRUE(store.TakeErrors().empty());
    Read(store, 2026, 7, 1);
    EXPECT_EQ(test::Ids(store.TakeErrors()), std::vector<unsigned>{ids::BrokenFile});
}

// Opened for writing, a file cut inside its last block is told once; the
// torn day's kept part reads as before.
TEST_F(DamagedDiaryTest, TornLastBlockIsToldOnceAtAWritingOpen) {
    WriteTornLastDay();
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    EXPECT_EQ(test::Ids(store.TakeErrors()), std::vector<unsigned>{ids::BrokenFile});
    EXPECT_EQ(Read(store, 2026, 7, 1), Whole("torn"));
    EXPECT_EQ(Read(store, 2026, 5, 2), Whole(Text(2000, 'b')));
    EXPECT_TRUE(store.TakeErrors().empty());
}

// A text that ran into the lost half is cut there and told, as damage: the
// zeros the working copy holds in its place are no text, and the day takes
// no typing until it is written whole again.
TEST_F(DamagedDiaryTest, TextInTheLostHalfOfATornBlockIsCutAndTold) {
    WriteTornLastDay(Text(700, 't'));
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    EXPECT_EQ(test::Ids(store.TakeErrors()), std::vector<unsigned>{ids::BrokenFile});
    const auto torn = Read(store, 2026, 7, 1);
    ASSERT_TRUE(torn);
    EXPECT_FALSE(torn->second);
    EXPECT_FALSE(torn->first.empty());
    EXPECT_EQ(torn->first, Text(700, 't').substr(0, torn->first.size()));
    EXPECT_EQ(test::Ids(store.TakeErrors()), std::vector<unsigned>{ids::BrokenFile});
    auto entry = store.GetEntry(2026, 7, 1);
    ASSERT_TRUE(store.WriteEntryText(*entry, "mended"));
    EXPECT_EQ(Read(store, 2026, 7, 1), Whole("mended"));
    EXPECT_TRUE(store.TakeErrors().empty());
}

TEST_F(DamagedDiaryTest, TornLastBlockIsNotReused) {
    WriteTornLastDay();
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(path, false));
        auto entry = store.GetEntry(2026, 7, 2);
        ASSERT_TRUE(store.WriteEntryText(*entry, "after"));
        ASSERT_TRUE(store.Save(path, false, false));
    }
    CDiaryFile reopened(KIND_DIARY);
    ASSERT_TRUE(reopened.Open(path, true));
    EXPECT_EQ(Read(reopened, 2026, 7, 1), Whole("torn"));
    EXPECT_EQ(Read(reopened, 2026, 7, 2), Whole("after"));
    EXPECT_EQ(std::filesystem::file_size(path) % 1024, 0u);
}

// A pipe, a folder or a device given as the diary is refused at once.
TEST_F(DamagedDiaryTest, NonRegularFilesAreRefusedAtOnce) {
    const std::string fifo = dir.File("pipe.DYR");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& name : {fifo, std::string("/dev/zero")}) {
        File file;
        try {
            file.Open(name, OpenMode::Read, ShareMode::DenyWrite);
            ADD_FAILURE() << name << " was opened";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Cause(), FileCause::NotRegularFile) << name;
        }
        CDiaryFile store(KIND_DIARY);
        EXPECT_FALSE(store.Open(name, false)) << name;
        const StoreErrors errors = store.TakeErrors();
        EXPECT_TRUE(test::Has(errors, ids::FileErrorNone + static_cast<unsigned>(FileCause::NotRegularFile)))
            << name;
        EXPECT_TRUE(!errors.empty() && errors[0].cause == FileCause::NotRegularFile) << name;
    }
}

} // namespace

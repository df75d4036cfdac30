// The container: header layout, blocks, opening and probing, damaged files.

#include "store/DiaryStrings.h"
#include "store/ByteOrder.h"
#include "text/Cp932.h"
#include "store/DiaryFile.h"
#include "store/WorkCopies.h"
#include "support/TestSupport.h"
#include "support/DiaryFileTestAccess.h"

#include <gtest/gtest.h>

#include <set>

#include <cstdlib>
#include <filesystem>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace koyo;
using koyo::test::ReadAll;
using koyo::test::WriteAll;

namespace {

// Checks the container store against its bytes on disk: some tests create or save a store and read
// back its working copy or saved file, others write hand-made or patched bytes and probe or open
// them. The numbers all rest on one layout, a 4096-byte header followed by 1024-byte blocks
// numbered from 1, so block n starts at (n + 3) * 1024. A refused call leaves its messages in the
// store, where TakeErrors collects them; the fixture's sink must still be empty when a test ends.
// Working copies belong to the store object, so several tests end its scope, or kill its process,
// before counting files.
class DiaryFileTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::RecordingSink sink;
    // The clock stands still, so the times in a new header can be compared with exact values.
    test::ScopedClock clock{DateTime(2026, 12, 20, 9, 30, 0)};

    // The store tells what went wrong through its errors alone.
    void TearDown() override { EXPECT_TRUE(sink.ids.empty()); }

    // A saved diary with the given texts by (year, month, day).
    std::string MakeDiary(const std::string& name,
                          std::initializer_list<std::tuple<int, int, int, const char*>> days) {
        std::string path = dir.File(name);
        CDiaryFile store(KIND_DIARY);
        // Create leaves the store modified, so the unforced Save below writes a file even when the
        // list of days is empty.
        EXPECT_TRUE(store.Create());
        for (auto [y, m, d, text] : days) {
            auto entry = store.GetEntry(y, m, d);
            EXPECT_TRUE(store.WriteEntryText(*entry, text));
        }
        EXPECT_TRUE(store.Save(path, false, false));
        return path;
    }

    // The kind of the file, 0 with the message id of the refusal in refusal.
    std::uint16_t Probe(const std::string& path, std::uint16_t& version, unsigned* refusal = nullptr) {
        // A refusal leaves version as the caller set it; only a recognised file fills it in.
        const StoreResult<FileProbe> probed = CDiaryFile::ProbeFile(path);
        if (!probed) {
            if (refusal)
                *refusal = probed.Error().messageId;
            return 0;
        }
        version = probed->version;
        return probed->kind;
    }
};

TEST_F(DiaryFileTest, NewStoreHeaderLayoutByteForByte) {
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Create());
    EXPECT_EQ(store.NextBlock(), 1);
    EXPECT_TRUE(store.IsModified());
    EXPECT_TRUE(store.IsUntitled());
    std::string bytes = ReadAll(store.WorkPath());
    // With no block appended the file is the header alone: (1 + 3) * 1024 = 4096.
    ASSERT_EQ(bytes.size(), 4096u);
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_EQ(le::GetU16(p), 0x80F1);
    // The length is given because the first byte is zero; built from a plain C string, the
    // expected value would be empty.
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x00\x52\x59\x44", 4));
    EXPECT_EQ(le::GetU16(p + 8), 0x0300);
    EXPECT_EQ(le::GetU16(p + 10), 0);
    EXPECT_DOUBLE_EQ(le::GetF64(p + 144), DateTime(2026, 12, 20, 9, 30, 0).ToOleDate());
    EXPECT_DOUBLE_EQ(le::GetF64(p + 152), DateTime(2026, 12, 20, 9, 30, 0).ToOleDate());
    EXPECT_DOUBLE_EQ(le::GetF64(p + 160), 0.0);
    EXPECT_EQ(bytes.substr(168), std::string(4096 - 168, '\0'));
    EXPECT_EQ(std::filesystem::path(store.WorkPath()).filename().string().substr(0, 3), "DYR");
    auto perms = std::filesystem::status(store.WorkPath()).permissions();
    // Only the group's and others' rights are masked in, so the owner's may be anything while
    // nobody else gets any.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST_F(DiaryFileTest, AppendedBlocksKeepTheLengthInvariant) {
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Create());
    BlockImage image{};
    // A marker outside the two tag bytes at the block's start, to show later which bytes a change
    // touches.
    image[5] = 0x42;
    EXPECT_EQ(DiaryFileTestAccess::AppendBlock(store, image), 1);
    EXPECT_EQ(DiaryFileTestAccess::AppendBlock(store, image), 2);
    std::string bytes = ReadAll(store.WorkPath());
    EXPECT_EQ(bytes.size(), (store.NextBlock() + 3u) * 1024u);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[4096 + 5]), 0x42);
    // Block 1 starts at (1 + 3) * 1024 = 4096, where its 16-bit tag is read below.
    EXPECT_TRUE(DiaryFileTestAccess::FreeBlock(store, 1));
    bytes = ReadAll(store.WorkPath());
    EXPECT_EQ(le::GetU16(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 4096), TAG_FREE);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[4096 + 5]), 0x42); // only the tag is rewritten
}

TEST_F(DiaryFileTest, FullFileRefusesAppendWithoutWritingIt) {
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Create());
    DiaryFileTestAccess::SetNextBlock(store, 0xFFFF);
    // 0 means no block was written. It cannot be mistaken for a block number, since numbering
    // starts at 1.
    EXPECT_EQ(DiaryFileTestAccess::AppendBlock(store, BlockImage{}), 0);
    EXPECT_EQ(test::Ids(store.TakeErrors()), std::vector<unsigned>{ids::FileFull});
    EXPECT_EQ(ReadAll(store.WorkPath()).size(), 4096u);
    DiaryFileTestAccess::SetNextBlock(store, 65534); // the largest block number is still taken
    EXPECT_EQ(DiaryFileTestAccess::AppendBlock(store, BlockImage{}), 65534);
    // Block 65534 starts at 65537 * 1024 = 67109888, and its own 1024 bytes end the file at
    // 67110912. The size is asked for rather than the file read, as nearly all of it is a gap.
    EXPECT_EQ(std::filesystem::file_size(store.WorkPath()), 67110912u);
}

TEST_F(DiaryFileTest, OpenedHeaderOnlyContainerStartsAtBlockOne) {
    std::string path = MakeDiary("empty.DYR", {});
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    EXPECT_EQ(store.NextBlock(), 1);
    EXPECT_FALSE(store.IsModified());
    EXPECT_FALSE(store.IsUntitled());
    EXPECT_TRUE(store.TakeErrors().empty());
}

TEST_F(DiaryFileTest, ProbeRecognisesKindsAndRefusesOthers) {
    std::string diary = MakeDiary("a.DYR", {});
    struct Case {
        const char* name;
        std::string bytes;
        std::uint16_t kind;
    } cases[] = {
        {"empty", "", 0},
        {"six", "abcdef", 0},
        {"short container", ReadAll(diary).substr(0, 2000), 0},
        {"koyo 2.0", Utf8ToCp932("百葉記KOYO 2.0\r\nxxxxxxxxxx\r\n"), 0},
        {"koyo 1.0", Utf8ToCp932("百葉記KOYO 1.0\r\nxxxxxxxxxx\r\n"), KIND_DIARY},
        {"month 13", ".@13/1\r\nabc\r\n", 0},
        {"month 12 day 31", ".@12/31\r\nabc\r\n", KIND_ANNIV},
        {"plain text", "Dear diary, today I went out.\r\n", 0},
    };
    for (const auto& c : cases) {
        std::string path = dir.File(c.name);
        WriteAll(path, c.bytes);
        std::uint16_t version = 0xAAAA;
        unsigned refusal = 0;
        EXPECT_EQ(Probe(path, version, &refusal), c.kind) << c.name;
        // An accepted file leaves refusal at 0, so the message is compared for refused ones only.
        if (c.kind == 0) {
            EXPECT_EQ(refusal, ids::NotKoyoFile) << c.name;
        }
    }
    std::uint16_t version = 0;
    EXPECT_EQ(Probe(diary, version), KIND_DIARY);
    EXPECT_EQ(version, 0x0300);
}

TEST_F(DiaryFileTest, OpenRefusesTheOtherKind) {
    std::string diary = MakeDiary("a.DYR", {});
    CDiaryFile anniv(KIND_ANNIV);
    EXPECT_FALSE(anniv.Open(diary, false));
    EXPECT_EQ(test::Ids(anniv.TakeErrors()), std::vector<unsigned>{ids::DiaryAsAnniv});

    std::string text = dir.File("anniv.txt");
    WriteAll(text, ".@1/1\r\nNew year\r\n");
    CDiaryFile store(KIND_DIARY);
    EXPECT_FALSE(store.Open(text, false));
    EXPECT_EQ(test::Ids(store.TakeErrors()), std::vector<unsigned>{ids::AnnivAsDiary});

    std::string old = dir.File("old.txt");
    WriteAll(old, Utf8ToCp932("百葉記KOYO 1.0\r\n1999/01/01\r\n"));
    CDiaryFile again(KIND_ANNIV);
    EXPECT_FALSE(again.Open(old, false));
    EXPECT_EQ(test::Ids(again.TakeErrors()), std::vector<unsigned>{ids::DiaryAsAnniv});
    // Opening an old text diary as a diary replaces it with a container, so a refusal has to come
    // before that conversion and leave the text as it was.
    EXPECT_EQ(ReadAll(old), Utf8ToCp932("百葉記KOYO 1.0\r\n1999/01/01\r\n"));
}

TEST_F(DiaryFileTest, MissingFileIsReportedByItsCause) {
    CDiaryFile store(KIND_DIARY);
    EXPECT_FALSE(store.Open(dir.File("nothing.DYR"), false));
    const StoreErrors errors = store.TakeErrors();
    // A file error's message id is FileErrorNone plus the number of its cause, here 2 for
    // FileNotFound.
    EXPECT_EQ(test::Ids(errors), std::vector<unsigned>{ids::FileErrorNone + 2});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].cause, FileCause::FileNotFound);
    EXPECT_EQ(errors[0].path, dir.File("nothing.DYR"));
}

// Damaged containers end in a message and a false result, never a crash.
TEST_F(DiaryFileTest, DamagedContainersFailCleanly) {
    std::string good = MakeDiary("good.DYR", {{2020, 5, 1, "hello"}, {2021, 5, 1, "world"}});
    std::string bytes = ReadAll(good);
    // Writes the low byte first: 60000 is 0xEA60, stored as 0x60, 0xEA. The string is taken by
    // value, so the good bytes stay as they are and calls can be nested to patch two fields.
    auto patch16 = [](std::string b, std::size_t at, std::uint16_t v) {
        b[at] = static_cast<char>(v & 0xFF);
        b[at + 1] = static_cast<char>(v >> 8);
        return b;
    };
    // Each opens; the damaged years are unreadable (reported) and every other
    // year, 2030 among them, takes writes.
    struct Case {
        const char* name;
        std::string bytes;
        // The years GetEntry must still give. The index has two bytes a year from offset 168,
        // starting with 1900, so 168 + 2 * 120 is the slot of 2020 and spoiling it leaves 2021
        // readable. Cutting at 4096 + 1500 keeps block 1 whole and only 476 bytes of block 2,
        // which costs 2021. A wrong first or last year costs neither.
        std::set<std::uint16_t> readable;
    } cases[] = {
        {"cut after the header", bytes.substr(0, 4096), {2030}},
        {"cut inside a block", bytes.substr(0, 4096 + 1500), {2020, 2030}},
        {"year index beyond the file", patch16(bytes, 168 + 2 * 120, 60000), {2021, 2030}},
        {"first year below the table", patch16(patch16(bytes, 140, 5), 142, 2021),
         {2020, 2021, 2030}},
        {"last year beyond the table", patch16(bytes, 142, 65535), {2020, 2021, 2030}},
    };
    for (const auto& c : cases) {
        std::string path = dir.File(std::string(c.name) + ".DYR");
        WriteAll(path, c.bytes);
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(path, false)) << c.name;
        // Damage is reported on opening, and only when a written year is lost: cut inside a block,
        // 1 + 0 < 2 expects the message; with a bad first year, 1 + 1 does not.
        EXPECT_EQ(test::Has(store.TakeErrors(), ids::BrokenFile),
                  c.readable.count(2020) + c.readable.count(2021) < 2)
            << c.name;
        for (std::uint16_t year : {2020, 2021, 2030}) {
            auto entry = store.GetEntry(year, 5, 1);
            ASSERT_EQ(entry != nullptr, c.readable.count(year) == 1) << c.name << ' ' << year;
            if (entry) {
                EXPECT_TRUE(store.WriteEntryText(*entry, "again")) << c.name << ' ' << year;
            }
        }
        // Opening alone makes no working copy. The write to 2030, which every case allows, has
        // made one by now, and its length must again match the next block number.
        EXPECT_EQ(ReadAll(store.WorkPath()).size(), (store.NextBlock() + 3u) * 1024u) << c.name;
    }
}

TEST_F(DiaryFileTest, DestroyingRemovesTheWorkingCopyAndWritesNothingForUntitled) {
    const std::string folder = WorkCopyFolder(); // the test's own
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the path begins with the folder.
        EXPECT_EQ(store.WorkPath().rfind(folder, 0), 0u);
        EXPECT_TRUE(std::filesystem::exists(store.WorkPath()));
    }
    // Neither the working copy nor any file of the untitled diary is left.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// A failed open leaves no copy of the diary's text in the working copies' folder.
TEST_F(DiaryFileTest, FailedOpenRemovesItsWorkingCopy) {
    std::string path = MakeDiary("a.DYR", {{2026, 1, 1, "secret"}});
    const std::string folder = WorkCopyFolder();
    EXPECT_EQ(folder.rfind(std::getenv("XDG_STATE_HOME"), 0), 0u); // the test's own
    // Each round lets a later call of the file layer fail. The result of Open is ignored, because
    // a high n may lie beyond the last call; the folder has to be empty either way.
    for (unsigned n = 1; n < 20; ++n) {
        {
            CDiaryFile store(KIND_DIARY);
            FileFaults::Arm(n, FileFaults::Kind::HardIO, false);
            store.Open(path, false);
            // Disarmed before the store is destroyed, so a fault still waiting cannot hit the
            // removal of the working copy.
            FileFaults::Disarm();
        }
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << "call " << n;
    }
}

TEST_F(DiaryFileTest, PreviousVersionName) {
    EXPECT_EQ(CDiaryFile::PreviousVersionPath("/a/b.DYR"), "/a/b.DY$");
    // The last character goes as a whole, here three bytes of UTF-8, so the new name stays valid
    // text.
    EXPECT_EQ(CDiaryFile::PreviousVersionPath("/a/日記"), "/a/日$");
}

} // namespace

// A killed run's copy of an anniversary file that holds no change (it had
// saved it) goes at the next open of that file.
TEST_F(DiaryFileTest, UnchangedCopiesLeftByKilledRunsOfAnniversaryFilesGo) {
    const std::string anniv = dir.File("MYANIV.365");
    {
        CDiaryFile store(KIND_ANNIV);
        ASSERT_TRUE(store.Create());
        ASSERT_TRUE(store.Save(anniv, false, false));
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CDiaryFile store(KIND_ANNIV);
        // The save is forced, as nothing has changed since the open. SIGKILL then ends the child
        // before any destructor could remove the working copy.
        if (store.Open(anniv, false) && store.Save(anniv, false, true))
            ::kill(::getpid(), SIGKILL);
        // Reached only if the open or save failed. The child leaves with _exit so that it does not
        // run the parent's test cleanup, and the parent sees a normal exit instead of a signal.
        _exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto files = [] {
        auto it = std::filesystem::directory_iterator(WorkCopyFolder());
        return std::distance(begin(it), end(it));
    };
    EXPECT_EQ(files(), 2); // the copy and its record
    CDiaryFile store(KIND_ANNIV);
    ASSERT_TRUE(store.Open(anniv, false));
    EXPECT_EQ(files(), 0); // an open makes no copy of its own
}

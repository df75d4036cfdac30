// Whole-file copies of the file layer: byte for byte at every size, in the
// kernel as by reads and writes; and the working copy of a diary, made and
// pushed to the disk when the diary first changes.

#include "file/File.h"
#include "store/DiaryFile.h"
#include "store/WorkCopies.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace koyo;

namespace {

struct CopyCase {
    std::size_t size;
    bool byReading; // with the test mode armed, copies go through Read and Write
};

class FileCopyTest : public ::testing::TestWithParam<CopyCase> {
protected:
    test::TempDir dir;
};

TEST_P(FileCopyTest, CopyIsTheSourceByteForByte) {
    std::string bytes(GetParam().size, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 131 % 251);
    test::WriteAll(dir.File("source"), bytes);
    File source;
    source.Open(dir.File("source"), OpenMode::Read, ShareMode::DenyNone);
    File copy;
    copy.CreateUnique(dir.Path().string(), "copy", ".TMP");
    if (GetParam().byReading)
        FileFaults::Arm(1000000, FileFaults::Kind::HardIO, false); // never reached
    copy.CopyFrom(source);
    FileFaults::Disarm();
    EXPECT_EQ(test::ReadAll(copy.Path()), bytes);
    // Writing goes on after the copied bytes.
    copy.Write("+", 1);
    EXPECT_EQ(test::ReadAll(copy.Path()), bytes + "+");
}

// Empty, one byte, a whole copy chunk, and several chunks with a torn end.
INSTANTIATE_TEST_SUITE_P(Sizes, FileCopyTest,
                         ::testing::Values(CopyCase{0, false}, CopyCase{1, false},
                                           CopyCase{1 << 20, false},
                                           CopyCase{(5 << 19) + 7, false}, CopyCase{0, true},
                                           CopyCase{1, true}, CopyCase{1 << 20, true},
                                           CopyCase{(5 << 19) + 7, true}));

// A diary of one day, and a store that has it open for writing.
class WorkingCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            CDiaryFile made(KIND_DIARY);
            ASSERT_TRUE(made.Create());
            auto entry = made.GetEntry(2026, 1, 1);
            ASSERT_TRUE(made.WriteEntryText(*entry, "a"));
            ASSERT_TRUE(made.Save(path, false, false));
        }
        saved = test::ReadAll(path);
        ASSERT_TRUE(store.Open(path, false));
    }

    bool Write(std::uint8_t day, const std::string& text) {
        auto entry = store.GetEntry(2026, 1, day);
        return entry && store.WriteEntryText(*entry, text);
    }

    // The file calls of a step (none fails).
    template <typename Step>
    static unsigned CallsOf(Step&& step) {
        FileFaults::Arm(1000000, FileFaults::Kind::HardIO, false);
        step();
        const unsigned calls = FileFaults::CallsSinceArm();
        FileFaults::Disarm();
        return calls;
    }

    test::TempDir dir;
    test::RecordingSink sink;
    const std::string path = dir.File("d.DYR");
    std::string saved;
    CDiaryFile store{KIND_DIARY};
};

// Until the first change the store reads the diary where it lies: no copy
// and no record of one exist, and a save with nothing changed is no step.
TEST_F(WorkingCopyTest, NoneExistsBeforeTheFirstChange) {
    EXPECT_TRUE(store.WorkPath().empty());
    EXPECT_TRUE(std::filesystem::is_empty(WorkCopyFolder()));
    EXPECT_EQ(test::EntryText(store, 2026, 1, 1), "a");
    std::string scanned;
    ASSERT_TRUE(store.ScanEntryHeads(2026, 2026, [&](const StoredDay& day) {
        store.ReadText(day.headBlock, day.head, scanned);
    }));
    EXPECT_EQ(scanned, "a");
    ASSERT_TRUE(store.Save(path, true, false));
    EXPECT_TRUE(std::filesystem::is_empty(WorkCopyFolder()));
    EXPECT_EQ(test::ReadAll(path), saved);
    EXPECT_TRUE(store.TakeErrors().empty());

    // Saved under another name, the diary goes there whole.
    const std::string other = dir.File("other.DYR");
    ASSERT_TRUE(store.Save(other, false, false));
    CDiaryFile copy(KIND_DIARY);
    ASSERT_TRUE(copy.Open(other, true));
    EXPECT_EQ(test::EntryText(copy, 2026, 1, 1), "a");
}

// The first change copies the diary, names it in the record and pushes the
// copy to the disk; later changes do not push it again.
TEST_F(WorkingCopyTest, TheFirstChangeMakesTheCopyAndSyncsItOnce) {
    // What making the copy costs: a new file and the diary's bytes.
    File diary;
    diary.Open(path, OpenMode::Read, ShareMode::DenyNone);
    const unsigned copying = CallsOf([&] {
        File copy;
        copy.CreateUnique(dir.Path().string(), "copy", ".TMP");
        copy.CopyFrom(diary);
    });
    const unsigned first = CallsOf([&] { EXPECT_TRUE(Write(2, "b")); });
    EXPECT_FALSE(store.WorkPath().empty());
    EXPECT_EQ(test::ReadAll(store.WorkPath() + ".diary"), path);
    const unsigned second = CallsOf([&] { EXPECT_TRUE(Write(3, "c")); });
    EXPECT_EQ(first, copying + second + 1); // the one more is the sync
    EXPECT_TRUE(store.TakeErrors().empty());
    EXPECT_EQ(test::EntryText(store, 2026, 1, 2), "b");
}

// Whichever call of the first change fails (making the copy among them),
// the change is refused with a message about the diary, the diary is as it
// was, nothing of a copy that failed is left, and the change goes in once
// the disk allows it.
TEST_F(WorkingCopyTest, AFailingFirstChangeIsToldAndLosesNothing) {
    const std::string other = dir.File("other.DYR");
    for (unsigned n = 1;; ++n) {
        test::WriteAll(other, saved);
        CDiaryFile opened(KIND_DIARY);
        ASSERT_TRUE(opened.Open(other, false));
        auto entry = opened.GetEntry(2026, 1, 2);
        FileFaults::Arm(n, FileFaults::Kind::DiskFull, false);
        const bool written = opened.WriteEntryText(*entry, "b");
        const bool reached = FileFaults::CallsSinceArm() >= n;
        FileFaults::Disarm();
        if (!reached) {
            EXPECT_TRUE(written);
            break;
        }
        SCOPED_TRACE(n);
        EXPECT_FALSE(written);
        const StoreErrors errors = opened.TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].path, other);
        EXPECT_EQ(errors[0].cause, FileCause::DiskFull);
        EXPECT_EQ(test::ReadAll(other), saved);
        if (opened.WorkPath().empty())
            EXPECT_TRUE(std::filesystem::is_empty(WorkCopyFolder()));
        entry = opened.GetEntry(2026, 1, 2);
        ASSERT_TRUE(opened.WriteEntryText(*entry, "b"));
        ASSERT_TRUE(opened.Save(other, false, false));
        EXPECT_EQ(test::EntryText(opened, 2026, 1, 2), "b");
        EXPECT_EQ(test::EntryText(opened, 2026, 1, 1), "a");
    }
}

// A diary open for reading only is saved under another name as the file
// is, also over a file with a second name (written in place), and no
// record of a working copy is written for it.
TEST_F(WorkingCopyTest, AReadOnlyDiarySavedElsewhereIsCopiedFromTheFile) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "over a file with a second name" : "over a file");
        const std::string target = dir.File(linked ? "linked.DYR" : "plain.DYR");
        const std::string second = dir.File("second.DYR");
        test::WriteAll(target, "old");
        if (linked)
            ASSERT_TRUE(LinkFile(target, second));
        CDiaryFile reader(KIND_DIARY);
        ASSERT_TRUE(reader.Open(path, true));
        ASSERT_TRUE(reader.Save(target, false, false));
        EXPECT_EQ(test::ReadAll(target), saved);
        if (linked)
            EXPECT_EQ(test::ReadAll(second), saved);
        EXPECT_FALSE(std::filesystem::exists(".diary"));
        EXPECT_TRUE(std::filesystem::is_empty(WorkCopyFolder()));
    }
}

// A diary cut inside its last block is mended at open, in a copy made for
// it: the diary itself is not written.
TEST_F(WorkingCopyTest, TheRepairOfACutDiaryAtOpenGoesToACopy) {
    const std::string cut = dir.File("cut.DYR");
    test::WriteAll(cut, saved.substr(0, saved.size() - 100));
    CDiaryFile damaged(KIND_DIARY);
    ASSERT_TRUE(damaged.Open(cut, false));
    ASSERT_FALSE(damaged.WorkPath().empty());
    EXPECT_EQ(test::ReadAll(damaged.WorkPath()).size(), saved.size());
    EXPECT_EQ(test::ReadAll(damaged.WorkPath() + ".diary"), cut);
    EXPECT_EQ(test::ReadAll(cut), saved.substr(0, saved.size() - 100));
}

} // namespace

// Whole-file copies of the file layer: byte for byte at every size, in the
// kernel as by reads and writes, and a working copy that reaches the disk
// once, when it first changes.

#include "file/File.h"
#include "store/DiaryFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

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

TEST(WorkingCopyTest, ReachesTheDiskOnceWhenItFirstChanges) {
    test::TempDir dir;
    test::RecordingSink sink;
    const std::string path = dir.File("d.DYR");
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        auto entry = store.GetEntry(2026, 1, 1);
        ASSERT_TRUE(store.WriteEntryText(*entry, "a"));
        ASSERT_TRUE(store.Save(path, false, false));
    }
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    EXPECT_EQ(test::ReadAll(store.WorkPath()), test::ReadAll(path));
    // The calls of the same change, first and second time: the first has
    // one more, the sync.
    auto callsOfChange = [&store](std::uint8_t day) {
        auto entry = store.GetEntry(2026, 1, day);
        FileFaults::Arm(1000000, FileFaults::Kind::HardIO, false); // counts, never fails
        EXPECT_TRUE(store.WriteEntryText(*entry, "b"));
        const unsigned calls = FileFaults::CallsSinceArm();
        FileFaults::Disarm();
        return calls;
    };
    const unsigned first = callsOfChange(2);
    const unsigned second = callsOfChange(3);
    EXPECT_EQ(first, second + 1);
    EXPECT_TRUE(store.TakeErrors().empty());
}

} // namespace

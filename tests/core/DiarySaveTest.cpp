// Saving: the three branches, the previous-version copy, failures at every
// step of the file layer, and the sharing rule between two processes.

#include "file/FileError.h"
#include "store/DiaryStrings.h"
#include "store/DiaryFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace koyo;
using koyo::test::ReadAll;

namespace {

class DiarySaveTest : public ::testing::Test {
protected:
    void TearDown() override {
        FileFaults::Disarm();
        EXPECT_TRUE(sink.ids.empty()); // the store tells what went wrong through its errors alone
    }

    static void Write(CDiaryFile& store, int y, int m, int d, const std::string& text) {
        auto entry = store.GetEntry(y, m, d);
        ASSERT_TRUE(entry);
        ASSERT_TRUE(store.WriteEntryText(*entry, text));
    }

    static std::string Text(CDiaryFile& store, int y, int m, int d) {
        return test::EntryText(store, y, m, d);
    }

    std::map<std::string, std::string> Folder() const { return test::FolderContents(dir.Path()); }

    test::TempDir dir;
    test::RecordingSink sink;
    test::ScopedClock clock{DateTime(2026, 12, 20, 10, 0, 0)};
    std::string path = dir.File("diary.DYR");
};

TEST_F(DiarySaveTest, UntitledStoreSavesToItsNewPath) {
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Create());
    Write(store, 2026, 12, 20, "today");
    ASSERT_TRUE(store.Save(path, true, false));
    EXPECT_FALSE(store.IsUntitled());
    EXPECT_FALSE(store.IsModified());
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_EQ(store.Path(), path);
    EXPECT_EQ(ReadAll(path), ReadAll(store.WorkPath()));
    EXPECT_FALSE(std::filesystem::exists(dir.File("diary.DY$"))); // branch A keeps no old copy
    EXPECT_EQ(Folder().size(), 1u);                               // no leftovers beside it
}

TEST_F(DiarySaveTest, UnmodifiedSaveTouchesNothingUnlessForced) {
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        ASSERT_TRUE(store.Save(path, true, false));
    }
    std::string before = ReadAll(path);
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    clock.Set(DateTime(2026, 12, 21, 8, 0, 0));
    ASSERT_TRUE(store.Save(path, true, false));
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(store.SaveCount(), 0);
    ASSERT_TRUE(store.Save(path, false, true));
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_DOUBLE_EQ(store.Header().saved, DateTime(2026, 12, 21, 8, 0, 0).ToOleDate());
    EXPECT_NE(ReadAll(path), before);
}

TEST_F(DiarySaveTest, FirstSaveKeepsThePreviousVersionOnce) {
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        Write(store, 2026, 1, 1, "first");
        ASSERT_TRUE(store.Save(path, true, false));
    }
    std::string saved = ReadAll(path);
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    Write(store, 2026, 1, 2, "second");
    ASSERT_TRUE(store.Save(path, true, false));
    EXPECT_EQ(ReadAll(dir.File("diary.DY$")), saved);
    Write(store, 2026, 1, 3, "third");
    ASSERT_TRUE(store.Save(path, true, false));
    EXPECT_EQ(ReadAll(dir.File("diary.DY$")), saved); // untouched by the second save
    EXPECT_EQ(ReadAll(path), ReadAll(store.WorkPath()));
    EXPECT_EQ(Folder().size(), 2u);
}

TEST_F(DiarySaveTest, SaveAsMakesNoPreviousVersion) {
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Create());
    ASSERT_TRUE(store.Save(path, true, false));
    Write(store, 2026, 2, 2, "elsewhere");
    std::string other = dir.File("other.DYR");
    ASSERT_TRUE(store.Save(other, true, false));
    EXPECT_EQ(store.Path(), other);
    EXPECT_FALSE(std::filesystem::exists(dir.File("other.DY$")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("diary.DY$")));
    EXPECT_EQ(ReadAll(other), ReadAll(store.WorkPath()));
}

TEST_F(DiarySaveTest, ReopenedDiaryShowsWhatWasSaved) {
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        Write(store, 2025, 12, 20, "去年の今日");
        Write(store, 2026, 12, 20, std::string(5000, 'x'));
        ASSERT_TRUE(store.Save(path, true, false));
    }
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    EXPECT_EQ(Text(store, 2025, 12, 20), "去年の今日");
    EXPECT_EQ(Text(store, 2026, 12, 20), std::string(5000, 'x'));
}

// A failure at any call of the file layer, once or from then on, leaves the
// diary and its previous version byte for byte as they were and the working
// copy with the unsaved work; a later save succeeds.
struct FaultCase {
    const char* branch;
    FileFaults::Kind kind;
    bool fromThenOn;
    unsigned minFailures; // a save has few reads and writes; one short read is read on
};

class DiarySaveFaultTest : public DiarySaveTest,
                           public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DiarySaveFaultTest, EveryFailedAttemptLeavesTheFilesAsTheyWere) {
    const FaultCase& c = GetParam();
    const std::string branch = c.branch;
    // A diary with a previous version already beside it.
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        Write(store, 2026, 3, 1, "old");
        ASSERT_TRUE(store.Save(path, true, false));
    }
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(path, false));
        Write(store, 2026, 3, 2, "older");
        ASSERT_TRUE(store.Save(path, true, false));
    }
    std::string target = branch == "C" ? path : dir.File("new.DYR");
    const auto before = Folder();
    bool saved = false;
    unsigned failures = 0;
    for (unsigned n = 1; n < 200 && !saved; ++n) {
        CDiaryFile store(KIND_DIARY);
        if (branch == "A") {
            ASSERT_TRUE(store.Create());
        } else {
            ASSERT_TRUE(store.Open(path, false));
        }
        Write(store, 2026, 3, 3, std::string(3000, 'n'));
        store.TakeErrors();
        FileFaults::Arm(n, c.kind, c.fromThenOn);
        saved = store.Save(target, true, false);
        FileFaults::Disarm();
        if (saved) {
            EXPECT_EQ(ReadAll(target), ReadAll(store.WorkPath())) << n;
            break;
        }
        ++failures;
        EXPECT_EQ(store.TakeErrors().size(), 1u) << "reported once, call " << n;
        ASSERT_EQ(Folder(), before) << "call " << n;
        EXPECT_TRUE(store.IsModified());
        EXPECT_EQ(store.SaveCount(), 0);
        EXPECT_EQ(Text(store, 2026, 3, 3), std::string(3000, 'n')); // the work is kept
        ASSERT_TRUE(store.Save(target, true, false)) << "saving again after call " << n;
        EXPECT_EQ(ReadAll(target), ReadAll(store.WorkPath()));
        if (branch == "C") {
            EXPECT_EQ(ReadAll(dir.File("diary.DY$")), before.at("diary.DYR"));
        }
        // Put the folder back for the next attempt.
        for (const auto& [name, bytes] : before)
            test::WriteAll(dir.File(name), bytes);
        for (const auto& item : std::filesystem::directory_iterator(dir.Path()))
            if (!before.count(item.path().filename().string()))
                std::filesystem::remove(item.path());
    }
    EXPECT_TRUE(saved);
    EXPECT_GE(failures, c.minFailures); // the faults really hit the save's steps
}

std::string FaultCaseName(const ::testing::TestParamInfo<FaultCase>& info) {
    static const char* kinds[] = {"DiskFull", "HardIO", "ShortWrite", "ShortRead"};
    return std::string(info.param.branch) + kinds[static_cast<int>(info.param.kind)] +
           (info.param.fromThenOn ? "FromThenOn" : "Once");
}

INSTANTIATE_TEST_SUITE_P(
    Branches, DiarySaveFaultTest,
    ::testing::Values(FaultCase{"A", FileFaults::Kind::DiskFull, false, 3},
                      FaultCase{"A", FileFaults::Kind::ShortWrite, true, 2},
                      FaultCase{"B", FileFaults::Kind::HardIO, false, 3},
                      FaultCase{"B", FileFaults::Kind::ShortRead, false, 0},
                      FaultCase{"B", FileFaults::Kind::ShortRead, true, 1},
                      FaultCase{"C", FileFaults::Kind::DiskFull, false, 5},
                      FaultCase{"C", FileFaults::Kind::DiskFull, true, 5},
                      FaultCase{"C", FileFaults::Kind::HardIO, true, 5},
                      FaultCase{"C", FileFaults::Kind::ShortWrite, false, 2},
                      FaultCase{"C", FileFaults::Kind::ShortRead, true, 1}),
    FaultCaseName);

// While one process has a diary open, another cannot open it for writing or
// replace it, but reads its last saved state.
TEST_F(DiarySaveTest, SecondProcessGetsTheSharingViolation) {
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        ASSERT_TRUE(store.Save(path, true, false));
    }
    CDiaryFile holder(KIND_DIARY);
    ASSERT_TRUE(holder.Open(path, false));
    Write(holder, 2026, 5, 5, "mine");
    ASSERT_TRUE(holder.Save(path, true, false)); // the new file is held as well
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CDiaryFile other(KIND_DIARY);
        bool opened = other.Open(path, false);
        CDiaryFile untitled(KIND_DIARY);
        bool replaced = untitled.Create() && untitled.Save(path, false, false);
        const std::vector<unsigned> sharingViolation{ids::FileErrorNone + 11};
        bool sharing = test::Ids(other.TakeErrors()) == sharingViolation &&
                       test::Ids(untitled.TakeErrors()) == sharingViolation;
        CDiaryFile reader(KIND_DIARY);
        bool read = reader.Open(path, true) && Text(reader, 2026, 5, 5) == "mine";
        _exit(!opened && !replaced && sharing && read ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Text(holder, 2026, 5, 5), "mine");
}

// A second writer that opens the diary just as the first one's save renames
// a new file over it would lock the replaced file and later save over the
// newer diary: it sees the path names another file and meets the first's lock.
TEST_F(DiarySaveTest, SecondWriterNeverHoldsAReplacedDiary) {
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        ASSERT_TRUE(store.Save(path, false, false));
    }
    CDiaryFile first(KIND_DIARY);
    ASSERT_TRUE(first.Open(path, false));
    Write(first, 2026, 12, 21, "first");
    FileFaults::BeforeNextLock([&] { EXPECT_TRUE(first.Save(path, false, false)); });
    CDiaryFile second(KIND_DIARY);
    EXPECT_FALSE(second.Open(path, false));
    EXPECT_TRUE(test::Has(second.TakeErrors(),
                          ids::FileErrorNone + static_cast<unsigned>(FileCause::SharingViolation)));
    CDiaryFile reader(KIND_DIARY);
    ASSERT_TRUE(reader.Open(path, true));
    EXPECT_EQ(Text(reader, 2026, 12, 21), "first");
}

// A diary name near the file system's 255 bytes still leaves room for the
// temporary names beside it.
TEST_F(DiarySaveTest, LongestNamesCanBeSaved) {
    for (int kanji : {80, 82, 83}) {
        std::string name;
        for (int i = 0; i < kanji; ++i)
            name += "日";
        name += kanji == 83 ? ".DY" : ".DYR"; // 253 to 255 bytes
        const std::string longPath = dir.File(name);
        {
            CDiaryFile store(KIND_DIARY);
            ASSERT_TRUE(store.Create());
            Write(store, 2026, 1, 1, "first");
            ASSERT_TRUE(store.Save(longPath, true, false)) << name.size();
        }
        CDiaryFile again(KIND_DIARY);
        ASSERT_TRUE(again.Open(longPath, false)) << name.size();
        Write(again, 2026, 1, 2, "second");
        ASSERT_TRUE(again.Save(longPath, true, false)) << name.size();
        EXPECT_TRUE(std::filesystem::exists(CDiaryFile::PreviousVersionPath(longPath)));
    }
}

// A diary reached through a symbolic link, or with a second name: saving
// changes the file itself, the link stays a link, the other name sees the
// save, mode and owner stay, and the previous version is a file of its own.
TEST_F(DiarySaveTest, LinkedDiariesKeepTheirLinksNamesModeAndOwner) {
    namespace fs = std::filesystem;
    const fs::path realFolder = dir.Path() / "real";
    fs::create_directories(realFolder);
    const std::string real = (realFolder / "real.DYR").string();
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        Write(store, 2026, 1, 1, "old");
        ASSERT_TRUE(store.Save(real, false, false));
    }
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(::chown(real.c_str(), 4321, 4321), 0);
    const std::string second = dir.File("second.DYR");
    fs::create_symlink(real, path);
    fs::create_hard_link(real, second);
    const std::string before = ReadAll(real);
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(path, false));
        Write(store, 2026, 1, 2, "new");
        ASSERT_TRUE(store.Save(path, true, false));
        Write(store, 2026, 1, 3, "newer");
        ASSERT_TRUE(store.Save(path, true, false));
    }
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(ReadAll(second), ReadAll(real));
    CDiaryFile reader(KIND_DIARY);
    ASSERT_TRUE(reader.Open(second, true));
    EXPECT_EQ(Text(reader, 2026, 1, 3), "newer");
    EXPECT_EQ(ReadAll((realFolder / "real.DY$").string()), before);
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_FALSE(fs::exists(dir.File("diary.DY$")));
    EXPECT_EQ(std::distance(fs::directory_iterator(realFolder), fs::directory_iterator()), 2);
}

// A replaced diary with one name gets a new file with the old one's mode and owner.
TEST_F(DiarySaveTest, ReplacedDiaryKeepsModeAndOwner) {
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        ASSERT_TRUE(store.Save(path, false, false));
    }
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    Write(store, 2026, 1, 2, "new");
    ASSERT_TRUE(store.Save(path, true, false));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
}

// A save removes the temporary files that a run killed while saving left
// beside the diary, and no file that a running save still holds.
TEST_F(DiarySaveTest, SaveRemovesWhatKilledSavesLeftBeside) {
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        ASSERT_TRUE(store.Save(path, false, false));
    }
    const std::string stale = dir.File(".diary.DYR.a1b2c3.tmp");
    test::WriteAll(stale, "half a diary");
    File held;
    held.CreateUnique(dir.Path().string(), ".diary.DYR.", ".tmp");
    const std::string other = dir.File(".diary.DYR.notes.txt");
    test::WriteAll(other, "not ours");
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    Write(store, 2026, 1, 1, "x");
    ASSERT_TRUE(store.Save(path, false, false));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(held.Path()));
    EXPECT_TRUE(std::filesystem::exists(other));
}

} // namespace

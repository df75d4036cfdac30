// Backups: the schedule, the folder checks, and copies that never destroy the
// previous backup nor count as done before they are complete.

#include "store/DiaryStrings.h"
#include "store/BackupFolderCheck.h"
#include "store/BackupQuestion.h"
#include "store/BackupSchedule.h"
#include "store/DiaryFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace koyo;
using koyo::test::ReadAll;
using koyo::test::WriteAll;

namespace {

// Weekdays run from 0 for Sunday to 6 for Saturday, so 1 is Monday. The folder must not be empty,
// as a setting without one is never offered; the copy tests replace it with a real one.
BackupSettings Weekly(int weekday) {
    BackupSettings s;
    s.enabled = true;
    s.kind = BackupSettings::Kind::Weekday;
    s.weekday = weekday;
    s.folder = "/backup";
    return s;
}

// Takes the enabled flag and the folder from Weekly. The leftover weekday 0 must have no effect: 4
// December 2026 is a Friday, yet interval 3 from the 1st is due on it.
BackupSettings Every(int days) {
    BackupSettings s = Weekly(0);
    s.kind = BackupSettings::Kind::Interval;
    s.span = days;
    return s;
}

// An OLE date counts days in its whole part and holds the time of day in its fraction, so the
// default hour of 12 adds 0.5.
double At(int y, int m, int d, int hour = 12) {
    return DateTime(y, m, d, hour, 0, 0).ToOleDate();
}

// A lastBackup of 0 means that no backup was made yet, and the creation time is then the one that
// counts.
struct DueCase {
    const char* name;
    BackupSettings settings;
    double lastBackup;
    double created;
    DateTime now;
    bool due;
};

// Days are counted by date, not in spans of 24 hours. From the 1st at 23:00 to the 4th at 00:00
// just 49 hours pass, but the date has moved on by 3, so interval 3 is due. On the 3rd at 01:00 it
// has moved by 2, which is too few. Interval 0 is due again even an hour after a backup.
TEST(BackupScheduleTest, DueDaysFollowTheScheduleFromMidnight) {
    // 2026-12-21 is a Monday.
    const DueCase cases[] = {
        {"Monday after last Monday", Weekly(1), At(2026, 12, 14), 0, DateTime(2026, 12, 21, 9), true},
        {"Tuesday is not the day", Weekly(1), At(2026, 12, 14), 0, DateTime(2026, 12, 22, 9), false},
        {"twice on one Monday", Weekly(1), At(2026, 12, 21, 8), 0, DateTime(2026, 12, 21, 20), false},
        {"created today, no backup yet", Weekly(1), 0, At(2026, 12, 21, 7), DateTime(2026, 12, 21, 9), false},
        {"created a week before", Weekly(1), 0, At(2026, 12, 14, 23), DateTime(2026, 12, 21, 0), true},
        {"interval 3 from the 1st: the 3rd", Every(3), At(2026, 12, 1, 23), 0, DateTime(2026, 12, 3, 1), false},
        {"interval 3 from the 1st: the 4th", Every(3), At(2026, 12, 1, 23), 0, DateTime(2026, 12, 4, 0), true},
        {"interval 3 from the 1st: later", Every(3), At(2026, 12, 1), 0, DateTime(2027, 1, 30), true},
        {"interval 0 (missing setting)", Every(0), At(2026, 12, 1), 0, DateTime(2026, 12, 1, 13), true},
    };
    for (const DueCase& c : cases)
        EXPECT_EQ(IsBackupDue(c.settings, c.lastBackup, c.created, c.now), c.due) << c.name;
}

TEST(BackupScheduleTest, TextsFoldersAndTargets) {
    EXPECT_EQ(BackupSettingText(Weekly(0)), "曜日指定：毎週日曜日");
    EXPECT_EQ(BackupSettingText(Weekly(6)), "曜日指定：毎週土曜日");
    EXPECT_EQ(BackupSettingText(Every(14)), "間隔指定： 14 日ごと");

    EXPECT_EQ(NormaliseBackupFolder("/media/me/USB/"), "/media/me/USB");
    EXPECT_EQ(NormaliseBackupFolder("/media/me/USB//"), "/media/me/USB");
    // The root keeps its slash; stripping it would leave an empty string, which stands for no
    // folder.
    EXPECT_EQ(NormaliseBackupFolder("/"), "/");

    BackupSettings s = Weekly(0);
    s.folder = "/media/me/USB/";
    const DateTime now(2026, 12, 20, 10);
    EXPECT_EQ(BackupTargetPath(s, "/home/me/日記.DYR", now), "/media/me/USB/日記.DYR");
    // Without generations the copy bears the diary's own name and replaces the one before. With 3,
    // the date goes in before the extension, so copies of different days stand side by side.
    s.generations = 3;
    EXPECT_EQ(BackupTargetPath(s, "/home/me/日記.DYR", now), "/media/me/USB/日記.20261220.DYR");
    // The root already ends in a slash, and the joined path must not get a second one.
    s.folder = "/";
    EXPECT_EQ(BackupTargetPath(s, "/home/me/a.dyr", now), "/a.20261220.dyr");
}

TEST(BackupScheduleTest, ExpiredCopiesAreTheOldestBeyondTheKeptOnes) {
    // Four names count as dated copies of this diary: 1201, 1215, 1208 and 1101. The others have
    // no date, seven digits, a letter among the digits or another diary's name, and must never be
    // offered for deletion. Keeping 2 spares 1215 and 1208.
    const std::vector<std::string> names = {
        "日記.20261201.DYR", "日記.20261215.DYR", "日記.20261208.DYR", "日記.DYR",
        "日記.2026120.DYR",  "他.20261101.DYR",   "日記.2026121x.DYR", "日記.20261101.DYR"};
    EXPECT_EQ(ExpiredBackups(names, "/home/me/日記.DYR", 2),
              (std::vector<std::string>{"日記.20261201.DYR", "日記.20261101.DYR"}));
    EXPECT_TRUE(ExpiredBackups(names, "/home/me/日記.DYR", 9).empty());
}

// Answers the confirmation and remembers what it was shown.
class RecordingQuestion : public BackupQuestion {
public:
    // The question is shared by the whole program, so the one replaced here is remembered and put
    // back by the destructor. Objects of this class have to end in the reverse order of their
    // creation.
    RecordingQuestion() { m_previous = SetBackupQuestion(this); }
    ~RecordingQuestion() override { SetBackupQuestion(m_previous); }
    bool Confirm(const BackupConfirmation& c) override {
        ++asked;
        last = c;
        return answer;
    }
    int asked = 0;
    bool answer = true;
    BackupConfirmation last;

private:
    BackupQuestion* m_previous;
};

// The path members are initialised from dir, which therefore has to stay declared before them. The
// clock starts on the Sunday on which SetUp creates the diary, so a Monday schedule first falls
// due on the 21st.
class BackupCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(folder);
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        ASSERT_TRUE(store.Save(path, false, false)); // created on Sunday 2026-12-20
    }
    // A failed assertion can leave a test while a fault is still armed; since the faults are not
    // tied to an object, the next test would run into it.
    void TearDown() override { FileFaults::Disarm(); }

    // Opens the diary, writes a day and saves it over itself on `day`.
    bool SaveOn(CDiaryFile& store, int day, const std::string& text) {
        // The clock is set before the save because both the schedule and the recorded backup time
        // depend on it. The day is one of December 2026.
        clock.Set(DateTime(2026, 12, day, 10, 0, 0));
        auto entry = store.GetEntry(2026, 12, day);
        return entry && store.WriteEntryText(*entry, text) && store.Save(path, false, false);
    }

    // Read from the bytes: the store holds its diary locked.
    static double LastBackupInFile(const std::string& file) {
        const std::string bytes = ReadAll(file);
        HeaderImage image{};
        // A file shorter than a header fills just the front of the image; the rest stays zero and
        // nothing is read past the end.
        std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
        return DiaryHeader::FromImage(image).lastBackup;
    }

    test::TempDir dir;
    test::RecordingSink sink;
    test::ScopedClock clock{DateTime(2026, 12, 20, 9, 0, 0)};
    RecordingQuestion question;
    std::string path = dir.File("日記.DYR");
    std::string folder = dir.File("backup");
    std::string target = dir.File("backup/日記.DYR");
};

TEST_F(BackupCopyTest, ConfirmedCopyEqualsTheDiaryAndCountsOnlyThen) {
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    BackupSettings s = Weekly(1);
    s.folder = folder + "/";
    store.SetBackupSettings(s);

    question.answer = false; // cancelled: no copy, nothing recorded
    ASSERT_TRUE(SaveOn(store, 21, "monday"));
    EXPECT_EQ(question.asked, 1);
    EXPECT_FALSE(std::filesystem::exists(target));
    // The time stays 0 after a refusal, which is what keeps the backup due for the next save on
    // the same day.
    EXPECT_EQ(store.Header().lastBackup, 0.0);

    question.answer = true; // offered again at the next save of the day
    ASSERT_TRUE(SaveOn(store, 21, "monday again"));
    EXPECT_EQ(question.asked, 2);
    EXPECT_EQ(question.last.targetPath, target);
    EXPECT_EQ(question.last.requiredSize, std::filesystem::file_size(path));
    EXPECT_EQ(question.last.settingText, "曜日指定：毎週月曜日");
    // The whole files are equal, header included, so the copy carries the new backup time that the
    // next lines find in the diary.
    EXPECT_EQ(ReadAll(target), ReadAll(path));
    EXPECT_DOUBLE_EQ(store.Header().lastBackup, DateTime(2026, 12, 21, 10, 0, 0).ToOleDate());
    EXPECT_DOUBLE_EQ(LastBackupInFile(path), store.Header().lastBackup);

    ASSERT_TRUE(SaveOn(store, 21, "monday evening")); // done for today
    ASSERT_TRUE(SaveOn(store, 22, "tuesday"));
    EXPECT_EQ(question.asked, 2);
    EXPECT_EQ(std::filesystem::directory_iterator(folder)->path(), target); // no leftovers
}

TEST_F(BackupCopyTest, EveryFailureOfTheCopyKeepsThePreviousBackupAndItsTime) {
    BackupSettings s = Weekly(1);
    s.folder = folder;
    // Makes one copy with a fault set for the given file call and returns how many calls were
    // made. Each attempt opens its own store and starts from a freshly written target, so an
    // earlier success cannot pass for this one.
    auto attempt = [&](unsigned call, FileFaults::Kind kind) {
        WriteAll(target, "the previous backup");
        CDiaryFile store(KIND_DIARY);
        EXPECT_TRUE(store.Open(path, true));
        store.SetBackupSettings(s);
        // Arming comes after the store is open, so call 1 is the first one made by the copy
        // itself.
        FileFaults::Arm(call, kind, false);
        const bool copied = store.CopyToBackup();
        // The count is read before the fault is disarmed and before the checks touch the files.
        const unsigned calls = FileFaults::CallsSinceArm();
        FileFaults::Disarm();
        // A fault need not make the copy fail, so both results are accepted. What is ruled out is
        // a mixture: success goes with the complete diary and failure with the untouched old
        // backup.
        if (copied)
            EXPECT_EQ(ReadAll(target), ReadAll(path)) << "call " << call;
        else
            EXPECT_EQ(ReadAll(target), "the previous backup") << "call " << call;
        // CopyToBackup does not record the time even when it succeeds; the header changes when a
        // save makes the backup.
        EXPECT_EQ(store.Header().lastBackup, 0.0);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                std::filesystem::directory_iterator()),
                  1)
            << "a temporary copy was left at call " << call;
        return calls;
    };
    const FileFaults::Kind kinds[] = {FileFaults::Kind::DiskFull, FileFaults::Kind::HardIO,
                                      FileFaults::Kind::ShortWrite, FileFaults::Kind::ShortRead};
    for (FileFaults::Kind kind : kinds) {
        // Call 1000 is expected to lie beyond the end of a copy, so this run gives the real number
        // of calls. The loop then fails each of them in turn, and the assertion after it keeps
        // that loop from running over next to nothing.
        const unsigned calls = attempt(1000, kind); // no fault: how many calls a copy makes
        ASSERT_GE(calls, 2u);
        for (unsigned call = 1; call <= calls; ++call)
            attempt(call, kind);
    }
}

TEST_F(BackupCopyTest, AFailedCopyOnSaveLeavesTheLastBackupTimeAlone) {
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    BackupSettings s = Every(1);
    s.folder = folder;
    store.SetBackupSettings(s);
    std::filesystem::remove(folder); // the medium went away after the confirmation
    ASSERT_TRUE(SaveOn(store, 21, "text")); // the save itself succeeds
    // The question is asked although the folder is already gone: confirming comes first, and the
    // copy then finds that it cannot be made.
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(store.Header().lastBackup, 0.0);
    // The file is checked as well as the store, because a time written there would make the next
    // start believe in a backup that does not exist.
    EXPECT_EQ(LastBackupInFile(path), 0.0);
    EXPECT_EQ(store.TakeErrors().size(), 1u); // one message says why
}

TEST_F(BackupCopyTest, DatedGenerationsDropTheOldestOnlyAfterTheNewest) {
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    BackupSettings s = Every(1);
    s.folder = folder;
    // Two copies are kept, so the save on the 23rd brings a third and the one of the 21st has to
    // go.
    s.generations = 2;
    store.SetBackupSettings(s);
    for (int day : {21, 22, 23})
        ASSERT_TRUE(SaveOn(store, day, "day " + std::to_string(day)));
    EXPECT_EQ(question.asked, 3);
    EXPECT_FALSE(std::filesystem::exists(dir.File("backup/日記.20261221.DYR")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("backup/日記.20261222.DYR")));
    EXPECT_EQ(ReadAll(dir.File("backup/日記.20261223.DYR")), ReadAll(path));
}

TEST_F(BackupCopyTest, SaveAsAndForcedSaves) {
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, false));
    // The clock stays on the day of creation, so an interval of 30 days is not due and an offer
    // can come from the forced save alone.
    BackupSettings s = Every(30);
    s.folder = folder;
    store.SetBackupSettings(s);
    ASSERT_TRUE(store.Save(dir.File("other.DYR"), false, true)); // a new name: never a backup
    EXPECT_EQ(question.asked, 0);
    // The save before made other.DYR the store's own file, so the same call now saves the diary
    // over itself and no longer counts as a new name.
    ASSERT_TRUE(store.Save(dir.File("other.DYR"), false, true)); // forced, not due: offered
    EXPECT_EQ(question.asked, 1);
    s.folder.clear(); // a stored setting without a folder: no offer even when forced
    store.SetBackupSettings(s);
    ASSERT_TRUE(store.Save(dir.File("other.DYR"), false, true));
    EXPECT_EQ(question.asked, 1);
}

TEST_F(BackupCopyTest, ACopyThatDiffersFromTheDiaryIsNoBackup) {
    WriteAll(target, ReadAll(path));
    File copy, diary;
    copy.Open(target, OpenMode::ReadWrite, ShareMode::DenyNone);
    // Both files are opened with DenyNone so that the store can open the same diary below while
    // these handles are still in use.
    diary.Open(path, OpenMode::Read, ShareMode::DenyNone);
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(path, true));
    const HeaderImage header = store.Header().ToImage();
    EXPECT_TRUE(MatchesDiary(copy, diary, header));
    // One byte written at offset 5000 is enough to fail the comparison.
    copy.Seek(5000);
    copy.Write("x", 1);
    EXPECT_FALSE(MatchesDiary(copy, diary, header));
}

// Takes the place of the query for free space and reports exactly the 10240 bytes that the test
// asks for.
std::optional<std::uint64_t> TenKilobytes(const std::string&) { return 10 * 1024; }
// Stands for a query that cannot tell the free space; the check then treats the folder as not
// ready instead of assuming there is room.
std::optional<std::uint64_t> Unknown(const std::string&) { return std::nullopt; }

TEST_F(BackupCopyTest, FolderChecksNameWhatStopsTheCopy) {
    const std::uint64_t size = 10 * 1024;
    EXPECT_EQ(CheckBackupFolder(dir.File("missing"), 1, target).messageId, ids::BackupFolderNotReady);
    EXPECT_EQ(CheckBackupFolder(path, 1, target).messageId, ids::BackupFolderNotReady); // a file
    EXPECT_EQ(CheckBackupFolder(folder, 1, target, Unknown).messageId, ids::BackupFolderNotReady);

    const BackupFolderProblem full = CheckBackupFolder(folder, size, target, TenKilobytes);
    EXPECT_EQ(full.messageId, ids::BackupDiskFull); // equal is not enough
    EXPECT_EQ(full.arg, "10");
    WriteAll(target, "x"); // the file the copy replaces counts as free
    // The 1 byte of the old target is added to the free 10240, and 10241 is more than the 10240
    // needed. The trailing slash does not keep the target from being recognised.
    EXPECT_EQ(CheckBackupFolder(folder + "/", size, target, TenKilobytes).messageId, 0u);

    FileFaults::Arm(1, FileFaults::Kind::HardIO, true); // the test file cannot be made
    EXPECT_EQ(CheckBackupFolder(folder, 1, target).messageId, ids::BackupFolderReadOnly);
    FileFaults::Disarm();
    // The trial file must not stay behind in the user's folder after a failed check.
    EXPECT_FALSE(std::filesystem::exists(dir.File("backup/_$dyr000.tmp")));
}

} // namespace

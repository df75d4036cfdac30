/*
 * Checks how the option lists are turned into text, read back and saved. A test fills OptionLists,
 * writes them with WriteOptionFile, and compares the bytes or reads them again with
 * ReadOptionFile. Reading appends to the lists it is given and skips a bad record with a message,
 * so tests that read more than once use fresh lists and clear the recorded messages. Saving is
 * tried against read-only files, injected faults and links: a failed save must keep the old
 * contents, and a successful one must keep links, mode and owner.
 */
#include "options/FileSettingsStore.h"
#include "options/OptionFile.h"
#include "store/DiaryStrings.h"
#include "text/Cp932.h"
#include "file/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace koyo;

namespace {

// The writer puts this line first, but the reader does not ask for it: most texts below leave it
// out and are still read.
const std::string kTitle = Utf8ToCp932("百葉記 Ver.3.0 オプション設定リスト");

class OptionFileTest : public ::testing::Test {
protected:
    void Write(const std::string& text) { test::WriteAll(path, text); }
    bool Read() { return ReadOptionFile(path, lists); }

    test::TempDir dir;
    std::string path = dir.File("KOYO.OPT");
    test::RecordingSink sink;
    OptionLists lists;
};

// The years are not set here; they are written as zeros.
std::unique_ptr<CHolidayRec> Holiday(int month, int day, int national, const std::string& name) {
    auto rec = std::make_unique<CHolidayRec>();
    rec->month = static_cast<std::uint8_t>(month);
    rec->day = static_cast<std::uint8_t>(day);
    rec->national = national;
    rec->name = name;
    return rec;
}

} // namespace

TEST_F(OptionFileTest, EmptyListsGiveTitleAndOneEmptyLine) {
    ASSERT_TRUE(WriteOptionFile(path, lists));
    // Empty lists get no section at all, not a heading with a count of 0.
    EXPECT_EQ(test::ReadAll(path), kTitle + "\r\n\r\n");
    ASSERT_TRUE(Read());
    EXPECT_TRUE(lists.m_holidays.empty());
    EXPECT_TRUE(sink.ids.empty());
}

TEST_F(OptionFileTest, OneOwnHolidayIsSixLines) {
    lists.m_holidays.push_back(Holiday(11, 1, 0, Utf8ToCp932("創立記念日")));
    ASSERT_TRUE(WriteOptionFile(path, lists));
    // A section is its heading, the number of records, the records one to a line, and an empty
    // line. With the title and the empty line below it that makes six.
    EXPECT_EQ(test::ReadAll(path), kTitle + "\r\n\r\n[Holiday]\r\n1\r\n11,1,0,0,0," +
                                       Utf8ToCp932("創立記念日") + "\r\n\r\n");
}

TEST_F(OptionFileTest, RoundTripKeepsEveryFieldAndOrder) {
    lists.m_holidays.push_back(Holiday(3, 0, 1, Utf8ToCp932("春分の日")));
    // The text is the last field and runs to the end of the line, so its commas must not split it
    // and leading blanks must not be trimmed.
    lists.m_holidays.push_back(Holiday(1, 2, 0, Utf8ToCp932("a, b, c")));
    lists.m_holidays.push_back(Holiday(1, 3, 0, "  leading blanks"));
    lists.m_births.push_back(
        std::make_unique<CBirthRec>(CBirthRec{1965, 7, 4, Utf8ToCp932("花子")}));
    lists.m_words.push_back(std::make_unique<CWordRec>(CWordRec{25, "z,z"}));
    lists.m_times.push_back(std::make_unique<CTimeRec>(CTimeRec{1, 2, "%c, %x"}));
    ASSERT_TRUE(WriteOptionFile(path, lists));
    OptionLists back;
    ASSERT_TRUE(ReadOptionFile(path, back));
    EXPECT_TRUE(sink.ids.empty());
    // Compares all lists and their order in one go. The single fields are checked as well, because
    // a field lost in writing would be missing from both texts.
    EXPECT_EQ(OptionFileText(back), OptionFileText(lists));
    ASSERT_EQ(back.m_holidays.size(), 3u);
    EXPECT_EQ(back.m_holidays[1]->name, Utf8ToCp932("a, b, c"));
    EXPECT_EQ(back.m_holidays[2]->name, "  leading blanks");
    EXPECT_EQ(back.m_births.at(0)->year, 1965);
    EXPECT_EQ(back.m_words.at(0)->text, "z,z");
    EXPECT_EQ(back.m_times.at(0)->format, "%c, %x");
}

TEST_F(OptionFileTest, SectionsInAnyOrderAndRepeatedAreAppended) {
    // Already there before the read, to show that reading adds to the list and does not clear it.
    lists.m_holidays.push_back(Holiday(1, 1, 1, "kept"));
    Write("[Time Stamp]\r\n1\r\n0,0,(%x)\r\n"
          "[Holiday]\r\n1\r\n2,2,0,0,1,b\r\n"
          "\r\nunknown text\r\n"
          "[Holiday]\r\n1\r\n3,3,0,0,0,c\r\n");
    ASSERT_TRUE(Read());
    EXPECT_TRUE(sink.ids.empty());
    ASSERT_EQ(lists.m_holidays.size(), 3u);
    EXPECT_EQ(lists.m_holidays[0]->name, "kept");
    EXPECT_EQ(lists.m_holidays[1]->name, "b");
    EXPECT_EQ(lists.m_holidays[2]->name, "c");
    EXPECT_EQ(lists.m_times.size(), 1u);
}

TEST_F(OptionFileTest, LinesEndedByLineFeedAloneReadTheSame) {
    // The last line has no line end at all and must still count as a record.
    Write("[Short Sentence]\n2\n0,a\n1,b");
    ASSERT_TRUE(Read());
    ASSERT_EQ(lists.m_words.size(), 2u);
    EXPECT_EQ(lists.m_words[1]->text, "b");
}

TEST_F(OptionFileTest, BadLinesAreReportedOnceEachAndDropped) {
    // messages is the number of reports. With a count of 3 the reader takes the record, then
    // "[Birthday]" and "1" as records too: one holiday and two reports. The birthday line is then
    // outside a section and is skipped silently, like the second record under a count of 1. A file
    // that ends before its count is reached is not reported.
    struct Case {
        const char* name;
        const char* text;
        std::size_t messages, holidays, births;
    } cases[] = {
        {"count not a number", "[Holiday]\nabc\n11,1,0,0,0,x\n", 1, 0, 0},
        {"count line missing", "[Holiday]", 1, 0, 0},
        {"bad record among good", "[Holiday]\n3\n1,1,0,0,1,a\nbroken\n2,2,0,0,1,b\n", 1, 2, 0},
        {"empty text", "[Holiday]\n1\n1,1,0,0,1,\n", 1, 0, 0},
        {"count too large swallows the next section",
         "[Holiday]\n3\n1,1,0,0,1,a\n[Birthday]\n1\n2000,1,1,x\n", 2, 1, 0},
        {"count too small leaves lines unread", "[Holiday]\n1\n1,1,0,0,1,a\n2,2,0,0,1,b\n", 0, 1,
         0},
        {"count zero or negative", "[Holiday]\n0\n[Birthday]\n-2\n2000,1,1,x\n", 0, 0, 0},
        {"section names are whole and case-sensitive", "[holiday]\n1\n1,1,0,0,1,a\n [Holiday]\n", 0,
         0, 0},
        {"file ends inside a section", "[Birthday]\n5\n2000,1,1,x\n", 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reading appends, so each case needs lists of its own.
        OptionLists fresh;
        sink.Clear();
        Write(c.text);
        // Broken contents do not make the read fail; what can be read is kept and the result is
        // true.
        ASSERT_TRUE(ReadOptionFile(path, fresh));
        EXPECT_EQ(sink.ids.size(), c.messages);
        for (std::size_t i = 0; i < sink.ids.size(); ++i) {
            EXPECT_EQ(sink.ids[i], ids::OptionFileBroken);
            EXPECT_EQ(sink.texts[i],
                      "以下のオプション設定ファイルが壊れています。\n<" + path + ">");
        }
        EXPECT_EQ(fresh.m_holidays.size(), c.holidays);
        EXPECT_EQ(fresh.m_births.size(), c.births);
    }
}

TEST_F(OptionFileTest, EmptiedTimeStampFormatIsDroppedOnReading) {
    // The writer puts out the record with its empty text, and the reader refuses it just as it
    // refuses a holiday without a name.
    lists.m_times.push_back(std::make_unique<CTimeRec>(CTimeRec{0, 0, ""}));
    ASSERT_TRUE(WriteOptionFile(path, lists));
    OptionLists back;
    ASSERT_TRUE(ReadOptionFile(path, back));
    EXPECT_TRUE(back.m_times.empty());
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::OptionFileBroken});
}

TEST_F(OptionFileTest, MissingFileIsReportedAndChangesNothing) {
    lists.m_words.push_back(std::make_unique<CWordRec>(CWordRec{0, "kept"}));
    EXPECT_FALSE(Read());
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::OptionFileMissing});
    EXPECT_EQ(sink.texts.at(0), "以下のオプション設定ファイルがみつまりません。\n<" + path + ">");
    // A failed read leaves records that were there before it.
    EXPECT_EQ(lists.m_words.size(), 1u);
}

TEST_F(OptionFileTest, ReadOnlyFileNeedsOnlyReadAccessWhenAskedSo) {
    Write("[Short Sentence]\n1\n0,a\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    // Asking for write access fails here and is reported under the same id as a missing file.
    EXPECT_FALSE(ReadOptionFile(path, lists, OptionFileAccess::ReadWrite));
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::OptionFileMissing});
    EXPECT_TRUE(ReadOptionFile(path, lists, OptionFileAccess::Read));
    // One record and not two: the refused read added nothing.
    EXPECT_EQ(lists.m_words.size(), 1u);
}

TEST_F(OptionFileTest, ReadOnlyFileIsNotReplacedAndNothingIsShown) {
    Write("old");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    // A rename over the file would need rights on the folder only, so the save has to look at the
    // rights of the file itself. The caller learns of the refusal from the result alone.
    EXPECT_FALSE(WriteOptionFile(path, lists));
    EXPECT_EQ(test::ReadAll(path), "old");
    EXPECT_TRUE(sink.ids.empty());
}

// Every step of a save failing in turn: creating the temporary file fails
// quietly (the file cannot be written at all); a failed write, flush or
// rename shows the message of its cause. Either way the old file stays whole
// and no temporary file is left behind.
TEST_F(OptionFileTest, FailedSaveKeepsThePreviousFile) {
    // The remainder keeps the keys within 0 to 25 while the text grows to a hundred lines.
    for (int i = 0; i < 100; ++i)
        lists.m_words.push_back(std::make_unique<CWordRec>(CWordRec{i % 26, "a sentence"}));
    // The message follows the cause and not the step: a full disk gives the id 13 above
    // FileErrorNone at the write and at the rename alike, a hard error at the flush the one 10
    // above.
    struct Case {
        unsigned nthCall;
        FileFaults::Kind kind;
        std::vector<unsigned> messages;
    } cases[] = {
        {1, FileFaults::Kind::DiskFull, {}},
        {2, FileFaults::Kind::DiskFull, {ids::FileErrorNone + 13}},   // write
        {1, FileFaults::Kind::ShortWrite, {ids::FileErrorNone + 13}}, // part written, then full
        {3, FileFaults::Kind::HardIO, {ids::FileErrorNone + 10}},     // flush
        {4, FileFaults::Kind::DiskFull, {ids::FileErrorNone + 13}},   // rename
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nthCall);
        Write("previous contents");
        sink.Clear();
        FileFaults::Arm(c.nthCall, c.kind, false);
        const bool written = WriteOptionFile(path, lists);
        FileFaults::Disarm();
        EXPECT_FALSE(written);
        EXPECT_EQ(sink.ids, c.messages);
        EXPECT_EQ(test::ReadAll(path), "previous contents");
        // One entry in the folder is the options file alone, so the temporary file is gone.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
    // The same lists are saved once the fault is off, so none of the failures harmed them or left
    // anything that blocks a later save.
    EXPECT_TRUE(WriteOptionFile(path, lists));
    EXPECT_EQ(test::ReadAll(path), OptionFileText(lists));
}

// The options file and the settings file reached through a symbolic link or
// with a second name: the link stays a link, the other name sees the new
// contents, mode and owner stay.
TEST_F(OptionFileTest, LinkedFilesKeepTheirLinksNamesModeAndOwner) {
    namespace fs = std::filesystem;
    // The real files get a folder of their own, so that the count at the end sees them and
    // left-over files but not the links.
    const fs::path real = dir.Path() / "real";
    fs::create_directories(real);
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> write;
        const char* expected; // a part of the written text
    } cases[] = {
        {"KOYO.OPT",
         [&](const std::string& at) {
             lists.m_holidays.push_back(Holiday(5, 5, 1, "kodomo"));
             return WriteOptionFile(at, lists);
         },
         "kodomo"},
        {"settings.ini",
         [](const std::string& at) { return FileSettingsStore(at).WriteProfileString("Age", "Name", "hanako"); },
         "hanako"},
    };
    for (const auto& c : cases) {
        const std::string file = (real / c.name).string();
        test::WriteAll(file, "old contents\r\n");
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        // Giving a file to another user needs special rights on Linux; without them the test stops
        // here.
        ASSERT_EQ(::chown(file.c_str(), 4321, 4321), 0);
        const std::string link = dir.File(std::string("link-") + c.name);
        const std::string second = dir.File(std::string("second-") + c.name);
        fs::create_symlink(file, link);
        fs::create_hard_link(file, second);

        ASSERT_TRUE(c.write(link)) << c.name;
        // A rename onto the given path would have put a plain file in the place of the link.
        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
        EXPECT_NE(test::ReadAll(file).find(c.expected), std::string::npos) << c.name;
        // A hard link shares the file itself. A new file renamed into place would leave the second
        // name with the old contents.
        EXPECT_EQ(test::ReadAll(second), test::ReadAll(file)) << c.name;
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u) << c.name;
        EXPECT_EQ(st.st_uid, 4321u) << c.name;
        // The real name and the hard link make two; a symbolic link is not counted.
        EXPECT_EQ(st.st_nlink, 2u) << c.name;
    }
    // Nothing left beside the files.
    EXPECT_EQ(std::distance(fs::directory_iterator(real), fs::directory_iterator()), 2);
}

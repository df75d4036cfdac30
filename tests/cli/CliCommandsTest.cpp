// The commands of koyo-cli, called directly with string streams on diaries in
// a temporary folder.

#include "cli/BackupCommand.h"
#include "cli/CliArgs.h"
#include "cli/ExportCommand.h"
#include "cli/InfoCommand.h"
#include "cli/ListCommand.h"
#include "cli/NewCommand.h"
#include "cli/SearchCommand.h"
#include "cli/ShowCommand.h"
#include "cli/WriteCommand.h"
#include "store/DiaryStrings.h"
#include "text/Cp932.h"
#include "store/DiaryFile.h"
#include "support/CliRun.h"
#include "support/TestSupport.h"
#include "support/DiaryFileTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <map>
#include <sstream>

using namespace koyo;
using namespace koyo::cli;

namespace {

using Result = test::CliResult;

// GoogleTest builds a new fixture for each test, so each starts with its own folder, clock and
// message sink, and with no diary until NewCommand makes one. The members are built in the order
// they are declared, so dir has to stay above diary, whose path comes from it.
class CliCommandsTest : public ::testing::Test {
protected:
    Result Run(test::CliCommand command, std::vector<std::string> args,
               const std::string& input = {}) {
        return test::RunCli(command, args, input);
    }
    // The marks are passed on as command line options after the date. ASSERT_EQ returns from this
    // helper alone, so the calling test still runs on after a failed write.
    void Write(const std::string& date, const std::string& text,
               std::vector<std::string> marks = {}) {
        std::vector<std::string> args = {diary, date};
        args.insert(args.end(), marks.begin(), marks.end());
        ASSERT_EQ(Run(WriteCommand, args, text).code, kExitOk) << date;
    }
    // EXPECT_EQ is needed here, as the ASSERT macros return without a value and do not compile in
    // a function that gives back a string.
    std::string Export(const char* format) {
        Result r = Run(ExportCommand, {diary, "--format", format});
        EXPECT_EQ(r.code, kExitOk);
        return r.out;
    }
    // Every file of the folder with its bytes.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        // Keyed by file name, so comparing two of these maps shows a file added, removed or
        // changed, and not just a change to the diary.
        for (const auto& item : std::filesystem::directory_iterator(dir.Path()))
            files[item.path().filename().string()] = test::ReadAll(item.path().string());
        return files;
    }
    // The stored text of a day, as CP932 bytes; nullopt when the day has no head block.
    std::optional<std::string> StoredText(std::uint16_t y, std::uint8_t m, std::uint8_t d,
                                          std::uint8_t* weather = nullptr) {
        // Goes to the store directly rather than through ShowCommand, so that the tests see the
        // bytes kept in the diary and not their conversion back to UTF-8.
        CDiaryFile store(KIND_DIARY);
        EXPECT_TRUE(store.Open(diary, true));
        auto entry = store.GetEntry(y, m, d);
        // Head block 0 means the day has no stored entry. That gives nullopt and leaves *weather
        // alone, while a day kept for its marks alone gives an empty string.
        if (!entry || entry->headBlock == 0)
            return std::nullopt;
        if (weather)
            *weather = entry->weather;
        // A text that cannot be read also comes back as an empty string, so a test that expects ""
        // does not tell the two apart.
        return store.ReadEntryText(entry->headBlock).value_or("");
    }

    test::TempDir dir;
    // Tests rely on this moment: InfoShowsTheHeader expects it as the creation time, and the
    // backup test expects 20260401 in a file name.
    test::ScopedClock clock{DateTime(2026, 4, 1, 21, 30, 0)};
    test::RecordingSink sink;
    // The name is not ASCII on purpose of coverage: the commands and the messages that quote the
    // path have to carry it through unchanged.
    std::string diary = dir.File("日記.dyr");
};

// The page holds the same month and day of three years, newest first, with a blank line between
// them. 2025 has no entry and still gets its heading, with both marks 0. The first text ends in a
// line end and the second does not, yet each is printed with exactly one.
TEST_F(CliCommandsTest, NewWriteShowRoundTrip) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    Write("2026-04-01", "桜が満開。\n夜は鍋 😀\n", {"--weather", "3", "--feeling", "12"});
    Write("2024-04-01", "二年前の今日");
    Result r = Run(ShowCommand, {diary, "2026-04-01"});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.out, "2026-04-01 (水) weather 3 feeling 12\n桜が満開。\n夜は鍋 😀\n"
                     "\n2025-04-01 (火) weather 0 feeling 0\n"
                     "\n2024-04-01 (月) weather 0 feeling 0\n二年前の今日\n");
    EXPECT_TRUE(sink.ids.empty());
}

// Of the three years on this page just 2024 has the day. The other two keep their places, with
// ---- where the weekday would stand, so the page still has three headings.
TEST_F(CliCommandsTest, ShowGivesThePlaceholderFor29FebruaryOfCommonYears) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    Write("2024-02-29", "閏日");
    Result r = Run(ShowCommand, {diary, "2024-02-29"});
    EXPECT_EQ(r.out, "2024-02-29 (木) weather 0 feeling 0\n閏日\n"
                     "\n2023-02-29 ---- weather 0 feeling 0\n"
                     "\n2022-02-29 ---- weather 0 feeling 0\n");
    // The page of the first year reaches before 1900 the same way.
    EXPECT_EQ(Run(ShowCommand, {diary, "1900-01-01"}).out,
              "1900-01-01 (月) weather 0 feeling 0\n\n1899-01-01 ---- weather 0 feeling 0\n"
              "\n1898-01-01 ---- weather 0 feeling 0\n");
}

TEST_F(CliCommandsTest, LineEndsAreStoredAsCrLf) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    // The text mixes the three line ends, LF, CRLF and a lone CR. Each has to become one CRLF; the
    // CRLF already there must not turn into two line ends.
    Write("2026-01-01", "一\n二\r\n三\r四");
    // The UTF-8 mark that some editors put at the head of a file. It is dropped before the text is
    // stored.
    const std::string byteOrderMark = "\xEF\xBB\xBF";
    Write("2026-01-02", byteOrderMark + "BOMは本文ではない");
    EXPECT_EQ(StoredText(2026, 1, 1), Utf8ToCp932("一\r\n二\r\n三\r\n四"));
    EXPECT_EQ(StoredText(2026, 1, 2), Utf8ToCp932("BOMは本文ではない"));
    // A character CP932 lacks is kept by the codec's escape and comes back.
    Write("2026-01-03", "😀");
    // The one character takes nine ASCII bytes in the diary, and the JSON export below turns them
    // back into the character.
    EXPECT_EQ(StoredText(2026, 1, 3), "&#x1F600;");
    EXPECT_NE(Export("json").find(R"("text": "😀")"), std::string::npos);
}

// Marks that are not given keep their values, so the second write leaves weather 2 and the day
// survives with an empty text. Setting the weather to 0 takes away the last thing that held the
// entry, and the day is gone.
TEST_F(CliCommandsTest, EmptyInputClearsTheTextAndKeepsMarks) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    Write("2026-05-05", "こどもの日", {"--weather", "2"});
    Write("2026-05-05", "");
    std::uint8_t weather = 0;
    EXPECT_EQ(StoredText(2026, 5, 5, &weather), "") << "the marks keep the day";
    EXPECT_EQ(weather, 2);
    Write("2026-05-05", "", {"--weather", "0"});
    EXPECT_EQ(StoredText(2026, 5, 5), std::nullopt) << "no text and no marks: no entry";
    // An empty text with no marks on an unwritten day stores nothing at all.
    const auto before = Files();
    Write("2026-05-06", "", {"--weather", "0", "--feeling", "0"});
    // The whole folder is compared, so a save that left the diary's bytes alike but touched
    // another file here would fail as well.
    EXPECT_EQ(Files(), before);
}

// The second write gives the feeling in the --name=value form and leaves out the weather: 7
// becomes 9, 4 stays, and the text is replaced.
TEST_F(CliCommandsTest, MarksNotGivenStayAsTheyWere) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    Write("2026-07-07", "七夕", {"--weather", "4", "--feeling", "7"});
    Write("2026-07-07", "七夕の夜", {"--feeling=9"});
    EXPECT_TRUE(Run(ShowCommand, {diary, "2026-07-07"})
                    .out.starts_with("2026-07-07 (火) weather 4 feeling 9\n七夕の夜\n"));
}

TEST_F(CliCommandsTest, WriteKeepsThePreviousVersion) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    Write("2026-01-01", "元日");
    // Taken between the two writes, so it holds 1 January without 2 January. The second write has
    // to leave exactly these bytes at the previous version's path.
    const std::string before = test::ReadAll(diary);
    Write("2026-01-02", "二日");
    EXPECT_EQ(test::ReadAll(CDiaryFile::PreviousVersionPath(diary)), before);
}

// The days are written out of order, 2026 before 2024, to show that the export sorts them. 1 June
// 2025 has marks and no text and is still exported; 1 January 2025 is written and then cleared,
// has no marks, and must not appear.
TEST_F(CliCommandsTest, ExportHasEveryWrittenDayInDateOrder) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    Write("2026-01-05", "新しい年");
    Write("2024-12-31", "古い年");
    Write("2025-06-01", "", {"--weather", "5"}); // marks only
    Write("2025-01-01", "消す");
    Write("2025-01-01", "");
    EXPECT_EQ(
        Export("json"),
        "[\n"
        R"(  {"year": 2024, "month": 12, "day": 31, "weekday": "火", "weather": 0, "feeling": 0, "text": "古い年"},)"
        "\n"
        R"(  {"year": 2025, "month": 6, "day": 1, "weekday": "日", "weather": 5, "feeling": 0, "text": ""},)"
        "\n"
        R"(  {"year": 2026, "month": 1, "day": 5, "weekday": "月", "weather": 0, "feeling": 0, "text": "新しい年"})"
        "\n]\n");
    // In the text form a blank line stands between days, with none before the first or after the
    // last. The day with marks alone is a heading with no text line.
    EXPECT_EQ(Export("text"), "2024-12-31 (火) weather 0 feeling 0\n古い年\n"
                              "\n2025-06-01 (日) weather 5 feeling 0\n"
                              "\n2026-01-05 (月) weather 0 feeling 0\n新しい年\n");
    EXPECT_NE(Export("markdown").find("## 2025-06-01 (日)\n\n*weather 5, feeling 0*\n"),
              std::string::npos);
}

TEST_F(CliCommandsTest, ExportKeepsQuotesBackslashesAndControlsInJson) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    Write("2026-03-03", "\"雛\" \\ \t\x01\n");
    EXPECT_NE(Export("json").find(R"("text": "\"雛\" \\ \t\u0001\r\n")"), std::string::npos);
}

// An empty diary is no error. JSON still has to be a valid array, while the text form has nothing
// to print.
TEST_F(CliCommandsTest, ExportOfAnEmptyDiary) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    EXPECT_EQ(Export("json"), "[]\n");
    EXPECT_EQ(Export("text"), "");
}

TEST_F(CliCommandsTest, TextLimitIsCountedInDiaryBytes) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    // 16,719 kanji and one line end: 33,438 + 2 = 33,440 bytes in the diary.
    std::string fits;
    // As UTF-8 this input is 16,719 x 3 + 1 = 50,158 bytes, well over the limit. It is accepted
    // because the length is measured after conversion to CP932, where a kanji takes two bytes.
    for (int i = 0; i < 16719; ++i)
        fits += "日";
    fits += "\n";
    Write("2026-08-01", fits);
    EXPECT_EQ(StoredText(2026, 8, 1)->size(), kMaxTextLength);
    const auto before = Files();
    // One ASCII letter more makes 33,441 bytes. The message has to name that figure, and the
    // refused write must leave the files as they were.
    Result r = Run(WriteCommand, {diary, "2026-08-02"}, fits + "x");
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_NE(r.err.find("33441"), std::string::npos) << r.err;
    EXPECT_EQ(Files(), before);
}

// An endless standard input is read only as far as a day's text can reach.
TEST_F(CliCommandsTest, WriteStopsReadingPastTheLimit) {
    struct Endless : std::streambuf {
        char chunk[4096];
        std::size_t given = 0;
        // Called when the buffer is used up. It hands out another 4,096 letters through setg and
        // returns the first without stepping past it, as streambuf requires. given therefore
        // counts what was offered, in whole chunks.
        int_type underflow() override {
            if (given >= (64u << 20)) // a bound for the test only
                return traits_type::eof();
            std::fill(std::begin(chunk), std::end(chunk), 'y');
            setg(chunk, chunk, chunk + sizeof chunk);
            given += sizeof chunk;
            return 'y';
        }
    } endless;
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    std::istream in(&endless);
    std::ostringstream out, err;
    // Called directly, as Run takes its input as a finished string and could not pass on an
    // endless stream.
    EXPECT_EQ(WriteCommand({diary, "2026-08-03"}, in, out, err), kExitFailure);
    // With a limit of 33,440 bytes the bound is 4 x 33,440 + 8,192 = 141,952, or 34 chunks of
    // 4,096. The factor leaves room for UTF-8 being longer than the stored text, the rest for
    // buffering.
    EXPECT_LT(endless.given, 4 * kMaxTextLength + 8192);
    EXPECT_NE(err.str().find("longer"), std::string::npos) << err.str();
}

// Days that share their blocks are reported and left out; the export stays
// the size of what the diary really holds.
TEST_F(CliCommandsTest, ExportLeavesOutDaysThatShareBlocks) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    Write("2026-01-01", std::string(30000, 'x'));
    Write("2026-01-02", "ふつうの日");
    std::uint16_t yearBlock = 0, head = 0;
    {
        // The store goes out of scope before the file is rewritten below; it serves just to look
        // up the two block numbers.
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(diary, true));
        yearBlock = store.Header().YearBlockOf(2026);
        head = store.GetEntry(2026, 1, 1)->headBlock;
    }
    std::string bytes = test::ReadAll(diary);
    // Slots count from 0 for 1 January, so 10 is 11 January. The year has 366 slots with 29
    // February always among them, which makes 31 December slot 365 even in 2026. 2 January, slot
    // 1, stays untouched.
    for (unsigned slot = 10; slot < 366; ++slot) { // every later day names the long day's head
        // Block 1 starts at byte 4,096, hence the + 3, and the day slots are two bytes each after
        // the block's first four. With year block 1, slot 10 lies at 4,096 + 4 + 20 = 4,120.
        const std::size_t at = (yearBlock + 3u) * 1024u + 4 + 2 * slot;
        // Block numbers are stored low byte first.
        bytes[at] = static_cast<char>(head & 0xFF);
        bytes[at + 1] = static_cast<char>(head >> 8);
    }
    test::WriteAll(diary, bytes);
    Result r = Run(ExportCommand, {diary, "--format", "text"});
    // The export still prints the sound day, but the exit code has to tell that something was left
    // out. 1 January goes too, although its text was written there first: once the blocks are
    // shared, none of the days naming them is exported. Otherwise 357 days of 30,000 bytes would
    // come to over 10 million.
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_EQ(r.out, "2026-01-02 (金) weather 0 feeling 0\nふつうの日\n");
    // The store's message once, not once per day; each day left out by its date.
    EXPECT_EQ(std::count(sink.ids.begin(), sink.ids.end(), ids::BrokenFile), 1);
    // Samples of the days left out: the one that was really written, the first slot changed and
    // the last.
    for (const char* date : {"2026-01-01", "2026-01-11", "2026-12-31"})
        EXPECT_NE(r.err.find(diary + ": not exported: " + date + ": damaged\n"), std::string::npos)
            << date;
    EXPECT_EQ(r.err.find("2026-01-02"), std::string::npos);
}

TEST_F(CliCommandsTest, InfoShowsTheHeader) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    // The clock moves after the diary is made and before the writes, so that the creation time and
    // the last save differ and cannot be mixed up unnoticed.
    clock.Set(DateTime(2026, 4, 2, 7, 0, 0));
    Write("2025-04-01", "a");
    Write("2026-04-01", "b");
    Result r = Run(InfoCommand, {diary});
    EXPECT_EQ(r.code, kExitOk);
    // %c depends on the locale, so the expected text is made with the same Format call instead of
    // being spelled out.
    const std::string created = DateTime(2026, 4, 1, 21, 30, 0).Format("%c");
    const std::string saved = DateTime(2026, 4, 2, 7, 0, 0).Format("%c");
    // The size follows from the blocks: 4,096 + 4 x 1,024 = 8,192 bytes. The empty diary further
    // down has no blocks and is 4,096 bytes.
    EXPECT_EQ(r.out, "kind: diary\nformat version: 3.0\npassword: none\n"
                     "first year: 2025\nlast year: 2026\nblocks: 4\nsize: 8192 bytes\n"
                     "created: " +
                         created + "\nlast save: " + saved + "\nlast backup: none\n");
    // The file does not exist yet, so the command fails. The next line creates it and the same
    // command then succeeds.
    EXPECT_EQ(Run(InfoCommand, {dir.File("empty.dyr")}).code, kExitFailure);
    ASSERT_EQ(Run(NewCommand, {dir.File("empty.dyr")}).code, kExitOk);
    EXPECT_NE(Run(InfoCommand, {dir.File("empty.dyr")})
                  .out.find("first year: none\nlast year: none\nblocks: 0\nsize: 4096 bytes\n"),
              std::string::npos);
}

// The window holds an open diary for writing: the reading commands still read
// its last saved state, and only a second writer is refused.
TEST_F(CliCommandsTest, ReadingCommandsWorkWhileTheDiaryIsOpenForWriting) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    Write("2026-04-01", "saved");
    // Stands in for the window and stays open to the end of the test, so each command below meets
    // a diary that is held.
    CDiaryFile window(KIND_DIARY);
    ASSERT_TRUE(window.Open(diary, false));
    // Position 0 means the output begins with this day; the two earlier years that follow on the
    // page do not matter here.
    EXPECT_EQ(Run(ShowCommand, {diary, "2026-04-01"}).out.find("2026-04-01 (水) weather 0 feeling 0\nsaved\n"),
              0u);
    EXPECT_EQ(Run(InfoCommand, {diary}).code, kExitOk);
    EXPECT_NE(Run(ExportCommand, {diary, "--format", "text"}).out.find("saved"),
              std::string::npos);
    // Checked before the second writer is tried, to show that reading gave no message; the one
    // message expected afterwards then belongs to the write.
    EXPECT_TRUE(sink.ids.empty());
    EXPECT_EQ(Run(WriteCommand, {diary, "2026-04-02"}, "x").code, kExitFailure);
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::FileErrorNone + 11});
}

// Both kinds share the file format, so InfoCommand reads the header and names the kind.
// WriteCommand has to refuse the file by its kind, with a message of its own, and leave it
// unchanged.
TEST_F(CliCommandsTest, AnniversaryFileIsNoDiary) {
    const std::string anniv = dir.File("MYANIV.365");
    {
        CDiaryFile store(KIND_ANNIV);
        ASSERT_TRUE(store.Create() && store.Save(anniv, false, false));
    }
    EXPECT_NE(Run(InfoCommand, {anniv}).out.find("kind: anniversary\n"), std::string::npos);
    const auto before = Files();
    EXPECT_EQ(Run(WriteCommand, {anniv, "2026-01-01"}, "x").code, kExitFailure);
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::AnnivAsDiary});
    EXPECT_EQ(Files(), before);
}

TEST_F(CliCommandsTest, PasswordProtectedDiaryIsNotOpened) {
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Create());
        // The password mark is set through the test access, then the header is written and the
        // file saved. The && keeps that order and stops at the first step that fails.
        DiaryFileTestAccess::MarkPasswordSet(store);
        ASSERT_TRUE(DiaryFileTestAccess::WriteHeader(store) && store.Save(diary, false, false));
    }
    const auto before = Files();
    const std::pair<test::CliCommand, std::vector<std::string>> commands[] = {
        {ShowCommand, {diary, "2026-01-01"}},
        {WriteCommand, {diary, "2026-01-01"}},
        {ExportCommand, {diary, "--format", "json"}},
    };
    for (const auto& [command, args] : commands) {
        // The input matters to WriteCommand, which must not store it; the other two commands are
        // given it just to keep the loop simple.
        Result r = Run(command, args, "秘密");
        EXPECT_EQ(r.code, kExitFailure);
        EXPECT_NE(r.err.find("password"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(Files(), before);
    // The header can still be read without the password, so InfoCommand reports that one is set.
    EXPECT_NE(Run(InfoCommand, {diary}).out.find("password: set\n"), std::string::npos);
}

// Every bad value leaves every file of the folder as it was, shows the
// system's message (or a clear one of the command line) and exits non-zero.
TEST_F(CliCommandsTest, BadInputChangesNothing) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    // Several cases below aim at this same day, so a bad write that got through would change an
    // existing text and marks, not just add a day.
    Write("2026-04-01", "元の本文", {"--weather", "1"});
    const std::string text = dir.File("note.txt");
    test::WriteAll(text, "ただのテキストファイルです。\r\n");
    // These two bytes are a character in Shift-JIS but not valid UTF-8, as 0x82 cannot begin a
    // sequence.
    const std::string bad = "\x82\xA0 Shift-JIS";
    const auto badDate = [](const std::string& date) {
        return "指定した日付 " + date + " は間違っています。";
    };
    const std::string badMark = "0 から 12 迄の整数を入力してください。";
    const std::string notDiary = text + " は百葉記KOYOのファイルではありません。";
    const std::string missing = dir.File("missing.dyr");
    // With an id, the message must reach the sink once and match the text in full. With 0 it is
    // the command line's own: the sink stays empty and the error stream has to contain the given
    // part.
    struct Case {
        test::CliCommand command;
        std::vector<std::string> args;
        std::string input;
        unsigned id;         // the message shown, 0 for none
        std::string message; // its text, or a part of the command line's own message
    } cases[] = {
        // clang-format off
        {WriteCommand, {diary, "1899-12-31"}, "x", ids::BadDate, badDate("1899-12-31")},
        {WriteCommand, {diary, "3001-01-01"}, "x", ids::BadDate, badDate("3001-01-01")},
        {WriteCommand, {diary, "1999-02-29"}, "x", ids::BadDate, badDate("1999-02-29")},
        {WriteCommand, {diary, "2026-13-01"}, "x", ids::BadDate, badDate("2026-13-01")},
        {WriteCommand, {diary, "abc"}, "x", ids::BadDate, badDate("abc")},
        {WriteCommand, {diary, "2026-04-01x"}, "x", ids::BadDate, badDate("2026-04-01x")},
        {ShowCommand, {diary, "1999-02-29"}, "", ids::BadDate, badDate("1999-02-29")},
        {WriteCommand, {diary, "2026-04-01", "--weather", "13"}, "x", ids::ParseIntRange, badMark},
        {WriteCommand, {diary, "2026-04-01", "--feeling", "-1"}, "x", ids::ParseIntRange, badMark},
        {WriteCommand, {diary, "2026-04-01", "--weather=x"}, "x", ids::ParseIntRange, badMark},
        {WriteCommand, {text, "2026-04-01"}, "x", ids::NotKoyoFile, notDiary},
        {ShowCommand, {text, "2026-04-01"}, "", ids::NotKoyoFile, notDiary},
        {ExportCommand, {text, "--format", "json"}, "", ids::NotKoyoFile, notDiary},
        {InfoCommand, {text}, "", ids::NotKoyoFile, notDiary},
        {WriteCommand, {missing, "2026-04-01"}, "x", ids::FileErrorNone + 2, missing + " が見つかりません。"},
        {WriteCommand, {diary, "2026-04-01"}, bad, 0, "not UTF-8"},
        {NewCommand, {diary}, "", 0, "already exists"},
        {NewCommand, {text}, "", 0, "already exists"},
        // clang-format on
    };
    // Taken after note.txt is written, so the cases also show that NewCommand does not overwrite a
    // file that is no diary, and that writing to missing.dyr does not create it.
    const auto before = Files();
    for (const auto& c : cases) {
        // Messages of the case before would otherwise be counted with this one.
        sink.Clear();
        Result r = Run(c.command, c.args, c.input);
        const std::string what = c.args.back();
        EXPECT_EQ(r.code, kExitFailure) << what;
        EXPECT_EQ(r.out, "") << what;
        if (c.id != 0) {
            EXPECT_EQ(sink.ids, std::vector<unsigned>{c.id}) << what;
            EXPECT_EQ(sink.texts, std::vector<std::string>{c.message}) << what;
        } else {
            EXPECT_TRUE(sink.ids.empty()) << what;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << what << ": " << r.err;
        }
        EXPECT_EQ(Files(), before) << what;
    }
}

// A command line of the wrong shape is told apart from a bad value: it has its own exit code and
// prints the usage on the error stream, with no message through the sink. The cases are missing
// and surplus arguments, an option without its value, an unknown option and an unknown format.
TEST_F(CliCommandsTest, WrongCommandLinesGiveTheUsage) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    const auto before = Files();
    struct Case {
        test::CliCommand command;
        std::vector<std::string> args;
    } cases[] = {
        {NewCommand, {}},
        {NewCommand, {diary, "extra"}},
        {WriteCommand, {diary}},
        {WriteCommand, {diary, "2026-04-01", "--weather"}},
        {WriteCommand, {diary, "2026-04-01", "--mood", "3"}},
        {ShowCommand, {diary}},
        {InfoCommand, {}},
        {ExportCommand, {diary}},
        {ExportCommand, {diary, "--format", "xml"}},
    };
    for (const auto& c : cases) {
        Result r = Run(c.command, c.args, "x");
        EXPECT_EQ(r.code, kExitUsage) << c.args.size();
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
    EXPECT_TRUE(sink.ids.empty());
    EXPECT_EQ(Files(), before);
}

// A found day gives one line of its text, the one that holds the word, and counts once: the word
// stands twice in the line of 2024 and the total is still 1.
TEST_F(CliCommandsTest, SearchPrintsTheLineOfEachFoundDay) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    Write("2024-06-10", "朝から雨。\n庭の紫陽花が咲いた。紫陽花は青い。\n");
    Write("2025-06-11", "あじさい寺へ行く");
    Write("2026-06-12", "ｱｼﾞｻｲの鉢");
    Result r = Run(SearchCommand, {diary, "紫陽花"});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.out, "2024-06-10 (月) 庭の紫陽花が咲いた。紫陽花は青い。\n1件\n");
    // With --fold the full-width katakana word also finds hiragana and half-width katakana, where
    // the voiced sound takes a character of its own. Without it, the same word finds nothing
    // further down.
    r = Run(SearchCommand, {diary, "アジサイ", "--fold", "--from", "2025"});
    EXPECT_EQ(r.out, "2025-06-11 (水) あじさい寺へ行く\n2026-06-12 (金) ｱｼﾞｻｲの鉢\n2件\n");
    // The years of a range are included: --to 2025 keeps the day in 2025 and drops the one in
    // 2026.
    r = Run(SearchCommand, {diary, "アジサイ", "--fold", "--to", "2025"});
    EXPECT_EQ(r.out, "2025-06-11 (水) あじさい寺へ行く\n1件\n");
    EXPECT_EQ(Run(SearchCommand, {diary, "アジサイ"}).out, "0件\n");
    EXPECT_TRUE(sink.ids.empty());
}

// A found day whose text is cut short by damage is listed with its line,
// and the damage is told once, by the search, not again for the line.
TEST_F(CliCommandsTest, SearchTellsTheDamageOfAFoundDayOnce) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    // The first line takes 22 bytes with its line end, and the 2,000 letters carry the text past
    // one block of 1,024. The word lies near the start, ahead of the damage made below.
    Write("2026-06-10", "庭の紫陽花が咲いた。\n" + std::string(2000, 'x'));
    std::uint16_t head = 0;
    {
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(diary, true));
        head = store.GetEntry(2026, 6, 10)->headBlock;
    }
    std::string bytes = test::ReadAll(diary);
    // The two bytes at offset 810 of the head block name the next block of the text. The + 3
    // counts the file's first 4,096 bytes, as block numbers start at 1.
    const std::size_t firstMore = (head + 3u) * 1024u + 810;
    // Low byte first, this makes 0xF000, or block 61,440, which would lie some 62 million bytes
    // into the file.
    bytes[firstMore] = 0;
    bytes[firstMore + 1] = static_cast<char>(0xF0); // a block beyond the file
    test::WriteAll(diary, bytes);
    Result r = Run(SearchCommand, {diary, "紫陽花"});
    EXPECT_EQ(r.out, "2026-06-10 (水) 庭の紫陽花が咲いた。\n1件\n");
    EXPECT_EQ(std::count(sink.ids.begin(), sink.ids.end(), ids::BrokenFile), 1);
    sink.ids.clear();
}

// The order of the checks shows in the second case, where both the word and the year are bad and
// just the missing word is told. The years 1899 and 3001 lie one outside the range at either end.
TEST_F(CliCommandsTest, SearchRefusesAnEmptyWordAndBadRanges) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    struct Case {
        std::vector<std::string> args;
        unsigned message;
    } cases[] = {
        {{diary, ""}, ids::SearchKeyRequired},
        {{diary, "", "--from", "1899"}, ids::SearchKeyRequired},
        {{diary, "x", "--from", "1899"}, ids::SearchYearRange},
        {{diary, "x", "--to", "3001"}, ids::SearchYearRange},
        {{diary, "x", "--from", "1996", "--to", "1995"}, ids::SearchYearOrder},
        {{diary, "x", "--from", "nineteen"}, ids::ParseUnsigned},
    };
    for (const Case& c : cases) {
        sink.Clear();
        EXPECT_EQ(Run(SearchCommand, c.args).code, kExitFailure);
        EXPECT_EQ(sink.ids, std::vector<unsigned>{c.message});
    }
    // Leaving the word out is a wrong command line and gives the usage code; an empty word, as
    // above, is a bad value and gives a message.
    EXPECT_EQ(Run(SearchCommand, {diary}).code, kExitUsage);
}

// Without an option each day of the year has a line, so a leap year gives 366 and a common one
// 365. Just the first line of a text is shown. A day with marks alone looks like an unwritten one
// and --written leaves it out.
TEST_F(CliCommandsTest, ListPrintsTheDayLinesOfAYear) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    Write("2024-02-29", "閏日\n二行目");
    Write("2024-03-01", "", {"--weather", "2"}); // marks only: not written
    Result all = Run(ListCommand, {diary, "2024"});
    EXPECT_EQ(all.code, kExitOk);
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 366);
    // The two spaces after the weekday are printed on days without text too.
    EXPECT_NE(all.out.find("02/28 (水)  \n02/29 (木)  閏日\n03/01 (金)  \n"), std::string::npos);
    EXPECT_EQ(Run(ListCommand, {diary, "2024", "--written"}).out, "02/29 (木)  閏日\n");
    Result common = Run(ListCommand, {diary, "2023"});
    EXPECT_EQ(std::count(common.out.begin(), common.out.end(), '\n'), 365);
    EXPECT_EQ(Run(ListCommand, {diary, "3001"}).code, kExitFailure);
}

// A year of 0 marks a text that must be refused. 2000 is a leap year and 1900 is not, being
// divisible by 100 but not by 400. A month or day may have one digit, but 004 is refused, as is a
// year of two digits.
TEST(CliArgsTest, DatesAtTheEdgesAndShortForms) {
    test::RecordingSink sink;
    struct Case {
        const char* text;
        int year, month, day;
    } cases[] = {
        {"1900-01-01", 1900, 1, 1},
        {"3000-12-31", 3000, 12, 31},
        {"2000-02-29", 2000, 2, 29},
        {"2026-4-1", 2026, 4, 1},
        {"2026-04-31", 0, 0, 0},
        {"1900-02-29", 0, 0, 0},
        {"26-04-01", 0, 0, 0},
        {"2026-004-01", 0, 0, 0},
        {"2026-04-", 0, 0, 0},
        {"+2026-04-01", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto date = ParseDate(c.text);
        ASSERT_EQ(date.has_value(), c.year != 0) << c.text;
        if (date) {
            // The outer parentheses keep the commas inside the braces from being read as further
            // arguments of the macro.
            EXPECT_EQ((std::tuple{int{date->year}, int{date->month}, int{date->day}}),
                      (std::tuple{c.year, c.month, c.day}));
        }
    }
    // Seven of the cases are refused, and each refusal shows one message; the accepted dates show
    // none.
    EXPECT_EQ(sink.ids.size(), 7u);
}

// After a bare -- the rest is taken as file names, so --odd.dyr is not read as an unknown option.
// The -- itself is not among the names.
TEST(CliArgsTest, FileNamesMayStartWithDashesAfterTheEnd) {
    ParsedArgs parsed;
    ASSERT_TRUE(SplitArgs({"--format", "json", "--", "--odd.dyr"}, {"format"}, parsed));
    EXPECT_EQ(parsed.positional, std::vector<std::string>{"--odd.dyr"});
    EXPECT_EQ(*parsed.Option("format"), "json");
}

} // namespace

TEST_F(CliCommandsTest, BackupMakesAnExactCopyAndLeavesTheDiaryAsItWas) {
    ASSERT_EQ(Run(NewCommand, {diary}).code, kExitOk);
    Write("2026-04-01", "今日のこと");
    const std::string before = test::ReadAll(diary);
    const std::string folder = dir.File("usb");
    // The folder is not there yet, and the command reports that instead of creating it.
    EXPECT_EQ(Run(BackupCommand, {diary, folder}).code, kExitFailure); // no such folder
    EXPECT_TRUE(sink.Saw(ids::BackupFolderNotReady));

    std::filesystem::create_directory(folder);
    // The slash at the end must not be doubled in the path that is printed.
    Result r = Run(BackupCommand, {diary, folder + "/"});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.out, folder + "/日記.dyr\n");
    EXPECT_EQ(test::ReadAll(folder + "/日記.dyr"), before);
    // The backup leaves no trace in the diary itself, not even a changed header.
    EXPECT_EQ(test::ReadAll(diary), before);

    // With --keep the name carries the day of the fixture's clock, so this copy stands beside the
    // undated one. To keep 0 copies is refused as a wrong command line.
    r = Run(BackupCommand, {diary, folder, "--keep", "3"});
    EXPECT_EQ(r.out, folder + "/日記.20260401.dyr\n");
    EXPECT_EQ(Run(BackupCommand, {diary, folder, "--keep", "0"}).code, kExitUsage);
}

// Converting the old text formats: what each kind of line does, the password
// and line key of version 1.1, the NAME.OLD file, and a folder left as it was
// when any step fails.

#include "store/DiaryStrings.h"
#include "store/DiaryFile.h"
#include "store/LegacyImportReader.h"
#include "store/LegacyLineReader.h"
#include "store/PasswordLine.h"
#include "store/PasswordScramble.h"
#include "support/TestSupport.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace koyo;
using koyo::test::ReadAll;
using koyo::test::WriteAll;

namespace {

// Source literals are UTF-8, but the old text files and the entries read back hold CP932, so
// Japanese text passes through here on both sides of a comparison.
std::string Cp932(std::string_view utf8) { return Utf8ToCp932(utf8); }

// A text file as the old program wrote it: CP932 lines ending in CR LF.
std::string TextFile(std::initializer_list<std::string> lines) {
    std::string file;
    for (const std::string& line : lines)
        file += line + "\r\n";
    return file;
}

// The version is appended as given, so a test can also pass malformed ones such as "1." or "-1.0".
std::string Header(const char* version) { return Cp932("百葉記KOYO ") + version; }

class LegacyImportTest : public ::testing::Test {
protected:
    // Arm and Disarm are static calls, so an armed fault does not end with the fixture object.
    // Disarming here keeps it out of the next test even when an ASSERT leaves a test early.
    void TearDown() override { FileFaults::Disarm(); }

    // Writes the file, converts it, and opens the container made of it.
    std::unique_ptr<CDiaryFile> Convert(const std::string& content, std::uint16_t kind = KIND_DIARY) {
        WriteAll(path, content);
        auto store = std::make_unique<CDiaryFile>(kind);
        // On failure the store is destroyed together with its errors and the caller sees only
        // null. Tests that check the messages therefore open a CDiaryFile of their own.
        if (!store->Open(path, false))
            return nullptr;
        return store;
    }

    static std::string Text(CDiaryFile& store, int y, int m, int d) {
        return test::EntryText(store, y, m, d);
    }

    // File names with their contents, so comparing two snapshots shows a changed file as well as a
    // left-over or missing one.
    std::map<std::string, std::string> Folder() const { return test::FolderContents(dir.Path()); }

    test::ScopedFastPasswordHashes fast;
    test::RecordingSink sink;
    test::ScopedClock clock{DateTime(2026, 12, 20, 10, 0, 0)};
    test::TempDir dir;
    // Must stay below dir: members are built in the order of declaration, and this initializer
    // calls dir.File.
    std::string path = dir.File("diary.txt");
};

TEST_F(LegacyImportTest, OldDiaryBecomesAContainerBesideItsText) {
    // A .@ line sets month and day, and each .$ line after it opens the entry of one year with its
    // two marks. So 4/1 gets an entry for 2025 with marks 3 and 5, and a second one for 2024
    // without marks.
    const std::string content = TextFile({
        Header("1.0"),
        Cp932("メモ: どの日にも属さない行"),
        ".@4/1",
        ".$2025,3,5",
        Cp932("花見に行った。"),
        Cp932("夜は鍋。"),
        ".$2024,0,0",
        "first line",
        ".@a is an ordinary text line",
        ".@12/31",
        ".$2026,1,2",
        "end of year",
    });
    auto store = Convert(content);
    ASSERT_TRUE(store);
    // The line ahead of the first .@ must not turn up in this entry, and each text line ends in CR
    // LF again.
    EXPECT_EQ(Text(*store, 2025, 4, 1), Cp932("花見に行った。\r\n夜は鍋。\r\n"));
    auto marked = store->GetEntry(2025, 4, 1);
    EXPECT_EQ(marked->weather, 3);
    EXPECT_EQ(marked->feeling, 5);
    // ".@a" has no number after the mark, so it does not change the date and stays text of the
    // open entry.
    EXPECT_EQ(Text(*store, 2024, 4, 1), "first line\r\n.@a is an ordinary text line\r\n");
    EXPECT_EQ(Text(*store, 2026, 12, 31), "end of year\r\n");
    EXPECT_FALSE(store->HasPassword());
    // The first year is the lowest one found, not the first one read: 2025 stands before 2024 in
    // the text.
    EXPECT_EQ(store->Header().firstYear, 2024);
    EXPECT_EQ(ReadAll(path + ".OLD"), content);
    // The container and the .OLD file, and no temporary file beside them.
    EXPECT_EQ(Folder().size(), 2u);
    EXPECT_TRUE(store->TakeErrors().empty());
}

// Lines that name no day to store: their text goes nowhere or to the entry before.
TEST_F(LegacyImportTest, LinesOutsideAStorableDay) {
    auto store = Convert(TextFile({
        Header("1.0"),
        ".$2025,1,1", "before any date",                 // no date yet: dropped
        ".@2/28", ".$1899,1,1", "too early",             // years outside 1900..3099
        ".$3100,1,1", "too late",
        ".$2025,2,3", "kept",
        ".@2/30", "still 28 February",                   // no such day: ignored
        ".@13/1", "and this too",
        ".$2025,4,0",                                    // the same day again: replaces
        "replaced",
        ".@3/1", ".$2025,7,9",                           // marks and no text: kept
        ".@3/2", ".$2025,0,0",                           // nothing at all: no entry
        ".@3/3", ".$2025,99,-1", "bad marks",            // marks outside 0..12: none
    }));
    ASSERT_TRUE(store);
    // The refused dates 2/30 and 13/1 leave 28 February as the current day. The line .$2025,4,0
    // therefore names that day a second time, and its marks and text take the place of "kept" and
    // the two lines added to it.
    EXPECT_EQ(Text(*store, 2025, 2, 28), "replaced\r\n");
    EXPECT_EQ(store->GetEntry(2025, 2, 28)->weather, 4);
    EXPECT_EQ(store->GetEntry(2025, 2, 28)->feeling, 0);
    // The refused years 1899 and 3100 must not widen the range of years in the header.
    EXPECT_EQ(store->Header().firstYear, 2025);
    EXPECT_EQ(store->Header().lastYear, 2025);
    auto marksOnly = store->GetEntry(2025, 3, 1);
    // A head block other than 0 is the sign of a stored entry, so marks without text are enough to
    // store a day.
    EXPECT_NE(marksOnly->headBlock, 0);
    EXPECT_EQ(marksOnly->weather, 7);
    EXPECT_EQ(marksOnly->feeling, 9);
    // GetEntry still returns an entry for a day that was not stored; it is the head block of 0
    // that tells the difference.
    EXPECT_EQ(store->GetEntry(2025, 3, 2)->headBlock, 0);
    auto badMarks = store->GetEntry(2025, 3, 3);
    EXPECT_EQ(badMarks->weather, 0);
    EXPECT_EQ(badMarks->feeling, 0);
    // NextWrittenDay takes year and slot by reference and moves them on, so the walk starts at the
    // lowest storable year and its first slot.
    std::uint16_t year = 1900;
    DaySlot slot = 0;
    int days = 0;
    while (store->NextWrittenDay(year, slot))
        ++days;
    // These are 28 February, 1 March with marks alone, and 3 March, which loses its marks but
    // keeps its text.
    EXPECT_EQ(days, 3);
}

// Only the versions the old program wrote are texts of ours; numbers beyond
// a byte must not wrap round onto one of them.
TEST_F(LegacyImportTest, OnlyRealVersionNumbersAreOldDiaries) {
    struct Case {
        const char* version;
        bool oldDiary;
    };
    // A version is held as major times 256 plus minor, 0x0101 for 1.1. Without a range check 0.256
    // would add up to 0x0100, the value of 1.0, and 1.256 cut to a byte would become 1.0 too. The
    // number of twenty nines does not even fit in 64 bits.
    for (const Case& c : {Case{"1.0", true}, Case{"0.256", false}, Case{"1.256", false},
                          Case{"111111111.1", false}, Case{"99999999999999999999.0", false},
                          Case{"-1.0", false}, Case{"1.", false}}) {
        WriteAll(path, TextFile({Header(c.version), ".@5/5", ".$2020,0,0", "text"}));
        const StoreResult<FileProbe> probed = CDiaryFile::ProbeFile(path);
        // A probe that fails and one that finds another kind both count as "not an old diary".
        EXPECT_EQ(probed && probed->kind == KIND_DIARY, c.oldDiary) << c.version;
    }
}

TEST_F(LegacyImportTest, Version11KeepsItsPasswordAsAHash) {
    struct Case {
        PasswordLine line;
        bool protectedDiary;
    };
    // The first number is passwordFlag. With 0 the line still carries a password text, which must
    // not end up protecting the diary.
    for (const Case& c : {Case{{1, 0, "himitsu"}, true}, Case{{0, 0, "unused"}, false}}) {
        // The first round leaves a .OLD file behind, and an existing one would stop the second
        // conversion.
        std::filesystem::remove(path + ".OLD");
        // The encoded line loses its last character because TextFile puts its own CR LF behind
        // each line.
        const std::string content = TextFile({Header("1.1"), EncodePasswordLine(c.line).substr(0, EncodePasswordLine(c.line).size() - 1),
                                               ".@5/5", ".$2020,0,0", "text"});
        WriteAll(path, content);
        const std::optional<FileProbe> probed = CDiaryFile::ProbeFile(path).Value();
        ASSERT_TRUE(probed);
        EXPECT_EQ(probed->kind, KIND_DIARY);
        EXPECT_EQ(probed->version, 0x0101);
        EXPECT_EQ(probed->hasPassword, c.line.passwordFlag != 0);
        EXPECT_FALSE(probed->lineKey);
        // The probe decodes the password text even when the flag is 0, so hasPassword has to be
        // asked before it is used.
        EXPECT_EQ(probed->password, c.line.password);
        auto store = Convert(content);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->HasPassword(), c.protectedDiary);
        // For a diary without a password CheckPassword gives false, even for the text that stood
        // in its password line.
        EXPECT_EQ(store->CheckPassword(c.line.password), c.protectedDiary);
        // The container must not hold the password in readable form.
        EXPECT_EQ(ReadAll(path).find(c.line.password), std::string::npos);
        EXPECT_EQ(Text(*store, 2020, 5, 5), "text\r\n");
    }
}

TEST_F(LegacyImportTest, LineKeyTextsAreUnscrambledWithThePassword) {
    const std::string password = "kagi";
    const std::string line1 = Cp932("鍵のかかった日記");
    // The second number is 1 here, unlike in the test above: the text lines are scrambled with the
    // password as their key.
    std::string passwordLine = EncodePasswordLine({1, 1, password});
    passwordLine.pop_back();
    auto store = Convert(TextFile({Header("1.1"), passwordLine, ".@7/7", ".$2019,2,2",
                                   ScramblePassword(line1, password), "not scrambled ."}));
    ASSERT_TRUE(store);
    // A line that does not unscramble is kept as it stands.
    EXPECT_EQ(Text(*store, 2019, 7, 7), line1 + "\r\nnot scrambled .\r\n");
    // The password that unscrambles the lines goes on to protect the container.
    EXPECT_TRUE(store->CheckPassword(password));
}

TEST_F(LegacyImportTest, AnniversaryTextBecomesTheYear1904) {
    // This format has no title line and no .$ lines: a .@ line alone opens the day. 1904 is a leap
    // year, so 2/29 has a place, while 2/30 is refused and its text joins the day before it.
    auto store = Convert(TextFile({".@1/1", "one", "two", "three", ".@2/29", Cp932("閏日"),
                                   ".@2/30", "goes to 29 February", ".@6/1"}),
                         KIND_ANNIV);
    ASSERT_TRUE(store);
    EXPECT_EQ(Text(*store, 1904, 1, 1), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(Text(*store, 1904, 2, 29), Cp932("閏日\r\n") + "goes to 29 February\r\n");
    // A date followed by no text stores nothing.
    EXPECT_EQ(store->GetEntry(1904, 6, 1)->headBlock, 0);
    EXPECT_EQ(store->Kind(), KIND_ANNIV);
}

TEST_F(LegacyImportTest, ProbeRefusesUndecodableVersion11AndOtherVersions) {
    // In order: a second line that does not decode, no second line at all, an unknown version, and
    // a password of 21 characters, which is refused although the encoder wrote its line.
    for (const std::string& content :
         {TextFile({Header("1.1"), "not a password line", ".@1/1"}),
          TextFile({Header("1.1")}), TextFile({Header("2.0"), ".@1/1", ".$2020,0,0", "x"}),
          TextFile({Header("1.1"), [] { std::string l = EncodePasswordLine({1, 1, std::string(21, 'p')}); l.pop_back(); return l; }()})}) {
        WriteAll(path, content);
        CDiaryFile store(KIND_DIARY);
        EXPECT_FALSE(store.Open(path, false));
        EXPECT_EQ(test::Ids(store.TakeErrors()), std::vector<unsigned>{ids::NotKoyoFile});
        EXPECT_EQ(ReadAll(path), content);
        // The refusal comes before anything is renamed, so the text keeps its name and its bytes.
        EXPECT_FALSE(std::filesystem::exists(path + ".OLD"));
    }
}

TEST_F(LegacyImportTest, AnExistingOldFileStopsTheConversion) {
    const std::string content = TextFile({Header("1.0"), ".@1/1", ".$2020,0,0", "x"});
    WriteAll(path, content);
    WriteAll(path + ".OLD", "an older conversion");
    const auto before = Folder();
    CDiaryFile store(KIND_DIARY);
    EXPECT_FALSE(store.Open(path, false));
    EXPECT_EQ(Folder(), before);
    const StoreErrors errors = store.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name the file that is in the way, not the diary itself.
    EXPECT_NE(errors[0].Text().find("diary.txt.OLD"), std::string::npos);
}

// A failure at any step of the file layer: reported once, the folder as before.
TEST_F(LegacyImportTest, EveryFailingStepLeavesTheFolderAsItWas) {
    const std::string content =
        TextFile({Header("1.0"), ".@1/1", ".$2020,1,1", std::string(3000, 'a'), ".$2021,0,0", "b"});
    WriteAll(path, content);
    const auto before = Folder();
    bool converted = false;
    unsigned failures = 0;
    // n is the number of the file call that fails. It grows until the conversion makes fewer calls
    // than that and succeeds; 300 only keeps the loop from running on without end.
    for (unsigned n = 1; n < 300 && !converted; ++n) {
        for (auto kind : {FileFaults::Kind::HardIO, FileFaults::Kind::DiskFull}) {
            StoreErrors errors;
            FileFaults::Arm(n, kind, false);
            // Called directly with a ready-made probe result, so the calls counted are those of
            // the conversion alone and not those of opening and probing.
            converted = CDiaryFile::ImportOldDiary(path, FileProbe{KIND_DIARY, 0x0100, false, {}}, errors);
            FileFaults::Disarm();
            if (converted)
                break;
            ++failures;
            EXPECT_GE(errors.size(), 1u) << "call " << n;
            // Stops the test at once, because the next round converts the same file and means
            // nothing if this one changed the folder.
            ASSERT_EQ(Folder(), before) << "call " << n;
        }
    }
    EXPECT_TRUE(converted);
    // Each failing call is met with both kinds, so 6 stands for three calls. Fewer would mean that
    // the loop hardly reached the file layer.
    EXPECT_GE(failures, 6u);
    EXPECT_EQ(ReadAll(path + ".OLD"), content);
}

TEST(LegacyLineReaderTest, ReadsLinesAsTextMode) {
    // The literal is split after \x1A because the next letters, a and f, are hexadecimal digits
    // and would be taken into the escape.
    const std::string bytes = "one\r\ntwo\rstill two\n" + std::string(5000, 'x') + "\nlast\x1A" "after the end";
    std::size_t at = 0;
    // Hands out at most 7 bytes a call, so the reader has to join pieces into lines. Once the
    // bytes are used up it returns 0.
    LegacyLineReader reader([&](char* buffer, std::size_t size) {
        const std::size_t n = std::min<std::size_t>({size, bytes.size() - at, 7}); // small pieces
        std::copy_n(bytes.data() + at, n, buffer);
        at += n;
        return n;
    });
    std::vector<std::string> lines;
    while (auto line = reader.Next())
        lines.push_back(*line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "one\n");
    // Only a CR directly before LF is dropped; a CR inside a line stays.
    EXPECT_EQ(lines[1], "two\rstill two\n");
    // A line longer than 4095 characters comes in pieces, the first without a line feed: 5000 is
    // 4095 and then 905.
    EXPECT_EQ(lines[2], std::string(4095, 'x'));
    EXPECT_EQ(lines[3], std::string(905, 'x') + "\n");
    // The character \x1A ends the text, so nothing after it is read and the last line has no line
    // feed.
    EXPECT_EQ(lines[4], "last");
}

TEST(LegacyImportReaderTest, TextIsCutAtWhatADayHolds) {
    std::vector<ImportedDay> days;
    LegacyImportReader reader(LegacyImportReader::Format::AnnivText,
                              [&](const ImportedDay& day) { days.push_back(day); });
    reader.Line(".@3/3\n");
    // 20 times 4095 gives 81900 characters. The pieces have no line feed, so they run on as one
    // text.
    for (int i = 0; i < 20; ++i)
        reader.Line(std::string(4095, 'y'));
    // A day is handed over when the next one begins or at Finish; no other date follows here, so
    // Finish has to deliver it.
    reader.Finish();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].text.size(), kMaxTextLength);
}

} // namespace

// koyo-cli import of JSON files: the export's own JSON round trip, jrnl's
// export, days refused with the rest kept, broken files, and telling JSON
// from the old text formats by content.

#include "cli/CliArgs.h"
#include "cli/ExportCommand.h"
#include "cli/ImportCommand.h"
#include "cli/NewCommand.h"
#include "cli/PasswordCommand.h"
#include "cli/ShowCommand.h"
#include "cli/WriteCommand.h"
#include "store/ByteOrder.h"
#include "store/DiaryFile.h"
#include "support/CliRun.h"
#include "support/TestSupport.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace koyo;
using namespace koyo::cli;

namespace {

// Runs ImportCommand on files written by the tests and checks the exit code, the messages and what
// the diary file then holds. Import puts its JSON into in.json and hands that to the command. The
// result is read back from disk in two ways: Export goes through the export command, while Stored
// opens the diary directly with CDiaryFile. Run replaces lastOut and lastErr, so messages have to
// be checked before the next run.
class ImportCommandTest : public test::CliDiaryTest {
protected:
    // Uses EXPECT_EQ because the ASSERT macros cannot stand in a function that returns a value;
    // after a failed export the caller still gets whatever was printed.
    std::string Export(const std::string& path) {
        EXPECT_EQ(Run(ExportCommand, {path, "--format", "json"}), kExitOk);
        return lastOut;
    }
    // Each call overwrites the same in.json, so the expected messages can name that path.
    int Import(const std::string& json, const std::string& into) {
        const std::string file = dir.File("in.json");
        test::WriteAll(file, json);
        return Run(ImportCommand, {file, into});
    }
    // The stored text of a day as UTF-8; nullopt when the day has no head block.
    std::optional<std::string> Stored(std::uint16_t y, std::uint8_t m, std::uint8_t d,
                                      std::uint8_t* feeling = nullptr) {
        CDiaryFile store(KIND_DIARY);
        EXPECT_TRUE(store.Open(diary, true));
        auto entry = store.GetEntry(y, m, d);
        if (!entry || entry->headBlock == 0)
            return std::nullopt;
        if (feeling)
            *feeling = entry->feeling;
        // A text that cannot be read comes back as an empty string, so nullopt is left to mean
        // that there is no entry or no head block. The conversion also turns references such as
        // &#x1F600; back into their characters.
        return Cp932ToUtf8(store.ReadEntryText(entry->headBlock).value_or(""));
    }
    bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(ImportCommandTest, ExportThenImportIntoAnEmptyDiaryGivesTheSameExport) {
    ASSERT_EQ(Run(WriteCommand, {diary, "2026-04-01", "--weather", "3", "--feeling", "12"},
                  "桜が満開。\n夜は鍋 😀 〜\n"),
              kExitOk);
    // Quotes, a backslash, a tab and a control character must survive JSON escaping. The literal
    // &#x41; looks like the references that stand for characters CP932 lacks, and it too must come
    // back unchanged.
    ASSERT_EQ(Run(WriteCommand, {diary, "2024-04-01"}, "say \"hi\" \\ \t\x01 &#x41; end"), kExitOk);
    ASSERT_EQ(Run(WriteCommand, {diary, "2025-01-01", "--weather", "5"}, ""), kExitOk); // marks only
    {
        // Days the command line cannot write but the diary holds: 29 February
        // of a common year and the last year of the index.
        CDiaryFile store(KIND_DIARY);
        ASSERT_TRUE(store.Open(diary, false));
        for (auto [y, m, d] : {std::tuple{2023, 2, 29}, std::tuple{3099, 12, 31}}) {
            auto entry = store.GetEntry(static_cast<std::uint16_t>(y), static_cast<std::uint8_t>(m),
                                        static_cast<std::uint8_t>(d));
            ASSERT_TRUE(entry && store.WriteEntryText(*entry, Utf8ToCp932("遠い日\r\n")));
        }
        // Export opens the diary file anew, so the two days written through this store have to be
        // saved before it runs.
        ASSERT_TRUE(store.Save(diary, false, false));
    }
    const std::string exported = Export(diary);
    // Makes sure that 29 February 2023 really is in the export; otherwise the comparison below
    // could pass without that day.
    ASSERT_TRUE(Has(exported, "\"weekday\": null"));

    const std::string copy = dir.File("copy.dyr");
    ASSERT_EQ(Run(NewCommand, {copy}), kExitOk);
    ASSERT_EQ(Import(exported, copy), kExitOk) << lastErr;
    // Three days come from WriteCommand and two from the store, which makes 5; the day with marks
    // and no text counts too.
    EXPECT_EQ(lastOut, dir.File("in.json") + ": 5 days imported into " + copy + "\n");
    EXPECT_EQ(lastErr, "");
    EXPECT_EQ(Export(copy), exported);
}

TEST_F(ImportCommandTest, JrnlEntriesOfADateBecomeOneDayInTimeOrder) {
    const std::string jrnl = R"({
  "tags": {"@work": 1},
  "entries": [
    {"title": "Evening.", "body": "Dinner with @work friends.\n", "date": "2024-05-03",
     "time": "19:30", "tags": ["@work"], "starred": false},
    {"title": "朝の散歩。", "body": "", "date": "2024-05-03", "time": "07:05", "tags": [],
     "starred": true, "uuid": "5A1B"},
    {"title": "Alone", "body": "line one\nline two", "date": "2024-05-04", "time": "12:00"},
    {"title": 5, "body": "", "date": "2024-05-05", "time": "08:00"},
    {"title": "kept out with the other", "body": "", "date": "2024-05-05", "time": "09:00"},
    {"title": "no date", "body": "", "date": "May 6"}
  ]
})";
    // The exit code tells of the refused entries even though two days are imported.
    EXPECT_EQ(Import(jrnl, diary), kExitFailure);
    // The entry of 07:05 comes first although the file gives it second, and a blank line parts the
    // two. Title and body stand on separate lines, an empty body adds none, and the body's final
    // line end is dropped.
    EXPECT_EQ(Stored(2024, 5, 3), "朝の散歩。\r\n\r\nEvening.\r\nDinner with @work friends.");
    EXPECT_EQ(Stored(2024, 5, 4), "Alone\r\nline one\r\nline two");
    // The second entry of this date is valid, but one bad entry keeps the whole day out, so that
    // no day is stored in part.
    EXPECT_EQ(Stored(2024, 5, 5), std::nullopt);
    EXPECT_TRUE(Has(lastErr, "not imported: 2024-05-05: \"title\" is not a string, so none of the "
                             "day's entries is imported\n"))
        << lastErr;
    // Lines are counted from the opening brace of the raw string and columns include its
    // indentation, so reformatting that JSON changes the expected position.
    EXPECT_TRUE(Has(lastErr, "not imported: the entry at line 11, column 5: its date is not "
                             "written YYYY-MM-DD\n"))
        << lastErr;
    // The refusals are counted by day where the date is known: the two entries of 2024-05-05 count
    // once and the undated entry once, which makes 2.
    EXPECT_TRUE(Has(lastOut, ": 2 days imported into " + diary + ", 2 not (see above)"));
}

TEST_F(ImportCommandTest, RefusedDaysAreNamedAndTheOthersAreImported) {
    ASSERT_EQ(Run(WriteCommand, {diary, "2020-01-02"}, "mine\n"), kExitOk);
    // One byte more than a day holds: with the limit of 33440 this text takes 33441 bytes, the
    // number the refusal names.
    const std::string tooLong(kMaxTextLength + 1, 'x');
    const std::string json = "[\n"
                             R"({"year": 2020, "month": 1, "day": 1, "weekday": "水", "text": "good 😀 〜"},)" "\n"
                             R"({"year": 2020, "month": 1, "day": 2, "text": "would replace mine"},)" "\n"
                             R"({"year": 2020, "month": 13, "day": 1, "text": "x"},)" "\n"
                             R"({"year": 1899, "month": 12, "day": 31, "text": "x"},)" "\n"
                             R"({"year": 2020, "month": 1, "day": 3, "text": ")" + tooLong + "\"},\n"
                             R"({"year": 2020, "month": 1, "day": 4, "txt": "a typo"},)" "\n"
                             R"({"year": 2020, "month": 1, "day": 5, "weather": 13},)" "\n"
                             R"({"year": 2020, "month": 1, "day": 1, "text": "again"},)" "\n"
                             R"({"year": 2020, "month": 1.5, "day": 1},)" "\n"
                             " 7,\n"
                             R"({"year": 2020, "month": 1, "day": 6, "text": "also good", "feeling": 2})" "\n"
                             "]\n";
    EXPECT_EQ(Import(json, diary), kExitFailure);
    const std::string prefix = "koyo-cli: " + dir.File("in.json") + ": not imported: ";
    // The prefix and the final line end fix the whole line of each message; the order of the
    // messages is not checked.
    for (const char* refusal : {
             "2020-01-02: the diary already holds this day, which stays as it is",
             "2020-13-01: there is no such date",
             "1899-12-31: the year lies outside 1900..3099, the years a diary holds",
             "2020-01-03: its text takes 33441 bytes in the diary, a day holds 33440",
             "2020-01-04: it has a member \"txt\" that a day does not have",
             "2020-01-05: a mark lies outside 0..12",
             "2020-01-01: the file gives this day twice; the first one is imported",
             "the entry at line 10, column 1: \"month\" is not a whole number",
             "the entry at line 11, column 2: it is not an object",
         })
        EXPECT_TRUE(Has(lastErr, prefix + refusal + "\n")) << refusal << "\n" << lastErr;
    // The eleven entries divide into 1 and 6 January, which are imported, and nine refusals. The
    // second entry for 1 January is one of those nine.
    EXPECT_TRUE(Has(lastOut, ": 2 days imported into " + diary + ", 9 not (see above)\n"));

    // A character CP932 does not have is kept as koyo-cli write keeps it.
    EXPECT_EQ(Stored(2020, 1, 1), "good 😀 〜");
    CDiaryFile store(KIND_DIARY);
    ASSERT_TRUE(store.Open(diary, true));
    // Reads the stored bytes without the conversion in Stored, which would hide the references: 😀
    // is held as &#x1F600; and 〜 as &#x301C;.
    EXPECT_EQ(store.ReadEntryText(store.GetEntry(2020, 1, 1)->headBlock),
              Utf8ToCp932("good ") + "&#x1F600; &#x301C;");
    // The text written before the import is still there; the CR LF comes from WriteCommand, which
    // was given a bare LF.
    EXPECT_EQ(Stored(2020, 1, 2), "mine\r\n");
    std::uint8_t feeling = 0;
    EXPECT_EQ(Stored(2020, 1, 6, &feeling), "also good");
    EXPECT_EQ(feeling, 2);
    // A refused day leaves no head block behind, whether its text, a member name or a mark was the
    // cause.
    for (std::uint8_t day : {3, 4, 5})
        EXPECT_EQ(Stored(2020, 1, day), std::nullopt) << int{day};
}

TEST_F(ImportCommandTest, ABrokenFileImportsNothingAndSaysWhere) {
    ASSERT_EQ(Run(WriteCommand, {diary, "2020-01-02"}, "mine\n"), kExitOk);
    // Taken after the diary has its day and before in.json exists, so it is the state that each
    // failed import must leave.
    const auto before = test::FolderContents(dir.Path());
    const std::pair<std::string, std::string> cases[] = {
        {"[{\"year\": 2020, \"month\": 1, \"day\": 1, \"text\": \"a\"},\n {\"year\": 2020,]",
         "line 2, column 16: expected a member name in double quotes"},
        {"[{\"text\": \"\xE3\x81\"}]", "line 1, column 12: invalid UTF-8 in a string"},
        {"[{\"text\": \"\\udead\"}]",
         "line 1, column 12: a low surrogate \\u escape without a high one before it"},
        {"{\"tags\": {}}", "line 1, column 1: an object without \"entries\" is no jrnl export"},
        {"{\"entries\": {}}", "line 1, column 13: \"entries\" is not an array"},
        {"[] []", "line 1, column 4: text after the end of the value"},
    };
    for (const auto& [json, where] : cases) {
        const std::string file = dir.File("in.json");
        EXPECT_EQ(Import(json, diary), kExitFailure) << json;
        EXPECT_EQ(lastErr, "koyo-cli: " + file + ": " + where + "; nothing was imported\n");
        // The input file is not in the snapshot, so it has to go before the folder is compared.
        std::filesystem::remove(file);
        EXPECT_EQ(test::FolderContents(dir.Path()), before) << json;
    }
}

TEST_F(ImportCommandTest, JsonAndTheOldTextFormatsAreToldApartByContent) {
    // White space and a byte order mark may stand before the JSON.
    EXPECT_EQ(Import("\xEF\xBB\xBF \r\n\t[]", diary), kExitOk) << lastErr;
    // An empty array is a valid file with nothing to import, which counts as success.
    EXPECT_TRUE(Has(lastOut, ": 0 days imported into "));

    const std::string json = dir.File("days.json");
    test::WriteAll(json, "[]");
    // JSON needs a diary as its second argument, while the old text formats are converted in place
    // and accept none. Each mismatch is a usage error that names the file.
    EXPECT_EQ(Run(ImportCommand, {json}), kExitUsage);
    EXPECT_TRUE(Has(lastErr, "days.json is JSON: give the diary to import it into"));

    const std::string anniv = dir.File("anniv.txt");
    test::WriteAll(anniv, ".@1/1\r\nnew year\r\n");
    EXPECT_EQ(Run(ImportCommand, {anniv, diary}), kExitUsage);
    EXPECT_TRUE(Has(lastErr, "anniv.txt is no JSON file"));
    EXPECT_EQ(Run(ImportCommand, {anniv}), kExitOk);
    EXPECT_TRUE(Has(lastOut, "converted into an anniversary file"));

    // The arguments have the right form here, so an unreadable file gives kExitFailure and not
    // kExitUsage.
    EXPECT_EQ(Run(ImportCommand, {dir.File("missing.json"), diary}), kExitFailure);
    EXPECT_TRUE(Has(lastErr, "missing.json cannot be read"));
}

TEST_F(ImportCommandTest, ADamagedYearRefusesItsDaysAndTheOthersAreImported) {
    ASSERT_EQ(Run(WriteCommand, {diary, "2025-05-01"}, "old\n"), kExitOk);
    ASSERT_EQ(Run(WriteCommand, {diary, "2026-05-01"}, "new\n"), kExitOk);
    // The header's entry for 2025 names a block far beyond the file.
    std::string bytes = test::ReadAll(diary);
    // The year index starts at byte 168 with two bytes for each year from 1900, so the entry for
    // 2025 lies at 168 + 2 * 125 = 418.
    le::PutU16(reinterpret_cast<std::uint8_t*>(bytes.data()) + 168 + 2 * (2025 - 1900), 60000);
    test::WriteAll(diary, bytes);
    EXPECT_EQ(Import(R"([{"year": 2025, "month": 6, "day": 1, "text": "lost?"},
                         {"year": 2026, "month": 6, "day": 1, "text": "六月"}])",
                     diary),
              kExitFailure);
    EXPECT_TRUE(Has(lastErr, "not imported: 2025-06-01: the diary's record of this day is damaged "
                             "or cannot be read\n"))
        << lastErr;
    EXPECT_EQ(Stored(2026, 6, 1), "六月");
    // The import saves the diary despite the damaged year, and the day that 2026 already held must
    // come through that save.
    EXPECT_EQ(Stored(2026, 5, 1), "new\r\n");
}

TEST_F(ImportCommandTest, AnEncryptedDiaryTakesDaysAfterItsPasswordWithItsOwnLimit) {
    // Setting a password also encrypts the diary unless --no-encrypt is given, and that lowers the
    // limit tested below.
    ASSERT_EQ(Run(PasswordCommand, {diary}, "abcd\nabcd\n"), kExitOk);
    const std::string passwordFile = dir.File("password.txt");
    test::WriteAll(passwordFile, "abcd\n");
    // The length is chosen between the two limits: 33440 - 20 = 33420 bytes would fit a plain
    // diary but exceeds the 33400 of an encrypted one.
    const std::string sealedTooLong(kMaxTextLength - 20, 'x');
    const std::string file = dir.File("in.json");
    test::WriteAll(file, R"([{"year": 2026, "month": 4, "day": 1, "text": "秘密"},
                             {"year": 2026, "month": 4, "day": 2, "text": ")" + sealedTooLong + "\"}]");
    EXPECT_EQ(Run(ImportCommand, {file, diary, "--password-file", passwordFile}), kExitFailure);
    EXPECT_TRUE(Has(lastErr, "2026-04-02: its text takes 33420 bytes in the diary, a day holds 33400"))
        << lastErr;
    // The refused second day does not hold back the first, which is stored and can be read with
    // the same password file.
    ASSERT_EQ(Run(ShowCommand, {diary, "2026-04-01", "--password-file", passwordFile}), kExitOk);
    EXPECT_TRUE(Has(lastOut, "秘密"));
}

} // namespace

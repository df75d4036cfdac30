/*
 * Checks how COptionData loads its settings and lists at start and saves them again by group.
 * Single settings go to a SettingsStore, here maps in memory that log the names written;
 * birthdays, holidays, sentences and time stamps go to KOYO.OPT in a temporary folder. LoadAll
 * reads both, or runs the first start from SAMPLE.OPT when the version or KOYO.OPT is missing or
 * KOYO.OPT is read-only. The fixture provides the sample, a fixed clock and an empty store, and
 * each test prepares store and file to choose between the two ways.
 */
#include "framework/SettingsStore.h"
#include "options/BirthDateQuestion.h"
#include "options/COptionData.h"
#include "options/OptionFile.h"
#include "text/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace koyo;

namespace {

// A settings store in memory that records the names of the values written.
class MemoryStore : public SettingsStore {
public:
    int GetProfileInt(std::string_view section, std::string_view value,
                      int defaultValue) const override {
        auto it = numbers.find(Key(section, value));
        return it == numbers.end() ? defaultValue : it->second;
    }
    bool WriteProfileInt(std::string_view section, std::string_view value, int number) override {
        numbers[Key(section, value)] = number;
        // Names are logged in the order of writing and repeated when written twice, so a test can
        // check order and count as well as values.
        writes.push_back(Key(section, value));
        return true;
    }
    std::string GetProfileString(std::string_view section, std::string_view value,
                                 std::string_view defaultValue) const override {
        auto it = texts.find(Key(section, value));
        return it == texts.end() ? std::string(defaultValue) : it->second;
    }
    bool WriteProfileString(std::string_view section, std::string_view value,
                            std::string_view text) override {
        texts[Key(section, value)] = text;
        writes.push_back(Key(section, value));
        return true;
    }

    // Joins section and name into one map key, such as "Age/BirthIdx"; the tests use the same form
    // to look values up.
    static std::string Key(std::string_view section, std::string_view value) {
        return std::string(section) + "/" + std::string(value);
    }

    // Numbers and texts are held apart, so a value written as a number is not found when read as
    // text.
    std::map<std::string, int> numbers;
    std::map<std::string, std::string> texts;
    std::vector<std::string> writes;
};

// Answers the first-start question with a fixed birth date, and notes what it was shown.
class AnsweringQuestion : public BirthDateQuestion {
public:
    // Takes the place of the current question for as long as the object lives and puts the
    // previous one back at the end. It therefore has to be created before LoadAll, and nested ones
    // must end in reverse order.
    AnsweringQuestion() { m_previous = SetBirthDateQuestion(this); }
    ~AnsweringQuestion() override { SetBirthDateQuestion(m_previous); }
    bool Ask(CBirthRec& record) override {
        ++asked;
        // Copied before the answer overwrites the date, so shown keeps what the question proposed.
        // The name in the record is left as it came.
        shown = record;
        record.year = 1970;
        record.month = 6;
        record.day = 15;
        return true;
    }
    int asked = 0;
    CBirthRec shown;

private:
    BirthDateQuestion* m_previous;
};

// Two holidays and one sentence, each section led by its count. There are no birthdays and no time
// stamps, so what a first start has of those comes from elsewhere. The names are converted because
// the option file is in CP932.
const std::string kSample = "title\r\n\r\n[Holiday]\r\n2\r\n1,1,1949,0,1," + Utf8ToCp932("元日") +
                            "\r\n3,0,0,0,1," + Utf8ToCp932("春分の日") +
                            "\r\n\r\n[Short Sentence]\r\n1\r\n0,sample\r\n\r\n";

class SettingsTest : public ::testing::Test {
protected:
    // The members already exist when this body runs; the sample only has to be in place before
    // LoadAll, and a test may still replace it.
    SettingsTest() { test::WriteAll(dir.File("SAMPLE.OPT"), kSample); }

    std::string Koyo() const { return dir.File("KOYO.OPT"); }

    // Puts the title line and the blank line in front of the sections, so callers pass sections
    // only.
    void WriteKoyo(const std::string& lines) { test::WriteAll(Koyo(), "title\r\n\r\n" + lines); }

    // A store as a finished first start leaves it.
    void Initialise() {
        // Only some values are set, so the tests also see the defaults for missing ones. KOYO.OPT
        // is not written here: without WriteKoyo, LoadAll would still take the first start.
        store.texts["Identify/Version"] = "300";
        store.numbers["Ticker/BirthDays"] = 3;
        store.numbers["Age/BirthIdx"] = 1;
        store.texts["TextIO/UseFontName"] = "Noto Sans CJK JP";
    }

    test::TempDir dir;
    test::RecordingSink sink;
    // Fixes today at 2026-01-20, the date the birth-date question then proposes.
    test::ScopedClock clock{DateTime(2026, 1, 20, 9, 0, 0)};
    MemoryStore store;
    // Works on store, so it must be declared after it.
    COptionData options{store, dir.Path().string()};
};

} // namespace

TEST_F(SettingsTest, FirstStartInAnEmptyFolderWritesEverything) {
    options.LoadAll();
    EXPECT_EQ(store.texts["Identify/Version"], "300");
    EXPECT_EQ(store.numbers["TextIO/UseFontSize"], 140);
    EXPECT_EQ(store.texts["TextIO/UseFontName"], "System");
    EXPECT_EQ(store.numbers["BackUp/BackUpSpan"], 10);
    EXPECT_EQ(store.texts["BackUp/BackUpDir"], "");
    EXPECT_EQ(store.numbers["Ticker/Type"], 2);
    EXPECT_EQ(store.numbers["Age/BirthIdx"], -1);
    EXPECT_EQ(store.numbers["Age/IsShow"], 1);
    EXPECT_EQ(store.numbers["BackUp/BackUpGenerations"], 1);
    // Every group is written once: version 1, view style 1, font 3, week and era 2, input method
    // 1, backup 7, ticker 5 and age 3 make 23.
    EXPECT_EQ(store.writes.size(), 23u);
    EXPECT_TRUE(options.m_births.empty()); // the question was cancelled
    ASSERT_EQ(options.m_holidays.size(), 2u);
    // The sample has no time stamps, so these are the defaults, and the file written must hold
    // them too.
    EXPECT_EQ(options.m_times.size(), 3u);
    OptionLists written;
    ASSERT_TRUE(ReadOptionFile(Koyo(), written));
    EXPECT_EQ(OptionFileText(written), OptionFileText(options));
    EXPECT_TRUE(sink.ids.empty());
}

// The question is asked even when the sample already brings a person, and the answer goes behind
// the records that are there.
TEST_F(SettingsTest, FirstStartAppendsTheAnsweredBirthDate) {
    test::WriteAll(dir.File("SAMPLE.OPT"),
                   kSample + "[Birthday]\r\n1\r\n1950,1,2,sample person\r\n");
    AnsweringQuestion question;
    options.LoadAll();
    ASSERT_EQ(question.asked, 1);
    EXPECT_EQ(question.shown.year, 2026);
    EXPECT_EQ(question.shown.month, 1);
    EXPECT_EQ(question.shown.day, 20);
    EXPECT_EQ(Cp932ToUtf8(question.shown.name), "わたし");
    ASSERT_EQ(options.m_births.size(), 2u);
    EXPECT_EQ(options.m_births[1]->year, 1970);
    EXPECT_EQ(options.m_nBirthIdx, 0); // the first record, not the one just added
    EXPECT_EQ(store.numbers["Age/BirthIdx"], 0);
}

TEST_F(SettingsTest, NormalStartReadsStoreAndOptionFile) {
    Initialise();
    WriteKoyo("[Birthday]\r\n2\r\n1990,5,5,a\r\n1991,6,6,b\r\n");
    AnsweringQuestion question;
    options.LoadAll();
    EXPECT_EQ(question.asked, 0);
    // The stored text "300" is read as hexadecimal.
    EXPECT_EQ(options.m_nVersion, 0x0300);
    EXPECT_EQ(options.m_nBirthDays, 3);
    EXPECT_EQ(options.m_nBirthIdx, 1);
    EXPECT_EQ(options.m_strUseFontName, "Noto Sans CJK JP");
    EXPECT_EQ(options.m_nBackUpSpan, 0); // missing: the read default, not the first-start 10
    EXPECT_EQ(options.m_nUseFontSize, 0);
    EXPECT_EQ(options.m_nType, 2);
    EXPECT_EQ(options.m_bIsShow, 1);
    EXPECT_EQ(options.m_births.size(), 2u);
    EXPECT_TRUE(options.m_holidays.empty());
    EXPECT_EQ(options.m_times.size(), 3u); // defaults for an empty time-stamp list
    // A normal start only reads; the defaults for missing values are not written back.
    EXPECT_TRUE(store.writes.empty());
}

// With no persons the stored choice cannot be shown, so the flag and the index are changed in
// memory only. The store keeps its 1, so the choice is not lost for a later start with birthdays.
TEST_F(SettingsTest, NormalStartWithoutBirthdaysHidesTheAgeLineInMemory) {
    Initialise();
    store.numbers["Age/IsShow"] = 1;
    WriteKoyo("[Time Stamp]\r\n1\r\n0,0,%x\r\n");
    options.LoadAll();
    EXPECT_EQ(options.m_bIsShow, 0);
    EXPECT_EQ(options.m_nBirthIdx, -1);
    EXPECT_EQ(options.m_times.size(), 1u);
    EXPECT_EQ(store.numbers["Age/IsShow"], 1);
    EXPECT_TRUE(store.writes.empty());
}

// Without "Version" the store was never set up: the first start runs again
// and KOYO.OPT is rebuilt from the sample file, its old contents kept as KOYO.OP$.
TEST_F(SettingsTest, MissingVersionRepeatsTheFirstStartAndKeepsTheOldLists) {
    WriteKoyo("[Birthday]\r\n1\r\n1990,5,5,mine\r\n");
    const std::string old = test::ReadAll(Koyo());
    AnsweringQuestion question;
    options.LoadAll();
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(options.m_holidays.size(), 2u);
    // The old file is kept byte for byte, and it has to be kept before KOYO.OPT is rebuilt.
    EXPECT_EQ(test::ReadAll(dir.File("KOYO.OP$")), old);
    OptionLists written;
    ASSERT_TRUE(ReadOptionFile(Koyo(), written));
    EXPECT_EQ(written.m_holidays.size(), 2u);
    EXPECT_EQ(written.m_births.size(), 1u); // the answered birth date, not "mine"
}

TEST_F(SettingsTest, OldListsStayWhenTheyCannotBeKept) {
    WriteKoyo("[Birthday]\r\n1\r\n1990,5,5,mine\r\n");
    const std::string old = test::ReadAll(Koyo());
    test::WriteAll(dir.File("KOYO.OP$"), "older");
    // The name for the old lists is taken by a file that cannot be overwritten, so KOYO.OPT must
    // not be rebuilt.
    std::filesystem::permissions(dir.File("KOYO.OP$"), std::filesystem::perms::owner_read);
    options.LoadAll();
    EXPECT_EQ(test::ReadAll(Koyo()), old);
    EXPECT_EQ(test::ReadAll(dir.File("KOYO.OP$")), "older");
    // The rest of the first start still goes through, so the version is set and the next start can
    // be a normal one.
    EXPECT_EQ(store.texts["Identify/Version"], "300");
    // The lists in memory are the user's, so a list edit keeps them.
    ASSERT_EQ(options.m_births.size(), 1u);
    EXPECT_EQ(options.m_births[0]->name, "mine");
    EXPECT_TRUE(options.m_holidays.empty());
    // This save rewrites KOYO.OPT from memory. Had the sample's lists been loaded instead, it
    // would wipe out the user's records here.
    options.SaveSettings(OptionChange::Lists);
    EXPECT_NE(test::ReadAll(Koyo()).find("mine"), std::string::npos);
}

TEST_F(SettingsTest, VersionWithoutOptionFileRepeatsTheFirstStart) {
    Initialise();
    AnsweringQuestion question;
    options.LoadAll();
    EXPECT_EQ(question.asked, 1);
    // The settings start afresh as well: the stored 3 gives way to the first-start value 7.
    EXPECT_EQ(options.m_nBirthDays, 7);
    EXPECT_EQ(store.numbers["Ticker/BirthDays"], 7);
    EXPECT_TRUE(std::filesystem::exists(Koyo()));
    // There was no old file, so there is nothing to keep.
    EXPECT_FALSE(std::filesystem::exists(dir.File("KOYO.OP$")));
}

TEST_F(SettingsTest, ReadOnlyOptionFileTakesTheFirstStartAndStaysUnchanged) {
    Initialise();
    WriteKoyo("[Birthday]\r\n1\r\n1990,5,5,mine\r\n");
    const std::string old = test::ReadAll(Koyo());
    std::filesystem::permissions(Koyo(), std::filesystem::perms::owner_read);
    // Each round stands for one program start on the same store. The second round asks again
    // although the first may have set the version, because the option file still cannot be
    // written.
    for (int start = 0; start < 2; ++start) {
        AnsweringQuestion question;
        COptionData fresh(store, dir.Path().string());
        fresh.LoadAll();
        EXPECT_EQ(question.asked, 1);
        EXPECT_EQ(fresh.m_holidays.size(), 2u);
    }
    EXPECT_EQ(test::ReadAll(Koyo()), old);
    EXPECT_FALSE(std::filesystem::exists(dir.File("KOYO.OP$")));
    EXPECT_TRUE(sink.ids.empty());
}

// Each bit must write its own settings and no others, since the log is compared whole. Names come
// in the fixed order of the groups, whatever the order of the bits: Age with Version gives the
// version first.
TEST_F(SettingsTest, SaveSettingsWritesExactlyTheGroupsOfItsBits) {
    using V = std::vector<std::string>;
    struct Case {
        unsigned bits;
        V written;
    } cases[] = {
        {OptionChange::Version, {"Identify/Version"}},
        {OptionChange::ViewStyle1, {"Identify/ViewStyle1"}},
        {OptionChange::Font, {"TextIO/IsUseDefault", "TextIO/UseFontSize", "TextIO/UseFontName"}},
        {OptionChange::WeekJapan, {"TextIO/IsWeekJapan", "TextIO/IsShowEra"}},
        {OptionChange::ControlIme, {"TextIO/IsControllIME"}},
        {OptionChange::Backup,
         {"BackUp/IsSaveOld", "BackUp/IsBackUp", "BackUp/BackUpType", "BackUp/BackUpWeek",
          "BackUp/BackUpSpan", "BackUp/BackUpDir", "BackUp/BackUpGenerations"}},
        {OptionChange::Ticker,
         {"Ticker/Type", "Ticker/IsUser", "Ticker/IsPublic", "Ticker/IsBirth", "Ticker/BirthDays"}},
        {OptionChange::Age, {"Age/IsShow", "Age/BirthType", "Age/BirthIdx"}},
        {OptionChange::Age | OptionChange::Version,
         {"Identify/Version", "Age/IsShow", "Age/BirthType", "Age/BirthIdx"}},
        {OptionChange::Birthdays, {}},
        {0x0004, {}}, // no group
    };
    for (const auto& c : cases) {
        store.writes.clear();
        // Removed before each save, so a file found afterwards proves that this save wrote it.
        std::filesystem::remove(Koyo());
        options.SaveSettings(c.bits);
        EXPECT_EQ(store.writes, c.written) << std::hex << c.bits;
        // The option file is written only for a list bit; Birthdays therefore writes nothing to
        // the store but does make the file.
        EXPECT_EQ(std::filesystem::exists(Koyo()), (c.bits & OptionChange::Lists) != 0)
            << std::hex << c.bits;
    }
    // The other list bits, each on its own, are enough to write the file.
    for (unsigned bit : {OptionChange::Holidays, OptionChange::Words, OptionChange::TimeStamps}) {
        std::filesystem::remove(Koyo());
        options.SaveSettings(bit);
        EXPECT_TRUE(std::filesystem::exists(Koyo())) << std::hex << bit;
    }
}

// The panes' one-click changes are saved at once; the next person wraps round.
TEST_F(SettingsTest, ClickChangesAreSavedAtOnce) {
    // Only the number of persons matters for the wrap-round, so the entries get no data.
    options.m_births.resize(2);
    options.ChooseAgePerson(1);
    EXPECT_EQ(store.numbers["Age/BirthIdx"], 1);
    options.NextAgePerson();
    EXPECT_EQ(store.numbers["Age/BirthIdx"], 0) << "after the last the first";
    options.NextAgePerson();
    EXPECT_EQ(store.numbers["Age/BirthIdx"], 1);
    options.m_nBirthType = 0;
    options.ToggleAgeForm();
    EXPECT_EQ(store.numbers["Age/BirthType"], 1);
    options.ToggleAgeForm();
    EXPECT_EQ(store.numbers["Age/BirthType"], 0);
    // 2 is the last ticker mode, so the next one is 0.
    options.m_nType = 2;
    options.NextTickerMode();
    EXPECT_EQ(store.numbers["Ticker/Type"], 0);
}

TEST_F(SettingsTest, VersionIsHexadecimalText) {
    options.m_nVersion = 0x0310;
    options.SaveSettings(OptionChange::Version);
    // 0x0310 is stored as its hexadecimal digits, not as the decimal 784.
    EXPECT_EQ(store.texts["Identify/Version"], "310");
    // An option file without sections is enough for a normal start. Without it the first start
    // would run and set the version back to 300.
    WriteKoyo("");
    options.LoadAll();
    EXPECT_EQ(options.m_nVersion, 0x0310);
}

TEST_F(SettingsTest, LegacyRecentFilesAreTakenOverWhenSet) {
    const std::string legacy = "[Recent File List]\r\nFile1=C:\\" + Utf8ToCp932("日記") +
                               "\\2001.DYR\r\nFile2=\r\n[Other]\r\nFile3=x\r\n";
    test::WriteAll(dir.File("KOYO.INI"), legacy);
    options.ImportLegacySettings();
    // File2 is empty and File3 stands in another section, so only File1 is taken over. Its path is
    // converted from CP932 to UTF-8, and the old file is only read.
    EXPECT_EQ(store.writes, std::vector<std::string>{"Recent File List/File1"});
    EXPECT_EQ(store.texts["Recent File List/File1"], "C:\\日記\\2001.DYR");
    EXPECT_EQ(test::ReadAll(dir.File("KOYO.INI")), legacy);
}

TEST_F(SettingsTest, NoLegacyFileTakesNothing) {
    options.ImportLegacySettings();
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(SettingsTest, CopyFromCopiesSettingsAndListsButNotTheStore) {
    options.LoadAll();
    options.m_nBirthDays = 12;
    options.m_strBackUpDir = "/media/backup";
    MemoryStore otherStore;
    COptionData copy(otherStore, "");
    // An entry the copy must lose: lists are replaced, not joined, or the option texts compared
    // below would differ.
    copy.m_words.push_back(std::make_unique<CWordRec>(CWordRec{9, "old"}));
    copy.CopyFrom(options);
    EXPECT_EQ(copy.m_strAppFolder, options.m_strAppFolder);
    EXPECT_EQ(copy.m_nVersion, 0x0300);
    EXPECT_EQ(copy.m_nBirthDays, 12);
    EXPECT_EQ(copy.m_strBackUpDir, "/media/backup");
    EXPECT_EQ(OptionFileText(copy), OptionFileText(options));
    // The copy has records of its own, so a change in it does not reach the original.
    copy.m_holidays[0]->name = "changed";
    EXPECT_NE(options.m_holidays[0]->name, "changed");
    copy.SaveSettings(OptionChange::Ticker);
    EXPECT_EQ(otherStore.numbers["Ticker/BirthDays"], 12);
    // The 12 was set in memory only and the copy saves to its own store, so the first store still
    // has the first-start 7.
    EXPECT_EQ(store.numbers["Ticker/BirthDays"], 7);
}

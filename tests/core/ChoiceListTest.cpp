/*
 * Checks the lists from which a birthday, a sentence or a time stamp is chosen. A list orders its
 * lines by date or key, while the records in the options stay in the order they were added, so
 * each line carries the index of its record. The tests compare texts and indexes, then the line
 * selected at first, and last the number OK returns. That number packs the record index, not the
 * line, as index * 256 + 1, and the choice functions read it back.
 */
#include "features/ChoiceList.h"
#include "options/COptionData.h"
#include "options/FileSettingsStore.h"
#include "text/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace koyo;

namespace {

class ChoiceListTest : public ::testing::Test {
protected:
    // The name is stored as CP932, as the list texts are; Texts() turns those back into UTF-8 for
    // comparing. The casts are needed because braces refuse to narrow an int.
    void AddPerson(int year, int month, int day, const char* name) {
        options.m_births.push_back(std::make_unique<CBirthRec>(
            CBirthRec{static_cast<std::uint16_t>(year), static_cast<std::uint8_t>(month),
                      static_cast<std::uint8_t>(day), Utf8ToCp932(name)}));
    }
    // Three persons, not in the order of their birth dates.
    void AddThreePersons() {
        AddPerson(1990, 5, 5, "母");
        AddPerson(1965, 7, 4, "父");
        AddPerson(2001, 1, 2, "わたし");
    }
    static std::vector<std::string> Texts(const ChoiceList& list) {
        std::vector<std::string> texts;
        for (const ChoiceList::Line& line : list.Lines())
            texts.push_back(Cp932ToUtf8(line.text));
        return texts;
    }
    static std::vector<int> Indexes(const ChoiceList& list) {
        std::vector<int> indexes;
        for (const ChoiceList::Line& line : list.Lines())
            indexes.push_back(line.index);
        return indexes;
    }

    // Members are built in this order and destroyed in reverse: the store needs the folder's path,
    // and the options need both.
    test::TempDir dir;
    FileSettingsStore store{dir.File("settings.ini")};
    COptionData options{store, dir.Path().string()};
};

} // namespace

TEST_F(ChoiceListTest, BirthdaysByDateWithTheAgeLinePersonSelected) {
    AddThreePersons();
    options.m_nBirthIdx = 2;
    const ChoiceList list(options, choice::kBirthdays);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"1965年07月04日  父", "1990年05月05日  母",
                                                     "2001年01月02日  わたし"}));
    // Record 1 (1965) comes before record 0 (1990) and record 2 (2001).
    EXPECT_EQ(Indexes(list), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(list.InitialLine(), 2);
}

// The age line person may be none or, through an edited settings store, an
// index the list does not have; the first line is then selected.
TEST_F(ChoiceListTest, BirthdayIndexWithoutLineSelectsTheFirst) {
    AddThreePersons();
    const struct {
        int birthIdx;
        int line;
    } cases[] = {{0, 1}, {1, 0}, {-1, 0}, {3, 0}, {1000, 0}, {-7, 0}};
    for (const auto& c : cases) {
        options.m_nBirthIdx = c.birthIdx;
        EXPECT_EQ(ChoiceList(options, choice::kBirthdays).InitialLine(), c.line) << c.birthIdx;
    }
}

TEST_F(ChoiceListTest, SentencesByKeyLetterFromTheFirstLine) {
    // The number is the letter's place from A = 0, so 3 shows as D and 25 as Z. The lines follow
    // the letters, not the order of adding.
    options.m_words.push_back(std::make_unique<CWordRec>(CWordRec{3, Utf8ToCp932("晴れ")}));
    options.m_words.push_back(std::make_unique<CWordRec>(CWordRec{0, "a"}));
    options.m_words.push_back(std::make_unique<CWordRec>(CWordRec{25, "z"}));
    options.m_nBirthIdx = 2; // only the birthday list follows it
    const ChoiceList list(options, choice::kSentences);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Ctrl+Alt+A  a", "Ctrl+Alt+D  晴れ",
                                                     "Ctrl+Alt+Z  z"}));
    EXPECT_EQ(Indexes(list), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(list.InitialLine(), 0);
}

TEST_F(ChoiceListTest, TimeStampsShowWhatTheyInsertNow) {
    test::ScopedClock clock(DateTime(2026, 12, 20, 14, 5, 9));
    // Numbers count from 0 but keys from 1: the record made with 2 shows as Alt+3. It is added
    // first yet listed second.
    options.m_times.push_back(std::make_unique<CTimeRec>(CTimeRec{2, 2, "%H:%M"}));
    options.m_times.push_back(std::make_unique<CTimeRec>(CTimeRec{0, 0, "%Y/%m/%d"}));
    const ChoiceList list(options, choice::kTimeStamps);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Alt+1  2026/12/20", "Alt+3  14:05"}));
    EXPECT_EQ(Indexes(list), (std::vector<int>{1, 0}));
    // A new list is built after the clock moves, and its text must follow the new time.
    clock.Set(DateTime(2027, 1, 1, 0, 0, 0));
    EXPECT_EQ(Texts(ChoiceList(options, choice::kTimeStamps))[0], "Alt+1  2027/01/01");
}

TEST_F(ChoiceListTest, OkGivesTheRecordIndexOrCancel) {
    AddThreePersons();
    const ChoiceList list(options, choice::kBirthdays);
    EXPECT_EQ(list.OkResult(0), 1 * 256 + 1);
    EXPECT_EQ(list.OkResult(1), 0 * 256 + 1);
    EXPECT_EQ(list.OkResult(2), 2 * 256 + 1);
    EXPECT_EQ(list.OkResult(-1), choice::kCancel); // nothing selected
    EXPECT_EQ(list.OkResult(3), choice::kCancel);
}

TEST_F(ChoiceListTest, EmptyListSelectsNothingAndOkCancels) {
    for (int kind : {choice::kBirthdays, choice::kSentences, choice::kTimeStamps, 4}) {
        const ChoiceList list(options, kind);
        EXPECT_TRUE(list.Lines().empty()) << kind;
        EXPECT_EQ(list.InitialLine(), -1) << kind;
        // The -1 of an empty list goes straight into OkResult, so pressing OK with nothing to
        // choose must end as a cancel.
        EXPECT_EQ(list.OkResult(list.InitialLine()), choice::kCancel) << kind;
    }
}

TEST(ChoiceResult, IndexTimes256PlusOneReadsBack) {
    // A result is a choice when it is positive and its low byte is 1. So 256 fails although it
    // divides to index 1, and -255, which is -1 * 256 + 1, fails by its sign.
    const struct {
        int result;
        bool chosen;
        int index;
    } cases[] = {
        {choice::ChosenResult(0), true, 0},
        {choice::ChosenResult(25), true, 25},
        {257, true, 1},
        {choice::kCancel, false, 0},
        {choice::kEdit, false, 0},
        {0, false, 0}, // a window closed by other means
        {256, false, 1},
        {-255, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(choice::IsChosen(c.result), c.chosen) << c.result;
        // The index is read for chosen results alone; in the other rows it is just a filler.
        if (c.chosen) {
            EXPECT_EQ(choice::ChosenIndex(c.result), c.index) << c.result;
        }
    }
    EXPECT_EQ(choice::ChosenResult(2), 513);
}

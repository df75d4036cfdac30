// The checks of the holiday and short-sentence windows and the rules of the
// options sheet's other pages.

#include "features/HolidayCheck.h"
#include "features/OptionPageRules.h"
#include "features/SentenceCheck.h"
#include "features/StampPageFields.h"
#include "store/DiaryStrings.h"
#include "framework/StringTable.h"
#include "options/COptionData.h"
#include "options/FileSettingsStore.h"
#include "text/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

TEST(HolidayCheck, FieldsInOrderAndEquinoxOnlyAsNational) {
    // 96 letters of one byte and one character of two bytes.
    const std::string longName = Utf8ToCp932(std::string(32 * 3, 'x') + "あ"); // 98 bytes
    // Day 0 passes only for months 3 and 9 and only for a national holiday. An impossible date is
    // reported before a missing name, so 2/30 without a name gives the date message alone.
    const struct {
        const char *month, *day;
        std::string name;
        bool national;
        HolidayFailure failure;
        std::vector<unsigned> ids;
        const char* message;
    } cases[] = {
        {"11", "1", "x", false, HolidayFailure::None, {}, nullptr},
        {"2", "29", "x", false, HolidayFailure::Date, {ids::BadDate}, "指定した日付 2/29 は間違っています。"},
        {"9", "0", "x", true, HolidayFailure::None, {}, nullptr},
        {"3", "0", "x", true, HolidayFailure::None, {}, nullptr},
        {"9", "0", "x", false, HolidayFailure::Date, {ids::BadDate}, "指定した日付 9/0 は間違っています。"},
        {"4", "0", "x", true, HolidayFailure::Date, {ids::BadDate}, nullptr},
        {"4", "31", "x", false, HolidayFailure::Date, {ids::BadDate}, nullptr},
        {"13", "1", "x", false, HolidayFailure::Date, {ids::BadDate}, nullptr},
        {"267", "1", "x", false, HolidayFailure::Date, {ids::BadDate}, nullptr}, // not 11 in 8 bits
        {"a", "1", "x", false, HolidayFailure::Month, {ids::ParseInt}, nullptr},
        {"1", "", "x", false, HolidayFailure::Day, {ids::ParseInt}, nullptr},
        {"1", "1", longName, false, HolidayFailure::Name, {ids::ParseStringSize}, nullptr},
        {"2", "30", "", false, HolidayFailure::Date, {ids::BadDate}, nullptr}, // the date first
        {"5", "1", "", false, HolidayFailure::Name, {ids::NameRequired}, nullptr},
    };
    for (const auto& c : cases) {
        // A new sink for each case, so ids holds the messages of this case only.
        test::RecordingSink sink;
        // Starts with values that none of the cases enter, so it shows whether a check wrote to
        // the record.
        CHolidayRec holiday(1, 1, 1990, 1999, false, "old");
        const HolidayFailure failure =
            CheckHolidayFields({c.month, c.day, c.name, c.national}, holiday);
        const std::string what = std::string(c.month) + "/" + c.day;
        EXPECT_EQ(failure, c.failure) << what;
        EXPECT_EQ(sink.ids, c.ids) << what;
        if (c.message) {
            EXPECT_EQ(sink.texts.at(0), c.message) << what;
        }
        if (failure == HolidayFailure::None) {
            EXPECT_EQ(holiday.month, std::stoi(c.month)) << what;
            EXPECT_EQ(holiday.national, c.national ? 1 : 0) << what;
            // The fields checked here hold no years, so those of the record must survive.
            EXPECT_EQ(holiday.firstYear, 1990) << "the years stay";
            EXPECT_EQ(holiday.IsEquinox(), std::string(c.day) == "0") << what;
        } else {
            // After a failure the name must be the old one: nothing is taken over from refused
            // input.
            EXPECT_EQ(holiday.name, "old") << what;
        }
    }
}

void AddSentenceKeys(OptionLists& lists, std::initializer_list<int> keys) {
    for (int key : keys)
        lists.m_words.push_back(std::make_unique<CWordRec>(CWordRec{key, "t"}));
}

TEST(SentenceWindow, OffersOnlyFreeKeysAndTheOwn) {
    {
        OptionLists lists;
        AddSentenceKeys(lists, {0, 1, 2});
        // -1 stands for a new sentence, which has no key of its own. 26 keys less the 3 in use
        // leave 23, beginning with 3.
        const std::vector<int> keys = FreeSentenceKeys(lists, -1);
        ASSERT_EQ(keys.size(), 23u);
        EXPECT_EQ(keys.front(), 3);
        EXPECT_EQ(InitialSentenceKey(keys, -1), 3); // D preselected
        EXPECT_EQ(SentenceKeyLine(keys.front()), "Ctrl + Alt + D");
    }
    {
        OptionLists lists;
        AddSentenceKeys(lists, {0, 1, 2});
        const std::vector<int> keys = FreeSentenceKeys(lists, 1); // changing B
        // Key 0 belongs to another sentence. Key 1 is in use as well, but by the sentence being
        // changed, so it is offered and preselected.
        EXPECT_EQ(keys.front(), 1);
        EXPECT_EQ(InitialSentenceKey(keys, 1), 1);
    }
    OptionLists all;
    for (int key = 0; key < kSentenceKeys; ++key)
        all.m_words.push_back(std::make_unique<CWordRec>(CWordRec{key, "t"}));
    const std::vector<int> none = FreeSentenceKeys(all, -1);
    EXPECT_TRUE(none.empty());
    // With no key free the preselection is -1, the value CheckSentence answers with the request to
    // choose a key.
    EXPECT_EQ(InitialSentenceKey(none, -1), -1);
    EXPECT_EQ(SentenceKeyLine(25), "Ctrl + Alt + Z");
}

TEST(SentenceWindow, KeyBeforeTextAndTheLengthFirst) {
    // Length is checked first, then the key, then whether there is text. So 65 characters without
    // a key give the length message, while empty text without a key gives the key message. 64 is
    // the longest text accepted.
    const struct {
        int key;
        std::string text;
        SentenceFailure failure;
        std::vector<unsigned> ids;
        const char* message;
    } cases[] = {
        {3, "abc", SentenceFailure::None, {}, nullptr},
        {-1, "abc", SentenceFailure::Key, {ids::SentenceKeyRequired}, "キーを選んでください"},
        {-1, "", SentenceFailure::Key, {ids::SentenceKeyRequired}, "キーを選んでください"},
        {3, "", SentenceFailure::Text, {ids::SentenceRequired}, "短文を入力してください"},
        {-1, std::string(65, 'a'), SentenceFailure::Text, {ids::ParseStringSize}, nullptr},
        {3, std::string(64, 'a'), SentenceFailure::None, {}, nullptr},
    };
    for (const auto& c : cases) {
        test::RecordingSink sink;
        EXPECT_EQ(CheckSentence(c.key, c.text), c.failure) << c.key << " " << c.text;
        EXPECT_EQ(sink.ids, c.ids) << c.key << " " << c.text;
        if (c.message) {
            EXPECT_EQ(sink.texts.at(0), c.message);
        }
    }
}

TEST(StampPage, KindClickAndTypingCreateTheRecordOfAKeyWithoutOne) {
    OptionLists lists;
    StampFields fields = ReadStampFields(lists);
    // A kind of -1 means that the key has no record yet.
    for (const StampField& field : fields)
        EXPECT_EQ(field.kind, -1);

    fields[1].kind = 1; // "時刻のみ" of format 2
    // Goes through all fields, and those still at -1 must not get a record. The new record takes
    // the standard format of its kind, "(%X)" for kind 1.
    ApplyStampKinds(lists, fields);
    ASSERT_EQ(lists.m_times.size(), 1u);
    EXPECT_EQ(lists.m_times[0]->key, 1);
    EXPECT_EQ(lists.m_times[0]->kind, 1);
    EXPECT_EQ(lists.m_times[0]->format, "(%X)");
    // The sample shows a time, so only its presence can be checked.
    EXPECT_FALSE(fields[1].sample.empty());
    EXPECT_EQ(fields[0].kind, -1) << "the other keys stay without a record";

    fields[2].format = Utf8ToCp932("記入");
    // Typing into a field without a record creates one with kind 0. The text has no conversion in
    // it, so the sample equals the format.
    ApplyStampFormat(lists, fields, 2);
    // The pointer is used again after the later calls, so these have to change the record in place
    // and not replace it.
    const CTimeRec* typed = lists.FindTimeStamp(2);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->kind, 0);
    EXPECT_EQ(typed->format, Utf8ToCp932("記入"));
    EXPECT_EQ(fields[2].sample, Utf8ToCp932("記入"));
    EXPECT_EQ(fields[2].kind, 0);

    fields[2].kind = 2; // a kind click on a format without a conversion appends it
    ApplyStampKinds(lists, fields);
    EXPECT_EQ(typed->format, Utf8ToCp932("記入%c"));

    fields[2].format.clear(); // an emptied format is kept empty
    ApplyStampFormat(lists, fields, 2);
    // Emptying the field does not remove the record; the size of 2 below counts keys 1 and 2.
    EXPECT_EQ(typed->format, "");
    EXPECT_EQ(fields[2].sample, "");
    EXPECT_EQ(lists.m_times.size(), 2u);
}

class PageRulesTest : public ::testing::Test {
protected:
    test::TempDir dir;
    FileSettingsStore store{dir.File("settings.ini")};
    COptionData data{store, dir.Path().string()};
};

TEST_F(PageRulesTest, FontDefaultsAndChosenFont) {
    SetFontDefaults(data);
    // The size is held in tenths of a point, so 140 is shown as 14. Tenths are cut off and not
    // rounded: 105 gives 10.
    EXPECT_EQ(data.m_nUseFontSize, 140);
    EXPECT_EQ(data.m_strUseFontName, "System");
    EXPECT_EQ(FontSizeText(data.m_nUseFontSize), "14");
    EXPECT_EQ(FontSizeText(105), "10");

    EXPECT_TRUE(TakeChosenFont(data, "IPAGothic", 105));
    EXPECT_EQ(data.m_nUseFontSize, 105);
    // The result says whether anything changed, not whether the font is usable.
    EXPECT_FALSE(TakeChosenFont(data, "IPAGothic", 105)) << "the same font again";
    EXPECT_TRUE(TakeChosenFont(data, "ipagothic", 105)) << "names compare exactly";
    data.m_nUseFontSize = 120;
    SetFontDefaults(data);
    // The defaults fill only what is not set yet, so a size chosen earlier stays.
    EXPECT_EQ(data.m_nUseFontSize, 120);
}

TEST_F(PageRulesTest, BackupNeedsAFolder) {
    test::RecordingSink sink;
    data.m_bIsBackUp = 0;
    // With the backup off the folder is not asked for, although none is set.
    EXPECT_TRUE(CheckBackupFolder(data));
    data.m_bIsBackUp = 1;
    EXPECT_FALSE(CheckBackupFolder(data));
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::BackupDriveRequired});
    data.m_strBackUpDir = "/media/usb";
    EXPECT_TRUE(CheckBackupFolder(data));
}

TEST(PageRules, EnablingOfTickerBackupAndBirthdayControls) {
    // checks is on for types 1 and 2. days needs the birthday switch as well, and the switch alone
    // is not enough: type 0 with it on enables nothing.
    for (auto [type, birth, checks, days] :
         {std::tuple{0, true, false, false}, {-1, true, false, false}, {1, false, true, false},
          {2, true, true, true}}) {
        const TickerEnabling e = TickerControlsEnabled(type, birth);
        EXPECT_EQ(e.checks, checks) << type;
        EXPECT_EQ(e.days, days) << type << birth;
    }
    // schedule follows the switch alone. Type 0 adds the weekday and type 1 the interval; with no
    // type chosen, -1, neither is enabled.
    for (auto [on, type, schedule, weekday, interval] :
         {std::tuple{false, 0, false, false, false}, {true, 0, true, true, false},
          {true, 1, true, false, true}, {true, -1, true, false, false}}) {
        const BackupEnabling e = BackupControlsEnabled(on, type);
        EXPECT_EQ(e.schedule, schedule);
        EXPECT_EQ(e.weekday, weekday) << on << type;
        EXPECT_EQ(e.interval, interval) << on << type;
    }
    // show depends on the first value only, while form needs that and the second one too.
    EXPECT_FALSE(BirthControlsEnabled(0, true).show);
    EXPECT_FALSE(BirthControlsEnabled(0, true).form);
    EXPECT_TRUE(BirthControlsEnabled(2, false).show);
    EXPECT_FALSE(BirthControlsEnabled(2, false).form);
    EXPECT_TRUE(BirthControlsEnabled(2, true).form);
}

TEST(PageRules, DeleteQuestions) {
    CBirthRec person;
    person.name = Utf8ToCp932("花子");
    const ListPageQuestion birth = BirthDeleteQuestion(person);
    // The name goes in as CP932 and the finished question is compared as UTF-8.
    EXPECT_EQ(FormatString(birth.id, birth.arg1), "<花子>さんを削除してもいいですか？");
    const ListPageQuestion word = WordDeleteQuestion(CWordRec{0, Utf8ToCp932("おはよう")});
    EXPECT_EQ(FormatString(word.id, word.arg1), "「おはよう」\nを削除してもいいですか？");
}

} // namespace

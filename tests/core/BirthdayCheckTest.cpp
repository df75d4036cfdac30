/*
 * Feeds typed birthday fields to CheckBirthdayFields and compares the failure it returns, the
 * messages it reports and the person it fills. Tables of cases go through Check, which gives each
 * row a message sink of its own, so one row's ids cannot leak into the next. The fields are read
 * first, in the order the caller gives, including the length of the name; the date is judged after
 * that, and an empty name last. The first fault met ends the check, so an entry gets one message
 * at most.
 */
#include "features/BirthdayCheck.h"
#include "store/DiaryStrings.h"
#include "text/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace koyo;

namespace {

constexpr BirthdayOrder kYearFirst{BirthdayField::Year, BirthdayField::Month, BirthdayField::Day,
                                   BirthdayField::Name};
constexpr BirthdayOrder kDayFirst{BirthdayField::Day, BirthdayField::Month, BirthdayField::Year,
                                  BirthdayField::Name};

// The count is of repetitions, not bytes: あ takes 3 bytes in UTF-8 but 2 in CP932.
std::string Repeat(const char* utf8, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += utf8;
    return text;
}

// An accepted entry has an empty id list. A null message leaves the wording unchecked and compares
// just the id.
struct Case {
    const char *year, *month, *day;
    std::string name; // UTF-8
    BirthdayFailure failure;
    std::vector<unsigned> ids;
    const char* message; // of the one id, when checked
};

void Check(const Case& c, const BirthdayOrder& order) {
    test::RecordingSink sink;
    // The name is converted first because its limit applies to CP932 bytes.
    const std::string name = Utf8ToCp932(c.name);
    CBirthRec person;
    const BirthdayFailure failure =
        CheckBirthdayFields({c.year, c.month, c.day, name}, order, person);
    const std::string what = std::string(c.year) + "/" + c.month + "/" + c.day + " " + c.name;
    EXPECT_EQ(failure, c.failure) << what;
    EXPECT_EQ(sink.ids, c.ids) << what;
    if (c.message) {
        // The assertion leaves Check alone, before texts[0] is read without a message; the
        // caller's loop goes on with the next row.
        ASSERT_EQ(sink.texts.size(), 1u) << what;
        EXPECT_EQ(sink.texts[0], c.message) << what;
    }
}

} // namespace

TEST(BirthdayCheck, DateBeforeNameAndOnlyTheFirstFailure) {
    // Years from 1900 to 3000 are accepted. Text that is no integer, such as "1.5" or an empty
    // field, fails as that field, while "-1990" can be read and so fails later as a date.
    // Surrounding spaces and a plus sign are allowed.
    const Case cases[] = {
        {"1996", "2", "29", "a", BirthdayFailure::None, {}, nullptr},
        {"1997", "2", "29", "a", BirthdayFailure::Date, {ids::BadDate},
         "指定した日付 1997/2/29 は間違っています。"},
        {"1899", "12", "31", "a", BirthdayFailure::Date, {ids::BadDate}, nullptr},
        {"3001", "1", "1", "a", BirthdayFailure::Date, {ids::BadDate}, nullptr},
        {"3000", "12", "31", "a", BirthdayFailure::None, {}, nullptr},
        {"1990", "13", "1", "a", BirthdayFailure::Date, {ids::BadDate}, nullptr},
        {"1990", "4", "31", "a", BirthdayFailure::Date, {ids::BadDate}, nullptr},
        {"1990", "1", "0", "a", BirthdayFailure::Date, {ids::BadDate}, nullptr},
        // beyond the record's 16 bits: 67436 must not pass as 1900
        {"67436", "1", "1", "a", BirthdayFailure::Date, {ids::BadDate},
         "指定した日付 67436/1/1 は間違っています。"},
        {"-1990", "1", "1", "a", BirthdayFailure::Date, {ids::BadDate},
         "指定した日付 -1990/1/1 は間違っています。"},
        // an empty name is named only once the date is right
        {"1997", "2", "29", "", BirthdayFailure::Date, {ids::BadDate}, nullptr},
        {"1996", "2", "29", "", BirthdayFailure::Name, {ids::NameRequired},
         "名前を省略することはできません。入力してください。"},
        {"x", "1", "1", "a", BirthdayFailure::Year, {ids::ParseInt}, "整数を入力してください。"},
        {"1990", "", "1", "a", BirthdayFailure::Month, {ids::ParseInt}, nullptr},
        {"1990", "1", "1.5", "a", BirthdayFailure::Day, {ids::ParseInt}, nullptr},
        {" 1990 ", "+1", "1", "a", BirthdayFailure::None, {}, nullptr},
    };
    for (const Case& c : cases)
        Check(c, kYearFirst);
}

// The name's length is part of reading the fields, so it is refused before
// the date is looked at; 64 bytes are the most a name may have.
TEST(BirthdayCheck, NameOfMoreThan64BytesIsRefused) {
    // 32 times あ makes 64 bytes and passes; one more "a" makes 65 and fails. In the last row the
    // date is wrong too, but the name is the failure reported.
    const Case cases[] = {
        {"1990", "1", "1", Repeat("あ", 32), BirthdayFailure::None, {}, nullptr},
        {"1990", "1", "1", Repeat("a", 64), BirthdayFailure::None, {}, nullptr},
        {"1990", "1", "1", Repeat("あ", 32) + "a", BirthdayFailure::Name, {ids::ParseStringSize},
         "64 文字以内で入力してください。"},
        {"1990", "1", "1", Repeat("あ", 33), BirthdayFailure::Name, {ids::ParseStringSize},
         nullptr},
        {"1997", "2", "29", Repeat("a", 65), BirthdayFailure::Name, {ids::ParseStringSize},
         nullptr},
    };
    for (const Case& c : cases)
        Check(c, kYearFirst);
}

TEST(BirthdayCheck, FieldsAreReadInTheWindowsOrder) {
    // Year and day are both unreadable, so the order alone decides which of them is named.
    Check({"x", "1", "y", "a", BirthdayFailure::Year, {ids::ParseInt}, nullptr}, kYearFirst);
    Check({"x", "1", "y", "a", BirthdayFailure::Day, {ids::ParseInt}, nullptr}, kDayFirst);
    Check({"x", "1", "1", Repeat("a", 65), BirthdayFailure::Year, {ids::ParseInt}, nullptr},
          kDayFirst);
}

TEST(BirthdayCheck, AcceptedEntryFillsThePerson) {
    test::RecordingSink sink;
    const std::string name = Utf8ToCp932("山田 花子");
    CBirthRec person;
    ASSERT_EQ(CheckBirthdayFields({"1965", "7", "4", name}, kDayFirst, person),
              BirthdayFailure::None);
    EXPECT_EQ(person.year, 1965);
    EXPECT_EQ(person.month, 7);
    EXPECT_EQ(person.day, 4);
    EXPECT_EQ(person.name, name);

    // A refused entry must leave the person as it was; the preset values would reveal a partial
    // write.
    CBirthRec untouched{2000, 1, 1, "keep"};
    CheckBirthdayFields({"1997", "2", "29", name}, kDayFirst, untouched);
    EXPECT_EQ(untouched.year, 2000);
    EXPECT_EQ(untouched.name, "keep");
}

#include "features/JumpDateCheck.h"
#include "store/DiaryStrings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace koyo;

namespace {

struct JumpCase {
    const char* year;
    const char* month;
    const char* day;
    JumpFailure failure;
    unsigned message;     // 0 when none is shown
    const char* text;     // the message shown, UTF-8
};

} // namespace

// Each field is read and range-checked in the order year, month, day; the
// first failure is the only message, and the date check comes last.
TEST(JumpDateCheck, RefusesInTheFieldOrder) {
    const JumpCase cases[] = {
        {"1899", "1", "1", JumpFailure::Year, ids::ParseIntRange,
         "1900 から 3000 迄の整数を入力してください。"},
        {"3001", "1", "1", JumpFailure::Year, ids::ParseIntRange,
         "1900 から 3000 迄の整数を入力してください。"},
        {"2000", "0", "1", JumpFailure::Month, ids::ParseIntRange,
         "1 から 12 迄の整数を入力してください。"},
        {"2000", "13", "1", JumpFailure::Month, ids::ParseIntRange,
         "1 から 12 迄の整数を入力してください。"},
        {"2000", "1", "0", JumpFailure::Day, ids::ParseIntRange,
         "1 から 31 迄の整数を入力してください。"},
        {"2000", "1", "32", JumpFailure::Day, ids::ParseIntRange,
         "1 から 31 迄の整数を入力してください。"},
        {"1999", "2", "29", JumpFailure::Date, ids::BadDate,
         "指定した日付 1999/2/29 は間違っています。"},
        {"1997", "4", "31", JumpFailure::Date, ids::BadDate,
         "指定した日付 1997/4/31 は間違っています。"},
        // The first failing field is the one named, however bad the later ones are.
        {"1899", "13", "32", JumpFailure::Year, ids::ParseIntRange,
         "1900 から 3000 迄の整数を入力してください。"},
        {"2000", "x", "32", JumpFailure::Month, ids::ParseUnsigned, "正の整数を入力してください。"},
        // Range checks come before the date check: 31 February passes the day's
        // range and fails as a date, 1899/2/29 fails on its year.
        {"2000", "2", "31", JumpFailure::Date, ids::BadDate,
         "指定した日付 2000/2/31 は間違っています。"},
        {"1899", "2", "29", JumpFailure::Year, ids::ParseIntRange,
         "1900 から 3000 迄の整数を入力してください。"},
    };
    for (const JumpCase& c : cases) {
        test::RecordingSink sink;
        DiaryDate date{1, 1, 1};
        EXPECT_EQ(CheckJumpDate(c.year, c.month, c.day, date), c.failure)
            << c.year << "/" << c.month << "/" << c.day;
        EXPECT_EQ(sink.ids, std::vector<unsigned>{c.message});
        ASSERT_EQ(sink.texts.size(), 1u);
        EXPECT_EQ(sink.texts[0], c.text);
        EXPECT_EQ(date, (DiaryDate{1, 1, 1})) << "a refused date is not handed out";
    }
}

TEST(JumpDateCheck, FieldsThatAreNotUnsignedNumbers) {
    for (const char* text : {"", "   ", "abc", "-1", "12x", "1 2", "１２", "3.5"}) {
        test::RecordingSink sink;
        DiaryDate date;
        EXPECT_EQ(CheckJumpDate("2000", "1", text, date), JumpFailure::Day) << text;
        EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::ParseUnsigned}) << text;
    }
}

// A number beyond 32 bits is refused, never wrapped into the range (2^32 + 2000).
TEST(JumpDateCheck, HugeNumberIsRefused) {
    test::RecordingSink sink;
    DiaryDate date;
    EXPECT_EQ(CheckJumpDate("4294969296", "1", "1", date), JumpFailure::Year);
    EXPECT_EQ(sink.ids.size(), 1u);
}

TEST(JumpDateCheck, AcceptsCalendarDates) {
    const struct {
        const char *year, *month, *day;
        DiaryDate date;
    } cases[] = {
        {"2000", "2", "29", {2000, 2, 29}},
        {"1900", "1", "1", {1900, 1, 1}},
        {"3000", "12", "31", {3000, 12, 31}},
        {" 2024 ", "007", "\t9", {2024, 7, 9}},
    };
    for (const auto& c : cases) {
        test::RecordingSink sink;
        DiaryDate date;
        EXPECT_EQ(CheckJumpDate(c.year, c.month, c.day, date), JumpFailure::None) << c.year;
        EXPECT_EQ(date, c.date);
        EXPECT_TRUE(sink.ids.empty());
    }
}

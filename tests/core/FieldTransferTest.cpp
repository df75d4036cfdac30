/*
 * Checks that field text becomes a number only when the whole text is one, and that the range and
 * length checks refuse bad values with a message. A failed parse comes back as an empty optional.
 * A RecordingSink is in scope during the calls and collects the message ids and texts, so the
 * tests see both the result and what the user is told.
 */
#include "framework/FieldTransfer.h"
#include "store/DiaryStrings.h"
#include "text/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

TEST(FieldTransfer, WholeNumbers) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Blanks and tabs around the number and one sign are accepted; blanks inside it, a fraction,
    // hex and full-width digits are not. 2147483648 is one past the largest int and must fail, not
    // wrap.
    const Case cases[] = {
        {"12", 12},         {" -7 ", -7},          {"+3", 3},       {"\t5\t", 5},
        {"0", 0},           {"-2147483648", -2147483648LL}, {"", std::nullopt},
        {"  ", std::nullopt}, {"1.5", std::nullopt}, {"12a", std::nullopt},
        {"1 2", std::nullopt}, {"+-1", std::nullopt}, {"2147483648", std::nullopt},
        {"0x10", std::nullopt}, {"１２", std::nullopt},
    };
    for (const Case& c : cases) {
        test::RecordingSink sink;
        EXPECT_EQ(ParseIntField(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(sink.ids, c.value ? std::vector<unsigned>{} : std::vector<unsigned>{ids::ParseInt})
            << '"' << c.text << '"';
    }
}

TEST(FieldTransfer, UnsignedNumbers) {
    struct Case {
        const char* text;
        std::optional<unsigned> value;
    };
    // A minus sign is refused even in -0, although the value itself would fit.
    const Case cases[] = {
        {"0", 0u}, {" 42 ", 42u}, {"4294967295", 4294967295u}, {"4294967296", std::nullopt},
        {"-1", std::nullopt}, {"-0", std::nullopt}, {"abc", std::nullopt},
    };
    for (const Case& c : cases) {
        test::RecordingSink sink;
        EXPECT_EQ(ParseUnsignedField(c.text), c.value) << c.text;
        EXPECT_EQ(sink.Saw(ids::ParseUnsigned), !c.value) << c.text;
    }
}

TEST(FieldTransfer, RangeMessageNamesBothBounds) {
    test::RecordingSink sink;
    EXPECT_TRUE(CheckIntRange(1, 1, 12));
    EXPECT_TRUE(CheckIntRange(12, 1, 12));
    EXPECT_TRUE(sink.ids.empty());
    EXPECT_FALSE(CheckIntRange(13, 1, 12));
    EXPECT_FALSE(CheckIntRange(-1, 0, 99));
    EXPECT_EQ(sink.ids, (std::vector<unsigned>{ids::ParseIntRange, ids::ParseIntRange}));
    EXPECT_EQ(sink.texts[0], "1 から 12 迄の整数を入力してください。");
    EXPECT_EQ(sink.texts[1], "0 から 99 迄の整数を入力してください。");
}

TEST(FieldTransfer, LengthCountsCp932Bytes) {
    test::RecordingSink sink;
    // Each kana takes two bytes in CP932, so these three characters just fit a limit of 6 and fail
    // a limit of 5.
    const std::string text = Utf8ToCp932("あいう"); // 6 bytes
    EXPECT_TRUE(CheckMaxChars(text, 6));
    EXPECT_TRUE(CheckMaxChars("abcde", 5));
    EXPECT_TRUE(sink.ids.empty());
    EXPECT_FALSE(CheckMaxChars(text, 5));
    EXPECT_EQ(sink.ids, (std::vector<unsigned>{ids::ParseStringSize}));
    EXPECT_EQ(sink.texts[0], "5 文字以内で入力してください。");
}

} // namespace

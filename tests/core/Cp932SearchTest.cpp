// The byte search that respects characters, the folding of the forgiving
// search, and where a range of bytes stands in the text as shown.

#include "text/Cp932.h"
#include "text/Cp932Find.h"
#include "text/Cp932Fold.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

constexpr auto npos = std::string_view::npos;

std::string Sj(const char* utf8) { return Utf8ToCp932(utf8); }

TEST(Cp932FindTest, MatchesStartOnCharacters) {
    const std::string longText = std::string(37, 'x') + Sj("日本") + std::string(20, 'y') + "key";
    struct Case {
        std::string text, key;
        std::size_t expected;
    } cases[] = {
        {"abcabc", "bc", 1},
        {"abc", "abcd", npos},
        {"abc", "c", 2},
        {Sj("abc"), Sj("ABC"), npos},
        {Sj("ABC ａｂｃ"), Sj("abc"), npos},
        // The second byte of 日 and the first of 本 are not a character.
        {Sj("日本"), "\xFA\x96", npos},
        {Sj("日日"), "\xFA\x93", npos},
        // A candidate inside a character is passed over for a later real one.
        {Sj("日本") + "\xFA\x96", "\xFA\x96", 4},
        // The same in texts long enough for the sixteen-at-once search.
        {longText, "\xFA\x96", npos},
        {longText, "key", longText.size() - 3},
        {longText + "\xFA\x96", "\xFA\x96", longText.size()},
        // A search that goes on after a candidate passed over, at once.
        {Sj("日本") + std::string(100, 'y') + "\xFA\x96" + std::string(40, 'z'), "\xFA\x96", 104},
        // The trail byte of a double-byte character can be an ASCII letter.
        {Sj("ソ") + "\\", "\\", 2},
        {Sj("表"), "\x5C", npos},
    };
    // Kept XORed with a pattern, the texts give the same places: the pattern
    // meets every place of a long text, also after a candidate passed over.
    XorPattern pattern{};
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<std::uint8_t>(0x5B + 37 * i);
    for (const Case& c : cases) {
        EXPECT_EQ(FindCp932(c.text, c.key), c.expected) << Cp932ToUtf8(c.text);
        std::string masked = c.text;
        for (std::size_t i = 0; i < masked.size(); ++i)
            masked[i] = static_cast<char>(masked[i] ^ pattern[i % pattern.size()]);
        EXPECT_EQ(FindCp932Masked(masked, c.key, pattern), c.expected) << Cp932ToUtf8(c.text);
        std::string plain;
        UnmaskText(masked, pattern, plain);
        EXPECT_EQ(plain, c.text);
    }
}

TEST(Cp932FoldTest, FoldsWidthCaseAndKana) {
    struct Case {
        const char *text, *folded;
    } cases[] = {
        {"ABC", "abc"},          {"ａｂｃ", "abc"},         {"ＡＢＣ", "abc"},
        {"１２３！？", "123!?"}, {"全角　空白", "全角 空白"}, {"あじさい", "アジサイ"},
        {"アジサイ", "アジサイ"}, {"ｱｼﾞｻｲ", "アジサイ"},      {"ﾊﾟﾊﾞﾊ", "パバハ"},
        {"ｳﾞｧｲｵﾘﾝ", "ヴァイオリン"}, {"ｱﾞ", "ア゛"},       {"ｰ｡｢｣", "ー。「」"},
        {"ゃゅょっ", "ャュョッ"}, {"紫陽花 ok", "紫陽花 ok"}, {"\r\n", "\r\n"},
    };
    for (const Case& c : cases) {
        const std::string folded = FoldCp932(Sj(c.text));
        EXPECT_EQ(Cp932ToUtf8(folded), c.folded) << c.text;
        EXPECT_EQ(FoldCp932(folded), folded) << c.text; // folding twice changes nothing
    }
}

TEST(Cp932FoldTest, EveryFoldedByteKnowsItsCharacter) {
    FoldedText folded;
    FoldCp932(Sj("aｼﾞＢ日"), folded); // 1 + 2 + 2 + 2 bytes
    EXPECT_EQ(Cp932ToUtf8(folded.bytes), "aジb日");
    EXPECT_EQ(folded.origins, (std::vector<std::uint32_t>{0, 1, 1, 3, 5, 5, 7}));
}

TEST(Cp932ShownRangeTest, BytesToShownPositions) {
    const std::string emoji = Sj("😀"); // kept as an escape of nine bytes, shown as two units
    ASSERT_EQ(emoji.size(), 9u);
    struct Case {
        std::string text;
        std::size_t start, end, from, to;
    } cases[] = {
        {Sj("ab\r\n紫陽花"), 4, 10, 3, 6}, // CR LF is one line end
        {Sj("ab\r\n紫陽花"), 6, 8, 4, 5},
        {emoji + Sj("紫"), 9, 11, 2, 3},
        {emoji + Sj("紫"), 3, 5, 0, 2}, // inside the escape: the whole character
        {Sj("日本"), 1, 3, 0, 2},         // across a character boundary
        {Sj("abc"), 1, 9, 1, 3},          // an end past the text stops at it
    };
    for (const Case& c : cases) {
        const ShownRange range = Cp932ShownRange(c.text, c.start, c.end);
        EXPECT_EQ(range.from, c.from) << c.start << ".." << c.end;
        EXPECT_EQ(range.to, c.to) << c.start << ".." << c.end;
    }
}

} // namespace

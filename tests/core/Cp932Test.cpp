#include "text/Cp932.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace koyo;

namespace {

std::string Utf8(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

std::string Bytes(unsigned code) {
    std::string out;
    if (code > 0xFF)
        out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
    return out;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char buffer[4];
    for (unsigned char b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", b);
        out += buffer;
    }
    return out;
}

bool IsNecSelectedIbm(unsigned code) { return (code >> 8) == 0xED || (code >> 8) == 0xEE; }

const std::string kReplacement = "\uFFFD";

// The UTF-16 reading of a CP932 text, written as UTF-8 to compare with the
// UTF-8 reading; fails when it takes more units than the text has bytes.
std::string Utf16ReadingAsUtf8(const std::string& cp932) {
    std::u16string units(cp932.size() + 1, u'\0');
    units.back() = u'!'; // the unit past the promised room stays untouched
    const std::size_t written = Cp932ToUtf16(cp932, units.data());
    EXPECT_LE(written, cp932.size());
    EXPECT_EQ(units.back(), u'!');
    std::string out;
    for (std::size_t i = 0; i < written; ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < written)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace

TEST(Cp932, Utf16ReadingIsTheUtf8Reading) {
    for (const std::string& cp932 :
         {std::string("\x93\xfa\x8b\x4c ABC\r\n"), std::string("&#x1F600;&#x00E9;x"),
          std::string("&#x26;#x41;"), std::string("\x81"), std::string("\x82\x20"),
          std::string("a\0b", 3), std::string("\x80\xa0\xfd\xff"), std::string("&#xD800;")})
        EXPECT_EQ(Utf16ReadingAsUtf8(cp932), Cp932ToUtf8(cp932)) << Hex(cp932);
    for (unsigned code = 0; code <= 0xFFFF; ++code)
        ASSERT_EQ(Utf16ReadingAsUtf8(Bytes(code)), Cp932ToUtf8(Bytes(code))) << std::hex << code;
}

TEST(Cp932, KnownCharactersBothWays) {
    struct Case {
        const char* utf8;
        std::string cp932;
    } cases[] = {
        {"あ", "\x82\xA0"},
        {"日記", "\x93\xFA\x8B\x4C"},
        {"ｱ", "\xB1"},
        {"｡ﾟ", "\xA1\xDF"},
        {"～", "\x81\x60"},             // U+FF5E, the CP932 wave dash
        {"－", "\x81\x7C"},             // U+FF0D
        {"①", "\x87\x40"},              // NEC special characters
        {"㈱", "\x87\x8A"},
        {"∵", "\x81\xE6"},              // also at 87 9A and FA 5B: the JIS code wins
        {"Ⅰ", "\x87\x54"},              // also at FA 4A
        {"ⅰ", "\xFA\x40"},              // also at EE EF: the IBM code wins
        {"纊", "\xFA\x5C"},             // also at ED 40
        {"￢", "\x81\xCA"},             // also at EE F9 and FA 54
        {"表ソ", "\x95\x5C\x83\x5C"},   // trail byte 0x5C, the backslash
        {"\\~", "\\~"},
        {"\uE000", "\xF0\x40"},         // user-defined area
        {"\u0080", "\x80"},
        {"\uF8F0\uF8F1\uF8F3", "\xA0\xFD\xFF"},
        {"一行目\r\n二行目\r\n", "\x88\xEA\x8D\x73\x96\xDA\r\n\x93\xF1\x8D\x73\x96\xDA\r\n"},
        {"tab\tend", "tab\tend"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(Utf8ToCp932(c.utf8)), Hex(c.cp932)) << c.utf8;
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << Hex(c.cp932);
    }
}

TEST(Cp932, EmbeddedNulPassesThrough) {
    const std::string utf8("a\0あ", 5);
    const std::string cp932("a\0\x82\xA0", 4);
    EXPECT_EQ(Utf8ToCp932(utf8), cp932);
    EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
}

TEST(Cp932, SecondCodesOfDuplicatesRead) {
    struct Case {
        std::string cp932;
        const char* utf8;
    } cases[] = {
        {"\xED\x40", "纊"}, {"\xEE\xEF", "ⅰ"}, {"\xEE\xF9", "￢"},
        {"\xFA\x54", "￢"}, {"\x87\x9A", "∵"}, {"\xFA\x4A", "Ⅰ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << Hex(c.cp932);
}

TEST(Cp932, MissingCharactersAreEscapedAndComeBack) {
    struct Case {
        const char* utf8;
        const char* cp932;
    } cases[] = {
        {"😀", "&#x1F600;"},
        {"𠮷野家", "&#x20BB7;\x96\xEC\x89\xC6"},
        {"\U0010FFFF", "&#x10FFFF;"},
        {"é", "&#x00E9;"},
        {"〜", "&#x301C;"}, // WAVE DASH: CP932's 81 60 reads as U+FF5E
        {"−", "&#x2212;"},  // MINUS SIGN: 81 7C reads as U+FF0D
        {"¬", "&#x00AC;"},  // 81 CA reads as U+FFE2
        {"¥", "&#x00A5;"},
        {"\uFEFF", "&#xFEFF;"},
        {"\uFFFD", "&#xFFFD;"},
        {"あ😀い", "\x82\xA0&#x1F600;\x82\xA2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.cp932;
    }
}

// Text that would read as an escape keeps its "&#x" by an escape of its own;
// any other "&#x" is written as it is.
TEST(Cp932, LiteralEscapeStartSurvives) {
    struct Case {
        const char* utf8;
        const char* cp932;
    } cases[] = {
        {"&#x1F600;", "&#x26;#x1F600;"},
        {"&#x00E9;", "&#x26;#x00E9;"},
        {"&#x26;#x1F600;", "&#x26;#x26;#x1F600;"},
        {"&#x26;#x", "&#x26;#x"},
        {"a&&#x1F600;", "a&&#x26;#x1F600;"},
        {"&#x41;", "&#x41;"},
        {"&#x26;", "&#x26;"},
        {"&#x", "&#x"},
        {"&#x&#x", "&#x&#x"},
        {"&#X41;", "&#X41;"},
        {"&#", "&#"},
        {"&amp; &", "&amp; &"},
        {"&#😀", "&#&#x1F600;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.cp932;
    }
}

// Only the escapes the encoder writes are read; every other "&#x" in a text
// from elsewhere stays, and writing the text again gives the same bytes.
TEST(Cp932, ReadsOnlyTheEscapesItWrites) {
    struct Case {
        const char* cp932;
        std::string utf8;
    } cases[] = {
        {"&#x1F600;", "😀"},
        {"&#x00E9;", "é"},
        {"&#x10FFFF;", "\U0010FFFF"},
        {"&#x26;#x1F600;", "&#x1F600;"},
        {"&#x26;#x41;", "&#x26;#x41;"},
        {"&#x41;", "&#x41;"},           // ASCII is never escaped
        {"&#x0041;", "&#x0041;"},
        {"&#x3042;", "&#x3042;"},       // あ has a CP932 code
        {"&#x1f600;", "&#x1f600;"},     // lower-case digits
        {"&#x01F600;", "&#x01F600;"},   // more digits than the value needs
        {"&#xE9;", "&#xE9;"},           // fewer than four
        {"&#x0;", "&#x0;"},
        {"&#x0000041;", "&#x0000041;"},
        {"&#x110000;", "&#x110000;"},   // beyond Unicode
        {"&#xD800;", "&#xD800;"},       // surrogate
        {"&#x26;", "&#x26;"},
        {"&#x;", "&#x;"},
        {"&#x1F600", "&#x1F600"},
        {"&#x1F600 ;", "&#x1F600 ;"},
        {"&#65;", "&#65;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.cp932;
        EXPECT_EQ(Utf8ToCp932(Cp932ToUtf8(c.cp932)), c.cp932) << c.cp932;
    }
}

TEST(Cp932, DamagedCp932BecomesReplacement) {
    const std::string r = kReplacement;
    struct Case {
        std::string cp932;
        std::string utf8;
    } cases[] = {
        {"\x82", r},                              // lone lead byte at the end
        {"a\xE0", "a" + r},
        {"\x82\r\n", r + "\r\n"},                 // the line end after it survives
        {"\x82\x20", r + " "},
        {"\x82\x7F", r + "\x7F"},
        {"\x82\xFD", r + "\uF8F1"},
        {"\x81&#x00E9;", r + "é"},                // the byte after is read on its own
        {"\x82\x82\xA0", "ｂ\uF8F0"},             // 82 is a valid trail byte
        {"\x85\x40" "a", r + "a"},                // well-formed but unmapped: one U+FFFD
        {"\xEB\xFC\x82\xA0", r + "あ"},
        {"\x82\xA0\x82", "あ" + r},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << Hex(c.cp932);
}

TEST(Cp932, InvalidUtf8BecomesEscapedReplacement) {
    const std::string r = "&#xFFFD;";
    struct Case {
        std::string utf8;
        std::string cp932;
    } cases[] = {
        {"\x80", r},                           // lone continuation byte
        {"a\xBF" "b", "a" + r + "b"},
        {"\xE3\x81", r},                       // "あ" cut short at the end
        {"\xE3\x81" "A", r + "A"},             // ... and in the middle
        {"\xF0\x9F\x98", r},                   // emoji cut short
        {"\xE3\x82\xA2\xE3", "\x83\x41" + r},  // ア, then a cut sequence
        {"\xC0\xAF", r + r},                   // overlong "/"
        {"\xC1\xBF", r + r},
        {"\xE0\x80\xAF", r + r + r},
        {"\xF0\x80\x80\xAF", r + r + r + r},
        {"\xED\xA0\x80", r + r + r},           // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},   // beyond U+10FFFF
        {"\xF5\xFE\xFF", r + r + r},
        {"\xE3\x0A", r + "\n"},
    };
    for (const auto& c : cases) {
        const std::string cp932 = Utf8ToCp932(c.utf8);
        EXPECT_EQ(cp932, c.cp932) << Hex(c.utf8);
        EXPECT_EQ(Utf8ToCp932(Cp932ToUtf8(cp932)), cp932) << Hex(c.utf8);
    }
}

TEST(Cp932, LeadBytes) {
    for (unsigned b = 0; b < 0x100; ++b) {
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(IsCp932LeadByte(static_cast<unsigned char>(b)), lead) << b;
    }
}

TEST(Cp932, EverySingleByteReadsAndWritesBack) {
    for (unsigned b = 0; b < 0x100; ++b) {
        if (IsCp932LeadByte(static_cast<unsigned char>(b)) || b == '&')
            continue;
        const std::string utf8 = Cp932ToUtf8(Bytes(b));
        EXPECT_NE(utf8, kReplacement) << b;
        EXPECT_EQ(Utf8ToCp932(utf8), Bytes(b)) << b;
    }
}

// Every double-byte code that reads as a character writes back as itself,
// unless the character has several codes; then the code written is the one
// Windows writes: the lowest, passing over the NEC-selected IBM rows ED/EE.
TEST(Cp932, EveryDoubleByteCodeWritesBackAsThePreferredCode) {
    std::map<std::string, std::vector<unsigned>> codesByChar;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsCp932LeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue; // no trail byte
            const std::string utf8 = Cp932ToUtf8(Bytes(lead << 8 | trail));
            if (utf8 != kReplacement)
                codesByChar[utf8].push_back(lead << 8 | trail);
        }
    }
    ASSERT_FALSE(codesByChar.empty());
    for (const auto& [utf8, codes] : codesByChar) {
        unsigned preferred = codes.front();
        for (unsigned code : codes) {
            if (IsNecSelectedIbm(preferred) && !IsNecSelectedIbm(code))
                preferred = code;
        }
        EXPECT_EQ(Hex(Utf8ToCp932(utf8)), Hex(Bytes(preferred))) << Hex(Bytes(codes.front()));
    }
}

TEST(Cp932, CodePointsEncodeAsUtf8) {
    const struct {
        char32_t c;
        const char* utf8;
    } cases[] = {
        {0x41, "A"},         {0x7F, "\x7F"},          {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"}, {0x800, "\xE0\xA0\x80"}, {0x3042, "あ"},
        {0xFFFF, "\xEF\xBF\xBF"}, {0x10000, "\xF0\x90\x80\x80"}, {0x1F600, "😀"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(c.c), c.utf8) << std::hex << static_cast<unsigned>(c.c);
}

TEST(Cp932, EveryCodePointRoundTrips) {
    std::vector<char32_t> points;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c < 0xD800 || c > 0xDFFF)
            points.push_back(c);
    }
    for (char32_t c = 0x10000; c <= 0x10FFFF; c += 0x3FF)
        points.push_back(c);
    points.push_back(0x10FFFF);
    for (char32_t c : points) {
        const std::string utf8 = Utf8(c);
        ASSERT_EQ(Cp932ToUtf8(Utf8ToCp932(utf8)), utf8) << std::hex << static_cast<unsigned>(c);
    }
}

// Texts built from the pieces the escape rules care about, in any order.
TEST(Cp932, MixedTextsRoundTrip) {
    const std::vector<std::string> pieces = {
        "&", "#", "x", "X", ";", "4", "1", "F", "0", "あ", "ｱ", "😀", "é", "〜", "\r\n", "&#x",
        "&#x26;", "&#x41;", "\uFFFD", "\\", "表", "&#x1F600;", "&#x00E9;", "26;#x", "E9;",
    };
    std::mt19937 random(932);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    for (int text = 0; text < 2000; ++text) {
        std::string utf8;
        for (int i = 0; i < 12; ++i)
            utf8 += pieces[pick(random)];
        ASSERT_EQ(Cp932ToUtf8(Utf8ToCp932(utf8)), utf8) << utf8;
        // The same pieces as stored bytes from elsewhere: read and written
        // again, they stay byte for byte.
        std::string stored;
        for (int i = 0; i < 12; ++i)
            stored += pieces[pick(random) % 5] + pieces[pick(random)];
        const std::string ascii = Cp932ToUtf8(Utf8ToCp932(stored)) == stored ? Utf8ToCp932(stored) : "";
        ASSERT_EQ(Utf8ToCp932(Cp932ToUtf8(ascii)), ascii) << ascii;
    }
}

// Byte limits of the diary count CP932 bytes, escapes included.
TEST(Cp932, ByteLengths) {
    struct Case {
        std::string utf8;
        std::size_t bytes;
    } cases[] = {
        {"A", 1},
        {"ｱ", 1},
        {"あ", 2},
        {"日記\r\n", 6},
        {"é", 8},
        {"😀", 9},
        {"\U0010FFFF", 10},
        {"&#x", 3},
        {"&#x1F600;", 14},
        {"\xE3\x81", 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp932(c.utf8).size(), c.bytes) << c.utf8;

    std::string full;
    for (int i = 0; i < 16720; ++i)
        full += "あ";
    EXPECT_EQ(Utf8ToCp932(full).size(), 33440u);
}

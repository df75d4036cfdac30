/*
 * Turns CP932 text into a folded form for searching, by table lookup. The tables are built once,
 * on the first call, by decoding each code, folding its code point and encoding the result again.
 * Folding a text then walks it character by character, writes the folded code and notes beside
 * each output byte where its character began. A half-width kana followed by a mark is looked up as
 * a pair before the kana is tried alone.
 */
#include "text/Cp932Fold.h"

#include "text/Cp932.h"

#include <array>
#include <memory>

namespace koyo {
namespace {

constexpr unsigned char kVoicedMark = 0xDE;     // ﾞ
constexpr unsigned char kSemiVoicedMark = 0xDF; // ﾟ
constexpr unsigned char kHalfKanaFirst = 0xA1, kHalfKanaLast = 0xDF;

// The full-width forms of U+FF61 .. U+FF9F (｡ to ﾟ).
constexpr char16_t kFullOfHalfKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
    0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB,
    0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1,
    0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5,
    0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,
};

// Width goes first because its result feeds the later steps: full-width A, U+FF21, becomes U+0041
// here and then U+0061 in the case step.
char32_t FoldCodePoint(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E)
        c -= 0xFEE0; // full-width ASCII
    else if (c == 0x3000)
        c = U' ';
    else if (c >= 0xFF61 && c <= 0xFF9F)
        c = kFullOfHalfKana[c - 0xFF61];
    if (c >= 0x3041 && c <= 0x3096)
        c += 0x60; // hiragana to katakana
    if (c >= U'A' && c <= U'Z')
        c += U'a' - U'A';
    return c;
}

// The kana with its voiced (step 1) or semi-voiced (step 2) mark, or 0 when
// it takes none.
char32_t WithMark(char32_t kana, int step) {
    // From U+30AB to U+30C2 plain and voiced kana alternate, so even distances are the plain ones.
    // The small tsu at U+30C3 breaks the rhythm, hence the three kana listed singly.
    const bool voices = (kana >= 0x30AB && kana <= 0x30C2 && (kana - 0x30AB) % 2 == 0) ||
                        kana == 0x30C4 || kana == 0x30C6 || kana == 0x30C8;
    // This row runs in threes (U+30CF ha, U+30D0 ba, U+30D1 pa), so the step is also the distance
    // to the marked kana.
    const bool haRow = kana >= 0x30CF && kana <= 0x30DB && (kana - 0x30CF) % 3 == 0;
    if (step == 1 && kana == 0x30A6)
        return 0x30F4; // ヴ
    if (step == 1 && (voices || haRow))
        return kana + 1;
    if (step == 2 && haRow)
        return kana + 2;
    return 0;
}

// The folded code of every single byte and every double-byte code, and the
// half-width kana joined with a mark, made once from the codec's tables.
struct FoldTable {
    std::array<std::uint16_t, 0x10000> folded;
    std::array<std::uint16_t, 256> voiced{};
    std::array<std::uint16_t, 256> semiVoiced{};

    FoldTable() {
        // Each code starts as itself, so one that names no character, or whose folded character
        // CP932 lacks, passes through unchanged.
        for (std::size_t code = 0; code < folded.size(); ++code)
            folded[code] = static_cast<std::uint16_t>(code);
        for (unsigned code = 0; code < folded.size(); ++code) {
            const char32_t c = DecodeCp932Code(static_cast<std::uint16_t>(code));
            if (c == 0xFFFD)
                continue; // no character
            if (const std::uint16_t to = EncodeCp932Char(FoldCodePoint(c)); to != 0)
                folded[code] = to;
            if (code >= kHalfKanaFirst && code <= kHalfKanaLast) {
                // WithMark's 0 encodes as 0, which FoldCp932 takes as "not joined". For byte 0xB6,
                // U+30AB gives U+30AC and the entry 0x834B.
                voiced[code] = EncodeCp932Char(WithMark(FoldCodePoint(c), 1));
                semiVoiced[code] = EncodeCp932Char(WithMark(FoldCodePoint(c), 2));
            }
        }
    }
};

const FoldTable& Table() {
    static const auto table = std::make_unique<FoldTable>();
    return *table;
}

// A two-byte code records its origin twice, which keeps origins in step with bytes.
void Append(FoldedText& out, std::uint16_t code, std::uint32_t origin) {
    if (code > 0xFF) {
        out.bytes += static_cast<char>(code >> 8);
        out.origins.push_back(origin);
    }
    out.bytes += static_cast<char>(code & 0xFF);
    out.origins.push_back(origin);
}

} // namespace

// The bytes B6 DE 41 (ｶﾞA) fold to 83 4B 61 with origins 0, 0, 2, 3.
void FoldCp932(std::string_view text, FoldedText& out) {
    const FoldTable& table = Table();
    out.bytes.clear();
    out.origins.clear();
    // A half-width kana grows from one byte to two, so this is an estimate and not a limit.
    out.bytes.reserve(text.size() + text.size() / 2);
    out.origins.reserve(text.size() + text.size() / 2 + 1);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const auto origin = static_cast<std::uint32_t>(i);
        const unsigned char b = byte(i);
        // Pairs are taken whole before marks are looked for, since a trail byte may have the value
        // of a kana or a mark. A lead byte that ends the text falls through and is kept as it is.
        if (IsCp932LeadByte(b) && i + 1 < text.size()) {
            Append(out, table.folded[b << 8 | byte(i + 1)], origin);
            i += 2;
            continue;
        }
        if (i + 1 < text.size()) {
            const unsigned char mark = byte(i + 1);
            const std::uint16_t joined = mark == kVoicedMark       ? table.voiced[b]
                                         : mark == kSemiVoicedMark ? table.semiVoiced[b]
                                                                   : 0;
            if (joined != 0) {
                Append(out, joined, origin);
                i += 2;
                continue;
            }
        }
        Append(out, table.folded[b], origin);
        ++i;
    }
    out.origins.push_back(static_cast<std::uint32_t>(text.size()));
}

std::string FoldCp932(std::string_view text) {
    FoldedText folded;
    FoldCp932(text, folded);
    return std::move(folded.bytes);
}

} // namespace koyo

#include "text/Cp932.h"

#include "text/Cp932Table.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace koyo {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kEscapeStart = "&#x";
constexpr std::string_view kEscapedEscapeStart = "&#x26;#x";
constexpr int kMinEscapeDigits = 4;
constexpr int kMaxEscapeDigits = 6;

unsigned char Byte(std::string_view s, std::size_t pos) {
    return static_cast<unsigned char>(s[pos]);
}

bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Reads one code point at pos and moves past it. An ill-formed sequence gives
// U+FFFD for its longest valid beginning (at least one byte), so a damaged
// byte never swallows the character after it.
char32_t ReadUtf8(std::string_view s, std::size_t& pos) {
    const unsigned char lead = Byte(s, pos++);
    if (lead < 0x80)
        return lead;
    int following;
    char32_t c;
    // The range of the second byte excludes overlong forms, surrogates and
    // values beyond U+10FFFF; later bytes are plain continuation bytes.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        following = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        following = 2;
        c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        following = 3;
        c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return kReplacement;
    }
    for (; following > 0; --following) {
        if (pos == s.size() || Byte(s, pos) < low || Byte(s, pos) > high)
            return kReplacement;
        c = (c << 6) | (Byte(s, pos++) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return c;
}


void AppendEscape(std::string& out, char32_t c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    int digits = kMinEscapeDigits;
    while (digits < kMaxEscapeDigits && (c >> (4 * digits)) != 0)
        ++digits;
    out += kEscapeStart;
    for (int i = digits - 1; i >= 0; --i)
        out += kHex[(c >> (4 * i)) & 0xF];
    out += ';';
}

bool HasCp932Code(char32_t c);

// The length of "<hex digits>;" at pos as Utf8ToCp932 writes it after "&#x":
// four to six upper-case digits, more than four only when the value needs
// them, naming a character above ASCII that CP932 lacks; 0 when there is none.
std::size_t EscapedCharacterAt(std::string_view s, std::size_t pos, char32_t& value) {
    std::size_t end = pos;
    char32_t c = 0;
    int digits = 0;
    for (; end < s.size() && digits < kMaxEscapeDigits; ++end, ++digits) {
        const unsigned char b = Byte(s, end);
        const int digit = b >= 'a' && b <= 'f' ? -1 : HexDigitValue(b);
        if (digit < 0)
            break;
        c = c * 16 + static_cast<char32_t>(digit);
    }
    if (digits < kMinEscapeDigits)
        return 0;
    const bool shortest = digits == kMinEscapeDigits || (c >> (4 * (digits - 1))) != 0;
    if (!shortest || end == s.size() || s[end] != ';' ||
        !IsScalarValue(c) || c < 0x80 || HasCp932Code(c))
        return 0;
    value = c;
    return end + 1 - pos;
}

// The length of the escape at pos exactly as Utf8ToCp932 writes one, 0 when
// there is none: an escaped character, or "&#x26;#x" (value 0) for a literal
// "&#x" that would itself read as an escape. Anything else is text like any
// other, so that a text read and written again never changes.
std::size_t EscapeAt(std::string_view s, std::size_t pos, char32_t& value) {
    value = 0;
    if (s.substr(pos, kEscapeStart.size()) != kEscapeStart)
        return 0;
    const std::size_t tail = pos + kEscapeStart.size();
    constexpr std::string_view kGuard = kEscapedEscapeStart.substr(kEscapeStart.size());
    std::size_t at = tail;
    while (s.substr(at, kGuard.size()) == kGuard)
        at += kGuard.size();
    char32_t c = 0;
    if (EscapedCharacterAt(s, at, c) == 0)
        return 0;
    if (at > tail)
        return kEscapedEscapeStart.size();
    value = c;
    return kEscapeStart.size() + EscapedCharacterAt(s, at, c);
}

bool IsCp932TrailByte(unsigned char b) {
    return b >= cp932::kTrailFirst && b <= cp932::kTrailLast && b != 0x7F;
}

// Reads the character whose first byte (0x80 or above) is at pos and moves
// past it.
char32_t ReadCp932(std::string_view s, std::size_t& pos) {
    const unsigned char lead = Byte(s, pos++);
    char32_t c;
    if (!IsCp932LeadByte(lead)) {
        c = cp932::kSingle[lead - 0x80];
    } else if (pos == s.size() || !IsCp932TrailByte(Byte(s, pos))) {
        return kReplacement; // the byte after it is read on its own
    } else {
        const std::size_t row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
        c = cp932::kDouble[row * cp932::kTrailCount + (Byte(s, pos++) - cp932::kTrailFirst)];
    }
    return c != 0 ? c : kReplacement;
}

// CP932 code of every BMP character, 0 where there is none: one load per
// character instead of a search.
const std::vector<std::uint16_t>& BmpCodes() {
    static const std::vector<std::uint16_t> codes = [] {
        std::vector<std::uint16_t> table(0x10000, 0);
        for (std::size_t i = 0; i < cp932::kEncodeCount; ++i)
            table[cp932::kEncodeFrom[i]] = cp932::kEncodeTo[i];
        return table;
    }();
    return codes;
}

bool HasCp932Code(char32_t c) {
    const std::vector<std::uint16_t>& codes = BmpCodes();
    return c < codes.size() && codes[c] != 0;
}

void AppendCode(std::string& out, std::uint16_t code) {
    if (code > 0xFF)
        out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
}

} // namespace

int HexDigitValue(unsigned char b) {
    if (b >= '0' && b <= '9')
        return b - '0';
    if (b >= 'A' && b <= 'F')
        return b - 'A' + 10;
    if (b >= 'a' && b <= 'f')
        return b - 'a' + 10;
    return -1;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8ToCp932(std::string_view utf8) {
    const std::vector<std::uint16_t>& codes = BmpCodes();
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const unsigned char b = Byte(utf8, pos);
        if (b < 0x80) {
            char32_t escaped;
            if (b == '&' && EscapeAt(utf8, pos, escaped) != 0) {
                // Text that would read as an escape gets its "&#x" escaped.
                out += kEscapedEscapeStart;
                pos += kEscapeStart.size();
            } else {
                out += static_cast<char>(b);
                ++pos;
            }
            continue;
        }
        const char32_t c = ReadUtf8(utf8, pos);
        const std::uint16_t code = c < codes.size() ? codes[c] : 0;
        if (code != 0)
            AppendCode(out, code);
        else
            AppendEscape(out, c);
    }
    return out;
}

namespace {

// Gives each character of a CP932 text in turn, as every reading of CP932
// here decodes it.
template <class Append>
void ForEachCp932Character(std::string_view cp932, Append append) {
    std::size_t pos = 0;
    while (pos < cp932.size()) {
        const unsigned char b = Byte(cp932, pos);
        std::size_t length = 0;
        if (b >= 0x80) {
            append(ReadCp932(cp932, pos));
        } else if (char32_t c; b == '&' && (length = EscapeAt(cp932, pos, c)) != 0) {
            if (c == 0)
                for (const char literal : kEscapeStart)
                    append(static_cast<char32_t>(literal));
            else
                append(c);
            pos += length;
        } else {
            append(b);
            ++pos;
        }
    }
}

} // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    std::string out;
    out.reserve(cp932.size() + cp932.size() / 2);
    ForEachCp932Character(cp932, [&out](char32_t c) { AppendUtf8(out, c); });
    return out;
}

std::size_t Cp932ToUtf16(std::string_view cp932, char16_t* out) {
    char16_t* const start = out;
    ForEachCp932Character(cp932, [&out](char32_t c) {
        if (c < 0x10000) {
            *out++ = static_cast<char16_t>(c);
        } else {
            *out++ = static_cast<char16_t>(0xD7C0 + (c >> 10));
            *out++ = static_cast<char16_t>(0xDC00 | (c & 0x3FF));
        }
    });
    return static_cast<std::size_t>(out - start);
}

ShownRange Cp932ShownRange(std::string_view cp932, std::size_t start, std::size_t end) {
    ShownRange range;
    std::size_t shown = 0;
    char32_t previous = 0;
    bool started = false;
    std::size_t pos = 0;
    // Character by character as Cp932ToUtf8 reads them: the range begins at
    // the character holding its first byte and ends after the one holding
    // its last.
    while (pos < cp932.size()) {
        const std::size_t at = pos;
        char32_t c = Byte(cp932, pos);
        std::size_t units = 1;
        std::size_t length = 0;
        if (c >= 0x80) {
            c = ReadCp932(cp932, pos);
        } else if (c == '&' && (length = EscapeAt(cp932, pos, c)) != 0) {
            pos += length;
            units = c == 0 ? kEscapeStart.size() : 1; // a literal "&#x" or one character
        } else {
            ++pos;
        }
        if (!started && pos > start) {
            range.from = shown;
            started = true;
        }
        if (at >= end)
            break;
        // The widgets show CR LF as one line end.
        if (!(c == '\n' && previous == '\r'))
            shown += c > 0xFFFF ? 2 : units;
        previous = c;
    }
    if (!started)
        range.from = shown;
    range.to = std::max(shown, range.from);
    return range;
}

char32_t DecodeCp932Code(std::uint16_t code) {
    const std::string bytes = code > 0xFF ? std::string{static_cast<char>(code >> 8),
                                                        static_cast<char>(code & 0xFF)}
                                          : std::string(1, static_cast<char>(code));
    if (code < 0x80)
        return code;
    if ((code > 0xFF) != IsCp932LeadByte(static_cast<unsigned char>(bytes[0])))
        return kReplacement;
    std::size_t pos = 0;
    const char32_t c = ReadCp932(bytes, pos);
    return pos == bytes.size() ? c : kReplacement;
}

std::uint16_t EncodeCp932Char(char32_t c) {
    if (c < 0x80)
        return static_cast<std::uint16_t>(c);
    const std::vector<std::uint16_t>& codes = BmpCodes();
    return c < codes.size() ? codes[c] : 0;
}

bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

} // namespace koyo

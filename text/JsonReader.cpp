/*
 * Reads JSON in one forward pass, with the caller asking for each value it expects and no tree
 * being built. BeginArray and BeginObject open a level; NextElement or NextKey is then called
 * before each entry, and closes the level when it returns false at the bracket. The value readers
 * share one position in the text and one error, and the first failure is kept with its line and
 * column. Because false can mean either the end or a failure, the caller has to check for failure
 * after a loop. Finish comes last and confirms that exactly one value was read to its end.
 */
#include "text/JsonReader.h"

#include "text/Cp932.h"

#include <algorithm>

namespace koyo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// JSON allows just these four as white space; std::isspace would also let vertical tab and form
// feed through.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes a UTF-8 sequence takes after its first byte, and the range its
// second byte must lie in (which rules out overlong forms, surrogates and
// code points above U+10FFFF); 0 trailing bytes for a byte no sequence starts with.
struct Utf8Lead {
    int trailing;
    unsigned char low, high;
};

// 0xE0 and 0xED must be tested before the range that follows them, which contains 0xED. Their
// limits matter: ED A0 80 would be the surrogate U+D800, and F4 90 80 80 would be U+110000.
Utf8Lead LeadOf(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF)
        return {1, 0x80, 0xBF};
    if (b == 0xE0)
        return {2, 0xA0, 0xBF};
    if (b == 0xED)
        return {2, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF)
        return {2, 0x80, 0xBF};
    if (b == 0xF0)
        return {3, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3)
        return {3, 0x80, 0xBF};
    if (b == 0xF4)
        return {3, 0x80, 0x8F};
    return {0, 0, 0};
}

} // namespace

// The reader keeps a view, so the caller's text must outlive it. The byte order mark is dropped
// first, so offsets and columns count from the character after it.
JsonReader::JsonReader(std::string_view text) : m_text(text) {
    if (m_text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        m_text.remove_prefix(kByteOrderMark.size());
    if (text.size() > kMaxBytes)
        Fail(0, "the text is longer than " + std::to_string(kMaxBytes) + " bytes");
}

// Returns false so that callers can fail and return in one statement. Later messages are dropped,
// as they would mostly be consequences of the first.
bool JsonReader::Fail(std::size_t at, std::string_view what) {
    if (m_error.empty())
        m_error = PlaceText(at) + ": " + std::string(what);
    return false;
}

// Counts up to the offset but not the character at it, and keeps the count in m_counted for the
// next call. An offset before the last one starts the count again.
std::string JsonReader::PlaceText(std::size_t at) const {
    at = std::min(at, m_text.size());
    // Places are asked for in the order of the text, so counting goes on
    // from the last one: a place per entry costs no more than one pass.
    if (at < m_counted.offset)
        m_counted = {};
    for (std::size_t& i = m_counted.offset; i < at; ++i) {
        const char c = m_text[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= m_text.size() || m_text[i + 1] != '\n'))) {
            ++m_counted.line;
            m_counted.column = 1;
        } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++m_counted.column; // a trailing byte of UTF-8 is no character of its own
        }
    }
    return "line " + std::to_string(m_counted.line) + ", column " +
           std::to_string(m_counted.column);
}

void JsonReader::SkipSpace() {
    while (!AtEnd() && IsSpace(Current()))
        ++m_pos;
}

// Each value reader goes through here first. On true, m_pos is at a character that Current() may
// read, and m_valueStart remembers it. The one-value rule applies only outside all levels, so
// elements and member names are not held to it.
bool JsonReader::StartValue() {
    if (Failed())
        return false;
    SkipSpace();
    m_valueStart = m_pos;
    if (m_levels.empty() && m_topRead)
        return Fail(m_pos, "more than one value at the top");
    if (AtEnd())
        return Fail(m_pos, "the text ends where a value should be");
    if (m_levels.empty())
        m_topRead = true;
    return true;
}

bool JsonReader::Expect(char c, std::string_view what) {
    SkipSpace();
    if (AtEnd() || Current() != c)
        return Fail(m_pos, what);
    ++m_pos;
    return true;
}

// Judges by the first character and consumes only white space, so "nul" is reported as Null here
// and fails later in Null(). The end of the text is a failure, so this can't be used to ask
// whether more follows.
std::optional<JsonKind> JsonReader::Peek() {
    if (Failed())
        return std::nullopt;
    SkipSpace();
    m_valueStart = m_pos;
    if (AtEnd()) {
        Fail(m_pos, "the text ends where a value should be");
        return std::nullopt;
    }
    switch (Current()) {
    case '"':
        return JsonKind::String;
    case '[':
        return JsonKind::Array;
    case '{':
        return JsonKind::Object;
    case 't':
    case 'f':
        return JsonKind::Bool;
    case 'n':
        return JsonKind::Null;
    default:
        if (Current() == '-' || IsDigit(Current()))
            return JsonKind::Number;
        Fail(m_pos, "expected a value");
        return std::nullopt;
    }
}

bool JsonReader::Begin(char open, char close) {
    if (!StartValue())
        return false;
    if (Current() != open)
        return Fail(m_pos, open == '[' ? "expected an array" : "expected an object");
    // This limit also bounds the recursion in Skip, which opens each level through here.
    if (m_levels.size() >= kMaxDepth)
        return Fail(m_pos, "arrays and objects nested more than " + std::to_string(kMaxDepth) +
                               " deep");
    ++m_pos;
    // The level is pushed only after every check has passed, with its flag saying that no entry
    // has been asked for yet.
    m_levels.push_back({close, true});
    return true;
}

bool JsonReader::BeginArray() { return Begin('[', ']'); }
bool JsonReader::BeginObject() { return Begin('{', '}'); }

// Moves to the next entry of the innermost level. For "[1,2]" the first call only clears the flag,
// the second steps over the comma, and the third pops the level at the bracket and returns false.
// After that false the level is gone, so another call would act on the enclosing one.
bool JsonReader::Continue(char close) {
    if (Failed())
        return false;
    if (m_levels.empty() || m_levels.back().close != close)
        return Fail(m_pos, close == ']' ? "not inside an array" : "not inside an object");
    SkipSpace();
    Level& level = m_levels.back();
    // A closing bracket is accepted here only before the first entry, which is the empty array or
    // object. After a comma this function returns true, so in "[1,]" the read that follows meets
    // the bracket and fails.
    if (!AtEnd() && Current() == close && level.first) {
        ++m_pos;
        m_levels.pop_back();
        return false;
    }
    // The end of the text is not tested for a first entry; the read of that entry reports it.
    if (level.first) {
        level.first = false;
        return true;
    }
    if (AtEnd())
        return Fail(m_pos, close == ']' ? "the text ends inside an array"
                                        : "the text ends inside an object");
    if (Current() == close) {
        ++m_pos;
        m_levels.pop_back();
        return false;
    }
    if (Current() != ',')
        return Fail(m_pos, close == ']' ? "expected ',' or ']'" : "expected ',' or '}'");
    ++m_pos;
    return true;
}

bool JsonReader::NextElement() { return Continue(']'); }

// Gives names in the order of the text, repeated ones included. On success the position is just
// after the colon, ready for the value's reader.
std::optional<std::string> JsonReader::NextKey() {
    if (!Continue('}'))
        return std::nullopt;
    SkipSpace();
    if (AtEnd() || Current() != '"') {
        Fail(m_pos, "expected a member name in double quotes");
        return std::nullopt;
    }
    // A name is a string, but no value of its own at the top.
    const std::size_t start = m_valueStart;
    std::optional<std::string> name = String();
    // String() moved m_valueStart to the name, so it is put back, on failure too.
    m_valueStart = start;
    if (!name || !Expect(':', "expected ':' after the member name"))
        return std::nullopt;
    return name;
}

// The position moves only over good digits, so a failure points at the character that is not one.
bool JsonReader::ReadHex4(char32_t& code) {
    code = 0;
    for (int i = 0; i < 4; ++i, ++m_pos) {
        const int digit = AtEnd() ? -1 : HexDigitValue(static_cast<unsigned char>(Current()));
        if (digit < 0)
            return Fail(m_pos, "expected four hexadecimal digits after \\u");
        code = code * 16 + static_cast<char32_t>(digit);
    }
    return true;
}

// Called with the position at a backslash; on success it ends just after the escape. Errors in the
// escape's form or surrogates point at the backslash, while a bad hex digit is reported where it
// stands.
bool JsonReader::ReadEscape(std::string& out) {
    const std::size_t start = m_pos; // at the backslash
    ++m_pos;
    if (AtEnd())
        return Fail(start, "the text ends inside a string");
    const char c = Current();
    ++m_pos;
    switch (c) {
    case '"': out += '"'; return true;
    case '\\': out += '\\'; return true;
    case '/': out += '/'; return true;
    case 'b': out += '\b'; return true;
    case 'f': out += '\f'; return true;
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case 'u': break;
    default: return Fail(start, "unknown escape in a string");
    }
    char32_t code = 0;
    if (!ReadHex4(code))
        return false;
    // AppendUtf8 encodes whatever it is given, so lone surrogates have to be refused before it, or
    // the result would not be valid UTF-8.
    if (code >= 0xDC00 && code <= 0xDFFF)
        return Fail(start, "a low surrogate \\u escape without a high one before it");
    if (code >= 0xD800 && code <= 0xDBFF) {
        char32_t low = 0;
        if (m_text.substr(m_pos, 2) != "\\u")
            return Fail(start, "a high surrogate \\u escape without a low one after it");
        m_pos += 2;
        if (!ReadHex4(low))
            return false;
        if (low < 0xDC00 || low > 0xDFFF)
            return Fail(start, "a high surrogate \\u escape without a low one after it");
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, code);
    return true;
}

// Expects a byte of 0x80 or above at the position. It copies nothing, since String() appends the
// whole run, and it moves only once the full sequence has proved valid.
bool JsonReader::PassUtf8() {
    const std::size_t start = m_pos;
    const Utf8Lead lead = LeadOf(static_cast<unsigned char>(Current()));
    if (lead.trailing == 0)
        return Fail(start, "invalid UTF-8 in a string");
    for (int i = 1; i <= lead.trailing; ++i) {
        if (start + i >= m_text.size())
            return Fail(start, "invalid UTF-8 in a string");
        const auto b = static_cast<unsigned char>(m_text[start + i]);
        const unsigned char low = i == 1 ? lead.low : 0x80;
        const unsigned char high = i == 1 ? lead.high : 0xBF;
        if (b < low || b > high)
            return Fail(start, "invalid UTF-8 in a string");
    }
    m_pos = start + 1 + lead.trailing;
    return true;
}

std::optional<std::string> JsonReader::String() {
    if (!StartValue())
        return std::nullopt;
    if (Current() != '"') {
        Fail(m_pos, "expected a string");
        return std::nullopt;
    }
    ++m_pos;
    std::string out;
    while (true) {
        // The run up to the next quote, escape or control goes over in one
        // piece, its UTF-8 checked on the way.
        const std::size_t run = m_pos;
        while (!AtEnd()) {
            const auto b = static_cast<unsigned char>(Current());
            if (b == '"' || b == '\\' || b < 0x20)
                break;
            if (b < 0x80)
                ++m_pos;
            else if (!PassUtf8())
                return std::nullopt;
        }
        // The run may be empty, as between two adjacent escapes.
        out.append(m_text.substr(run, m_pos - run));
        if (AtEnd()) {
            Fail(m_pos, "the text ends inside a string");
            return std::nullopt;
        }
        if (Current() == '"') {
            ++m_pos;
            return out;
        }
        if (Current() != '\\') {
            Fail(m_pos, "a control character in a string (it must be written as an escape)");
            return std::nullopt;
        }
        if (!ReadEscape(out))
            return std::nullopt;
    }
}

// Checks the grammar but converts nothing, so no precision or range is lost. The result is a view
// of the digits as written and lives only as long as the text.
std::optional<std::string_view> JsonReader::Number() {
    if (!StartValue())
        return std::nullopt;
    const std::size_t start = m_pos;
    auto digits = [&] {
        const std::size_t first = m_pos;
        while (!AtEnd() && IsDigit(Current()))
            ++m_pos;
        return m_pos > first;
    };
    if (Current() == '-')
        ++m_pos;
    bool valid = false;
    // A zero must stand alone before the point or exponent, so "0.5" passes and "01" fails.
    if (!AtEnd() && Current() == '0') {
        ++m_pos;
        valid = AtEnd() || !IsDigit(Current()); // no leading zeros
    } else {
        valid = digits();
    }
    // The point and the exponent each need at least one digit after them, so "1." and "1e+" fail.
    // In "12x" the number ends at 12, and the x is left for the next Continue or Finish to refuse.
    if (valid && !AtEnd() && Current() == '.') {
        ++m_pos;
        valid = digits();
    }
    if (valid && !AtEnd() && (Current() == 'e' || Current() == 'E')) {
        ++m_pos;
        if (!AtEnd() && (Current() == '+' || Current() == '-'))
            ++m_pos;
        valid = digits();
    }
    if (!valid) {
        Fail(start, "not a valid number");
        return std::nullopt;
    }
    return m_text.substr(start, m_pos - start);
}

bool JsonReader::Literal(std::string_view word) {
    if (m_text.substr(m_pos, word.size()) != word)
        return Fail(m_pos, "expected a value");
    m_pos += word.size();
    return true;
}

std::optional<bool> JsonReader::Bool() {
    if (!StartValue())
        return std::nullopt;
    if (Current() == 't' && Literal("true"))
        return true;
    if (Current() == 'f' && Literal("false"))
        return false;
    // When a word begins rightly but is misspelled, as in "tru", Literal has already recorded its
    // error and this one is dropped.
    Fail(m_pos, "expected true or false");
    return std::nullopt;
}

bool JsonReader::Null() {
    if (!StartValue())
        return false;
    return Literal("null");
}

// Uses the ordinary readers, so a skipped value is checked as strictly as one that is kept.
bool JsonReader::Skip() {
    const std::optional<JsonKind> kind = Peek();
    if (!kind)
        return false;
    switch (*kind) {
    case JsonKind::Null:
        return Null();
    case JsonKind::Bool:
        return Bool().has_value();
    case JsonKind::Number:
        return Number().has_value();
    case JsonKind::String:
        return String().has_value();
    case JsonKind::Array:
        if (!BeginArray())
            return false;
        while (NextElement())
            if (!Skip())
                return false;
        // The loop ends both at the bracket and on a failure in NextElement, and only the error
        // state tells them apart.
        return !Failed();
    case JsonKind::Object:
        if (!BeginObject())
            return false;
        // The test is whether there is a name, not what it holds, so an empty name "" does not end
        // the loop.
        while (NextKey())
            if (!Skip())
                return false;
        return !Failed();
    }
    return false;
}

bool JsonReader::Finish() {
    if (Failed())
        return false;
    SkipSpace();
    if (!m_topRead)
        return Fail(m_pos, "the text ends where a value should be");
    // A level still open means the caller stopped before NextElement or NextKey had met the
    // closing bracket.
    if (!m_levels.empty())
        return Fail(m_pos, "the value is not read to its end");
    if (!AtEnd())
        return Fail(m_pos, "text after the end of the value");
    return true;
}

} // namespace koyo

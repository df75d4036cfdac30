#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace koyo {

enum class JsonKind { Null, Bool, Number, String, Array, Object };

// A strict reader of JSON text that comes from outside, one value at a time:
// the caller asks for the values it expects in the order they stand, so a
// document is never held as a tree and a large one costs only its strings.
//
// Strict: only what RFC 8259 allows. No comments, trailing commas, single
// quotes, NaN, leading zeros or "+"; a string is valid UTF-8 without raw
// control characters, and its \u escapes name Unicode scalar values (a high
// surrogate only with a low one after it). A byte order mark before the
// value is skipped.
// Bounded: at most kMaxBytes of text, arrays and objects at most kMaxDepth
// deep.
//
// The first error stops the reader: every later call fails, and Error() says
// what went wrong and where ("line 3, column 14: ..."; columns count
// characters from 1).
//
// Arrays: BeginArray(), then NextElement() before each element; it is false
// at the closing bracket. Objects: BeginObject(), then NextKey() gives each
// member's name and is nullopt at the closing brace; the member's value is
// read after it.
class JsonReader {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;
    static constexpr std::size_t kMaxDepth = 64;

    explicit JsonReader(std::string_view text);

    // The kind of the next value, which is not consumed.
    std::optional<JsonKind> Peek();
    bool BeginArray();
    bool NextElement();
    bool BeginObject();
    std::optional<std::string> NextKey();
    // A string, decoded to UTF-8.
    std::optional<std::string> String();
    // A number, as the text that stands in the JSON ("-12", "3.5e2").
    std::optional<std::string_view> Number();
    std::optional<bool> Bool();
    bool Null();
    // Reads over the next value, whatever it is.
    bool Skip();
    // True when the value is read to its end and only white space follows.
    bool Finish();

    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // "line L, column C" of the value last begun (by Peek or a read).
    std::string ValuePlace() const { return PlaceText(m_valueStart); }

private:
    struct Level {
        char close;
        bool first;
    };
    void SkipSpace();
    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Current() const { return m_text[m_pos]; }
    bool Fail(std::size_t at, std::string_view what);
    bool StartValue();
    bool Expect(char c, std::string_view what);
    bool Literal(std::string_view word);
    bool Begin(char open, char close);
    // After a member or element: true when another one follows, false at the
    // close (consumed) or after an error.
    bool Continue(char close);
    bool ReadEscape(std::string& out);
    bool ReadHex4(char32_t& code);
    // Over one UTF-8 character, which must be well formed.
    bool PassUtf8();
    std::string PlaceText(std::size_t at) const;

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_valueStart = 0;
    bool m_topRead = false;
    std::vector<Level> m_levels;
    std::string m_error;
    struct Counted {
        std::size_t offset = 0;
        std::size_t line = 1;
        std::size_t column = 1;
    };
    mutable Counted m_counted;
};

} // namespace koyo

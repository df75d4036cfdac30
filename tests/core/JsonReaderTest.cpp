// The strict JSON reader: what it accepts, as a canonical form of each value,
// and what it refuses, with the place it names.

#include "text/JsonReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace koyo;

namespace {

// Escapes only quotes and backslashes. Control characters stay raw, so the expected strings show
// exactly what the reader decoded.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// Walks any value with the reader and writes it compactly; false on an error.
bool Canonical(JsonReader& reader, std::string& out) {
    // Peek tells the kind without consuming the value, so the matching read below still finds it.
    // It gives nothing on an error, which includes a text that ends here.
    const auto kind = reader.Peek();
    if (!kind)
        return false;
    switch (*kind) {
    case JsonKind::Null:
        out += "null";
        return reader.Null();
    case JsonKind::Bool:
        if (auto b = reader.Bool()) {
            out += *b ? "true" : "false";
            return true;
        }
        return false;
    case JsonKind::Number:
        if (auto n = reader.Number()) {
            // Numbers come back as their source text, so -0 and 1E+2 are compared as written,
            // without rounding or reformatting.
            out += *n;
            return true;
        }
        return false;
    case JsonKind::String:
        if (auto s = reader.String()) {
            out += Quote(*s);
            return true;
        }
        return false;
    case JsonKind::Array: {
        if (!reader.BeginArray())
            return false;
        out += '[';
        bool first = true;
        while (reader.NextElement()) {
            out += first ? "" : ",";
            first = false;
            // The element has to be read completely before NextElement is asked again; the
            // recursion does that for nested values too.
            if (!Canonical(reader, out))
                return false;
        }
        out += ']';
        // NextElement returns false at the closing bracket and also on an error, so only Failed
        // tells a finished array from a broken one.
        return !reader.Failed();
    }
    case JsonKind::Object: {
        if (!reader.BeginObject())
            return false;
        out += '{';
        bool first = true;
        // NextKey also reads past the colon, which leaves the reader at the member's value. Like
        // NextElement, it ends the loop both at the closing brace and on an error.
        while (auto key = reader.NextKey()) {
            out += (first ? "" : ",") + Quote(*key) + ':';
            first = false;
            if (!Canonical(reader, out))
                return false;
        }
        out += '}';
        return !reader.Failed();
    }
    }
    // Reached only if the kind is none of the six above.
    return false;
}

// The canonical form, or "error: " and the reader's message.
std::string Read(std::string_view json) {
    JsonReader reader(json);
    std::string out;
    // Finish is what refuses trailing text: in "[1] x" the array itself reads well and only this
    // call fails.
    if (Canonical(reader, out) && reader.Finish())
        return out;
    return "error: " + reader.Error();
}

// The expected text is the canonical form in the accepting test, and the message without its
// "error: " prefix in the refusing one.
struct Case {
    const char* json;
    const char* expected;
};

TEST(JsonReaderTest, AcceptsWhatJsonAllows) {
    const Case cases[] = {
        {" {\"a\" : [1, -0, 2.5e-3, 1E+2, true, false, null], \"b\": {}}\n",
         "{\"a\":[1,-0,2.5e-3,1E+2,true,false,null],\"b\":{}}"},
        {"[]", "[]"},
        {"{}", "{}"},
        {"\"x\"", "\"x\""},
        {"0", "0"},
        {"\xEF\xBB\xBF[1]", "[1]"}, // a byte order mark
        {"\t\r\n [ [ ] , { } ] \r\n", "[[],{}]"},
        {R"("\/\b\f\n\r\t")", "\"/\b\f\n\r\t\""},
        {R"("\"\\")", R"("\"\\")"},
        {R"("\u00e9\u3042")", "\"é\xE3\x81\x82\""},
        {R"("\ud83d\ude00\uD83D\uDE00")", "\"😀😀\""},
        {"\"あ😀\x7F\"", "\"あ😀\x7F\""},
        {R"({"a":1,"a":2})", R"({"a":1,"a":2})"}, // repeated names are the caller's to judge
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.json), c.expected) << c.json;
}

TEST(JsonReaderTest, NulInAStringSurvives) {
    JsonReader reader(R"("a\u0000b")");
    // The length is given because a string built from the bare literal would stop at the NUL and
    // hold only "a".
    EXPECT_EQ(reader.String(), std::string("a\0b", 3));
    EXPECT_TRUE(reader.Finish());
}

TEST(JsonReaderTest, RefusesWhatJsonDoesNotAllowAndSaysWhere) {
    const Case cases[] = {
        {"", "line 1, column 1: the text ends where a value should be"},
        {"  \n ", "line 2, column 2: the text ends where a value should be"},
        {"[1,]", "line 1, column 4: expected a value"},
        {"[1 2]", "line 1, column 4: expected ',' or ']'"},
        {"[1", "line 1, column 3: the text ends inside an array"},
        {"[", "line 1, column 2: the text ends where a value should be"},
        {R"({"a" 1})", "line 1, column 6: expected ':' after the member name"},
        {R"({"a":1,})", "line 1, column 8: expected a member name in double quotes"},
        {R"({"a":1 "b":2})", "line 1, column 8: expected ',' or '}'"},
        {"{'a':1}", "line 1, column 2: expected a member name in double quotes"},
        {R"({"a":1)", "line 1, column 7: the text ends inside an object"},
        {"[01]", "line 1, column 2: not a valid number"},
        {"[1.]", "line 1, column 2: not a valid number"},
        {"[1e]", "line 1, column 2: not a valid number"},
        {"[-]", "line 1, column 2: not a valid number"},
        {"[+1]", "line 1, column 2: expected a value"},
        {"[.5]", "line 1, column 2: expected a value"},
        {"[NaN]", "line 1, column 2: expected a value"},
        {"[tru]", "line 1, column 2: expected a value"},
        {"[nul", "line 1, column 2: expected a value"},
        {"// note\n[1]", "line 1, column 1: expected a value"},
        {"[1] x", "line 1, column 5: text after the end of the value"},
        {"[1][2]", "line 1, column 4: text after the end of the value"},
        {"\"abc", "line 1, column 5: the text ends inside a string"},
        {"\"a\\", "line 1, column 3: the text ends inside a string"},
        {R"("\x")", "line 1, column 2: unknown escape in a string"},
        {R"("\u12G4")", "line 1, column 6: expected four hexadecimal digits after \\u"},
        {R"("\ud800")", "line 1, column 2: a high surrogate \\u escape without a low one after it"},
        {R"("\ud800\u0041")",
         "line 1, column 2: a high surrogate \\u escape without a low one after it"},
        {R"("\ud800\n")",
         "line 1, column 2: a high surrogate \\u escape without a low one after it"},
        {R"("x\udc00")", "line 1, column 3: a low surrogate \\u escape without a high one before it"},
        {"\"a\tb\"",
         "line 1, column 3: a control character in a string (it must be written as an escape)"},
        {"\"a\nb\"",
         "line 1, column 3: a control character in a string (it must be written as an escape)"},
        {"\"\xC0\x80\"", "line 1, column 2: invalid UTF-8 in a string"},     // overlong
        {"\"\xE0\x80\xAF\"", "line 1, column 2: invalid UTF-8 in a string"}, // overlong
        {"\"\xED\xA0\x80\"", "line 1, column 2: invalid UTF-8 in a string"}, // a surrogate
        {"\"\xF4\x90\x80\x80\"", "line 1, column 2: invalid UTF-8 in a string"}, // past U+10FFFF
        {"\"\x80\"", "line 1, column 2: invalid UTF-8 in a string"},
        {"\"\xFF\"", "line 1, column 2: invalid UTF-8 in a string"},
        {"\"\xE3\x81\"", "line 1, column 2: invalid UTF-8 in a string"}, // cut short
        {"\"\xE3\x81", "line 1, column 2: invalid UTF-8 in a string"},
        {"[\xE3\x81\x82]", "line 1, column 2: expected a value"},
        // Lines counted across LF, CR LF and CR; columns in characters.
        {"[\n  1,\n  x]", "line 3, column 3: expected a value"},
        {"[\r\n1,\r\nx]", "line 3, column 1: expected a value"},
        {"[\r1,\rx]", "line 3, column 1: expected a value"},
        {"[\"ああ\", x]", "line 1, column 8: expected a value"},
        {"\xEF\xBB\xBF[x]", "line 1, column 2: expected a value"},
    };
    // Columns count characters, not bytes: in ["ああ", x] the x is column 8, although it is the
    // twelfth byte. A byte order mark takes no column.
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.json), "error: " + std::string(c.expected)) << c.json;
}

TEST(JsonReaderTest, NestingIsBounded) {
    const std::size_t limit = JsonReader::kMaxDepth;
    const std::string deepest = std::string(limit, '[') + std::string(limit, ']');
    EXPECT_EQ(Read(deepest), deepest);
    const std::string deeper = std::string(limit + 1, '[') + std::string(limit + 1, ']');
    // The bracket that goes one too deep is the 65th character, and the reader stops there without
    // looking at the rest.
    EXPECT_EQ(Read(deeper), "error: line 1, column 65: arrays and objects nested more than 64 deep");
    std::string objects;
    // The bound is inclusive, so this opens 65 objects, one more than allowed. They need no
    // closing braces, because the error comes at the last opening one.
    for (std::size_t i = 0; i <= limit; ++i)
        objects += "{\"a\":";
    EXPECT_NE(Read(objects + "1").find("nested more than 64 deep"), std::string::npos);
}

TEST(JsonReaderTest, SizeIsBounded) {
    // One byte over the limit, which makes this test allocate more than 256 MB. Blanks alone would
    // otherwise give the error for a missing value; the size message at column 1 shows that the
    // length is checked first.
    const std::string longest(JsonReader::kMaxBytes + 1, ' ');
    JsonReader reader(longest);
    EXPECT_FALSE(reader.Peek());
    EXPECT_EQ(reader.Error(), "line 1, column 1: the text is longer than 268435456 bytes");
}

TEST(JsonReaderTest, TheFirstErrorStopsEverything) {
    JsonReader reader("[1, x, 2]");
    ASSERT_TRUE(reader.BeginArray());
    ASSERT_TRUE(reader.NextElement());
    EXPECT_EQ(reader.Number(), "1");
    ASSERT_TRUE(reader.NextElement());
    // Number is asked without Peek, so the x gives "not a valid number" and not the "expected a
    // value" that Peek reports for it.
    EXPECT_FALSE(reader.Number());
    EXPECT_FALSE(reader.NextElement());
    EXPECT_FALSE(reader.Skip());
    EXPECT_FALSE(reader.Finish());
    // The later calls all failed, yet the message is still the one from the x: they neither
    // replace it nor move its place.
    EXPECT_EQ(reader.Error(), "line 1, column 5: not a valid number");
}

TEST(JsonReaderTest, AValueOfAnotherKindThanAskedForIsAnError) {
    // The lambdas reduce the reads to one bool, since some return an optional and others a plain
    // bool. Each text is valid JSON, so only the kind asked for is wrong.
    const std::pair<const char*, std::function<bool(JsonReader&)>> cases[] = {
        {"1", [](JsonReader& r) { return r.String().has_value(); }},
        {"\"1\"", [](JsonReader& r) { return r.Number().has_value(); }},
        {"[]", [](JsonReader& r) { return r.BeginObject(); }},
        {"{}", [](JsonReader& r) { return r.BeginArray(); }},
        {"null", [](JsonReader& r) { return r.Bool().has_value(); }},
        {"false", [](JsonReader& r) { return r.Null(); }},
    };
    for (const auto& [json, read] : cases) {
        // Each case needs its own reader, because a failed one stays failed. For the same reason a
        // caller cannot try one kind and then another; it has to Peek first.
        JsonReader reader(json);
        EXPECT_FALSE(read(reader)) << json;
        EXPECT_TRUE(reader.Failed()) << json;
    }
}

TEST(JsonReaderTest, ValuePlaceNamesTheValueLastBegun) {
    JsonReader reader("{\n  \"a\": [10,\n    20]}");
    ASSERT_TRUE(reader.BeginObject());
    EXPECT_EQ(reader.NextKey(), "a");
    ASSERT_TRUE(reader.BeginArray());
    // The array has begun but no element has, so the place is that of its bracket, column 8 of the
    // second line.
    EXPECT_EQ(reader.ValuePlace(), "line 2, column 8");
    ASSERT_TRUE(reader.NextElement());
    ASSERT_TRUE(reader.Number());
    ASSERT_TRUE(reader.NextElement());
    ASSERT_TRUE(reader.Number());
    // The place is where the 20 starts, not where the reader stands after it, so a caller can read
    // a value first and still name it in a message.
    EXPECT_EQ(reader.ValuePlace(), "line 3, column 5");
    // This false consumes the closing bracket and the next one the closing brace; after both,
    // Finish finds nothing left.
    EXPECT_FALSE(reader.NextElement());
    EXPECT_FALSE(reader.NextKey());
    EXPECT_TRUE(reader.Finish());
}

} // namespace

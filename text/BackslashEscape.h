#pragma once

#include <span>
#include <string>
#include <string_view>

namespace koyo {

// A character and the text that stands for it in an escaped form ('\n' and
// "\\n").
struct CharEscape {
    char c;
    std::string_view text;
};

// The text with each character that has an entry in escapes replaced by its
// text; with controlsAsUnicode, the other bytes below 0x20 become "\u00XX"
// (as JSON writes them). Every other byte passes as it is, so UTF-8 and
// CP932 texts stay whole.
std::string EscapeChars(std::string_view text, std::span<const CharEscape> escapes,
                        bool controlsAsUnicode = false);

} // namespace koyo

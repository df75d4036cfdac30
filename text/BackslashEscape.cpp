#include "text/BackslashEscape.h"

#include <algorithm>
#include <cstdio>

namespace koyo {

std::string EscapeChars(std::string_view text, std::span<const CharEscape> escapes,
                        bool controlsAsUnicode) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto it = std::find_if(escapes.begin(), escapes.end(),
                               [c](const CharEscape& e) { return e.c == c; });
        if (it != escapes.end()) {
            out += it->text;
        } else if (controlsAsUnicode && static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace koyo

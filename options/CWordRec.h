#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace koyo {

// One short sentence, inserted with Ctrl+Alt and the letter 'A' + key.
class CWordRec {
public:
    // Fills the record from a "key,text" line; false when the line does not
    // have that form.
    bool FromLine(std::string_view line);
    // The options-file line when forFile is set, else the list-box line
    // "Ctrl+Alt+K  text".
    void ToText(std::string& text, bool forFile) const;
    // "Ctrl+Alt+K" alone.
    std::string KeyText() const;

    std::int32_t key = 0; // 0..25
    std::string text;     // CP932
};

} // namespace koyo

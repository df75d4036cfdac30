#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace koyo {

// The contents of an INI file: "[section]" lines followed by "name=value"
// lines. As in Windows profile files, section and value names compare without
// regard to ASCII case, blanks around names and values are not part of them,
// a value in double quotes loses the quotes, and ';' starts a comment line.
// The bytes of values are kept as they are (no character set is assumed);
// a value holds no line end.
class IniFile {
public:
    static IniFile Parse(std::string_view text);

    // The value, or nothing when the section or the name is absent.
    std::optional<std::string> Get(std::string_view section, std::string_view name) const;
    // Sets or adds the value; new sections and names go to the end.
    void Set(std::string_view section, std::string_view name, std::string_view value);

    // The file text, lines ended by "\n"; values that begin or end with a
    // blank or a double quote are written in double quotes so they read back whole.
    std::string ToText() const;

private:
    struct Value {
        std::string name;
        std::string text;
    };
    struct Section {
        std::string name;
        std::vector<Value> values;
    };

    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;

    std::vector<Section> m_sections;
};

} // namespace koyo

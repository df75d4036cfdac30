/*
 * Parses INI text into sections of name and text pairs, looks values up or sets them, and writes
 * the text again. Parse and Set both find their section through FindSection, so names that differ
 * only in ASCII case share one entry. Order is kept, but comment lines and lines that are not
 * understood are not stored and so do not come back from ToText.
 */
#include "options/IniFile.h"

#include <algorithm>

namespace koyo {
namespace {

// The carriage return counts as a blank, so trimming a line also removes the rest of a CR LF line
// end.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Unquote(std::string_view text) {
    // The size test keeps a lone double quote from being taken as both the opening and the closing
    // one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// Tells which texts Parse would alter if written bare. A text that has quotes of its own gets a
// second pair, and Unquote takes off just the outer one.
bool NeedsQuotes(std::string_view text) {
    if (text.empty())
        return false;
    return IsBlank(text.front()) || IsBlank(text.back()) || text.front() == '"' ||
           text.back() == '"';
}

} // namespace

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    // Points into m_sections, whose growth may move the sections; it stays usable because it is
    // set anew whenever a section is added.
    Section* current = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        // A trimmed line passing both tests has at least two characters, so the size below cannot
        // wrap; "[]" gives a section with an empty name.
        if (line.front() == '[' && line.back() == ']') {
            const std::string_view name = Trim(line.substr(1, line.size() - 2));
            current = ini.FindSection(name);
            if (!current)
                current = &ini.m_sections.emplace_back(Section{std::string(name), {}});
            continue;
        }
        // The first equals sign splits the line, so "a=b=c" gives the name a and the text b=c.
        const std::size_t equals = line.find('=');
        if (!current || equals == std::string_view::npos)
            continue;
        const std::string_view name = Trim(line.substr(0, equals));
        // The first of several equal names wins: after "a=1", a line "A=2" in the same section is
        // ignored.
        if (!ini.Get(current->name, name))
            current->values.push_back(
                {std::string(name), std::string(Unquote(Trim(line.substr(equals + 1))))});
    }
    return ini;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view name) const {
    const Section* found = FindSection(section);
    if (!found)
        return std::nullopt;
    for (const Value& value : found->values) {
        if (SameName(value.name, name))
            return value.text;
    }
    return std::nullopt;
}

void IniFile::Set(std::string_view section, std::string_view name, std::string_view text) {
    Section* found = FindSection(section);
    if (!found)
        found = &m_sections.emplace_back(Section{std::string(section), {}});
    for (Value& value : found->values) {
        if (SameName(value.name, name)) {
            value.text = text;
            return;
        }
    }
    found->values.push_back({std::string(name), std::string(text)});
}

std::string IniFile::ToText() const {
    std::string out;
    for (const Section& section : m_sections) {
        if (!out.empty())
            out += '\n';
        out += '[' + section.name + "]\n";
        for (const Value& value : section.values) {
            const bool quoted = NeedsQuotes(value.text);
            out += value.name + '=';
            out += quoted ? '"' + value.text + '"' : value.text;
            out += '\n';
        }
    }
    return out;
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
    auto it = std::find_if(m_sections.begin(), m_sections.end(),
                           [name](const Section& s) { return SameName(s.name, name); });
    return it == m_sections.end() ? nullptr : &*it;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    // Casting const away is harmless here, as the search changes nothing and the result is const
    // again.
    return const_cast<IniFile*>(this)->FindSection(name);
}

} // namespace koyo

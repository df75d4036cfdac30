/*
 * Keeps settings in an INI file that is parsed once on construction and held in memory. Reads are
 * answered from that copy; a write changes the copy and then rewrites the whole file. Strings are
 * escaped on the way in and unescaped on the way out, while integers are stored as plain decimal
 * text.
 */
#include "options/FileSettingsStore.h"

#include "file/FileError.h"
#include "options/FileContents.h"
#include "options/RecordText.h"
#include "text/BackslashEscape.h"

namespace koyo {
namespace {

std::string Escape(std::string_view text) {
    static constexpr CharEscape kEscapes[] = {{'\\', "\\\\"}, {'\n', "\\n"}, {'\r', "\\r"}};
    return EscapeChars(text, kEscapes);
}

// Works left to right, one pair at a time, so a stored C:\\new gives C:\new: the doubled backslash
// is used up before the n is seen.
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has no partner and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        // Any other character after a backslash stands for itself, which also covers the doubled
        // backslash.
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

} // namespace

FileSettingsStore::FileSettingsStore(std::string path) : m_path(std::move(path)) {
    std::string text;
    if (ReadFileContents(m_path, text))
        m_ini = IniFile::Parse(text);
}

int FileSettingsStore::GetProfileInt(std::string_view section, std::string_view value,
                                     int defaultValue) const {
    const auto text = m_ini.Get(section, value);
    std::int32_t number = 0;
    // The number must fill the whole value: "12" gives 12, but "12x" gives the default.
    if (!text || ParseLeadingInt(*text, number) != text->size())
        return defaultValue;
    return number;
}

bool FileSettingsStore::WriteProfileInt(std::string_view section, std::string_view value,
                                        int number) {
    return Write(section, value, std::to_string(number));
}

std::string FileSettingsStore::GetProfileString(std::string_view section, std::string_view value,
                                                std::string_view defaultValue) const {
    const auto text = m_ini.Get(section, value);
    return text ? Unescape(*text) : std::string(defaultValue);
}

bool FileSettingsStore::WriteProfileString(std::string_view section, std::string_view value,
                                           std::string_view text) {
    return Write(section, value, Escape(text));
}

bool FileSettingsStore::Write(std::string_view section, std::string_view value,
                              std::string_view stored) {
    // The copy in memory changes first and keeps the new value even when the file cannot be
    // replaced.
    m_ini.Set(section, value, stored);
    try {
        return ReplaceFileContents(m_path, m_ini.ToText());
    } catch (const FileError&) {
        return false;
    }
}

} // namespace koyo

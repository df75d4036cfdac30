#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace koyo {

class SettingsStore;

// The diaries used last, the most recent first, as the File menu lists them.
// Paths are absolute and UTF-8; one file appears once.
class RecentFileList {
public:
    static constexpr std::size_t kMaxFiles = 4;

    // Puts the path at the top; the same file further down moves up, and the
    // oldest entry falls off a full list.
    void Add(const std::string& path);
    // Drops the entry naming that file, if any.
    void Remove(const std::string& path);

    std::size_t Size() const { return m_files.size(); }
    bool IsEmpty() const { return m_files.empty(); }
    const std::string& operator[](std::size_t index) const { return m_files[index]; }

    // Whether an entry contains the default document name followed by a dot
    // ("vu."): a new diary is then titled differently, so that its first save
    // does not propose the name of a diary already saved.
    bool ContainsDefaultName(std::string_view defaultName) const;

    // The text of the menu item of an entry: "&1 " and the path, long paths
    // shortened in the middle, '&' doubled so that it shows.
    std::string MenuText(std::size_t index) const;

    // Section "Recent File List", values "File1" to "File4".
    void Load(const SettingsStore& store);
    void Save(SettingsStore& store) const;

private:
    std::vector<std::string> m_files;
};

// A path shortened to about maxChars characters by replacing folders after
// the root with "...", keeping the file name whole.
std::string AbbreviatePath(const std::string& path, std::size_t maxChars);

} // namespace koyo

/*
 * Keeps the recent paths in a vector, newest at index 0, and copies them from and to the settings
 * store. SamePath decides what counts as one file, so two spellings of a path share an entry. Menu
 * texts are made on demand from the stored full paths, which are never shortened themselves.
 */
#include "framework/RecentFileList.h"

#include "framework/SettingsStore.h"
#include "file/PathCompare.h"

#include <algorithm>
#include <filesystem>

namespace koyo {
namespace {

constexpr std::string_view kSection = "Recent File List";
// Longer paths are shortened in the menu.
constexpr std::size_t kMenuPathChars = 40;

// Stored names count from 1, so index 0 is "File1".
std::string ValueName(std::size_t index) { return "File" + std::to_string(index + 1); }

// Characters, not bytes, of a UTF-8 text.
std::size_t CharCount(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out: the two bytes C3 A9 count
    // as one character.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

void RecentFileList::Add(const std::string& path) {
    // Removing first keeps a file already listed from pushing out another entry. The path must not
    // be a reference to an element of this list, since that element is erased before the insert.
    Remove(path);
    m_files.insert(m_files.begin(), path);
    if (m_files.size() > kMaxFiles)
        m_files.resize(kMaxFiles);
}

void RecentFileList::Remove(const std::string& path) {
    std::erase_if(m_files, [&](const std::string& file) { return SamePath(file, path); });
}

bool RecentFileList::ContainsDefaultName(std::string_view defaultName) const {
    const std::string marker = std::string(defaultName) + ".";
    return std::any_of(m_files.begin(), m_files.end(), [&](const std::string& file) {
        return file.find(marker) != std::string::npos;
    });
}

std::string RecentFileList::MenuText(std::size_t index) const {
    // The single '&' makes the digit the item's access key. The index must be below Size().
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (char c : AbbreviatePath(m_files[index], kMenuPathChars)) {
        text += c;
        // Doubling comes after shortening, so the added characters do not count towards the limit.
        if (c == '&')
            text += '&';
    }
    return text;
}

void RecentFileList::Load(const SettingsStore& store) {
    m_files.clear();
    for (std::size_t i = 0; i < kMaxFiles; ++i) {
        std::string path = store.GetProfileString(kSection, ValueName(i));
        // Empty values are skipped and the gap closes: with only File1 and File3 set, they get
        // indexes 0 and 1.
        if (!path.empty())
            m_files.push_back(std::move(path));
    }
}

void RecentFileList::Save(SettingsStore& store) const {
    // Every position is written, so an entry removed during the run does not
    // come back at the next start.
    for (std::size_t i = 0; i < kMaxFiles; ++i)
        store.WriteProfileString(kSection, ValueName(i), i < m_files.size() ? m_files[i] : "");
}

std::string AbbreviatePath(const std::string& path, std::size_t maxChars) {
    if (CharCount(path) <= maxChars)
        return path;
    const std::filesystem::path full(path);
    const std::string root = full.root_path().string();
    const std::string name = full.filename().string();
    const std::string separator(1, std::filesystem::path::preferred_separator);
    const std::string ellipsis = "..." + separator;
    // The folders between root and name, nearest to the file first, as long
    // as "<root>...<folders><name>" fits.
    std::string tail = name;
    std::filesystem::path folder = full.parent_path();
    // With a limit of 20, "/data/old/docs/notes/a.txt" takes in "notes" (1 + 4 + 11 = 16) but not
    // "docs" (21), which gives "/.../notes/a.txt".
    while (folder.has_relative_path() && folder != full.root_path()) {
        std::string candidate = folder.filename().string() + separator + tail;
        if (CharCount(root) + CharCount(ellipsis) + CharCount(candidate) > maxChars)
            break;
        tail = std::move(candidate);
        folder = folder.parent_path();
    }
    // The name is kept even when no folder fits, so a long name can exceed the limit.
    return root + ellipsis + tail;
}

} // namespace koyo

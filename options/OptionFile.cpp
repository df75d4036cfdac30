/*
 * Reads and writes the options file through one table, kSections, that ties each section title to
 * the list it fills. Reading checks access, loads the whole text, splits it into lines and hands
 * each record line to the section's add function. Writing builds the whole text in table order and
 * replaces the file in one go. Failures are shown to the user here, except a file that cannot be
 * replaced at all, which only gives false.
 */
#include "options/OptionFile.h"

#include "file/FileError.h"
#include "framework/Messages.h"
#include "store/DiaryStrings.h"
#include "options/FileAccess.h"
#include "options/FileContents.h"
#include "options/RecordText.h"
#include "text/Cp932.h"

#include <string_view>
#include <vector>

namespace koyo {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The record joins the list only after its line has parsed, so a bad line leaves the list as it
// was.
template <typename Rec>
bool AddRecord(std::vector<std::unique_ptr<Rec>>& list, std::string_view line) {
    auto rec = std::make_unique<Rec>();
    if (!rec->FromLine(line))
        return false;
    list.push_back(std::move(rec));
    return true;
}

// Writes title, count, records and a blank line. The count must equal the number of record lines,
// because the reader goes by it and not by the blank line.
template <typename Rec>
void AppendSection(std::string& out, std::string_view title,
                   const std::vector<std::unique_ptr<Rec>>& list) {
    if (list.empty())
        return;
    out.append(title).append(kLineEnd);
    out.append(std::to_string(list.size())).append(kLineEnd);
    std::string line;
    for (const auto& rec : list) {
        rec->ToText(line, true);
        out.append(line).append(kLineEnd);
    }
    out.append(kLineEnd);
}

// The section of one list, by the list's member.
template <auto List>
bool AddTo(OptionLists& lists, std::string_view line) {
    return AddRecord(lists.*List, line);
}

template <auto List>
void AppendFrom(std::string& out, std::string_view title, const OptionLists& lists) {
    AppendSection(out, title, lists.*List);
}

// The function pointers hide the record type, so lists of four different types fit in one table. A
// new list needs a row here to be both read and written.
struct Section {
    std::string_view title;
    bool (*add)(OptionLists&, std::string_view line);
    void (*append)(std::string& out, std::string_view title, const OptionLists&);
};

// In the order they are written.
constexpr Section kSections[] = {
    {"[Holiday]", AddTo<&OptionLists::m_holidays>, AppendFrom<&OptionLists::m_holidays>},
    {"[Birthday]", AddTo<&OptionLists::m_births>, AppendFrom<&OptionLists::m_births>},
    {"[Short Sentence]", AddTo<&OptionLists::m_words>, AppendFrom<&OptionLists::m_words>},
    {"[Time Stamp]", AddTo<&OptionLists::m_times>, AppendFrom<&OptionLists::m_times>},
};

const Section* FindSection(std::string_view line) {
    for (const Section& section : kSections) {
        // The whole line must match, including case and blanks; other lines, such as the file
        // title and the blank separators, are passed over.
        if (section.title == line)
            return &section;
    }
    return nullptr;
}

// The lines of the text without their line ends (LF, or CR LF).
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

} // namespace

// Records are added to what the lists already hold, so reading the same file twice doubles them; a
// caller that wants only the file's records empties the lists first.
bool ReadOptionFile(const std::string& path, OptionLists& lists, OptionFileAccess access) {
    const bool accessible =
        access == OptionFileAccess::Read ? CanReadFile(path) : CanReadWriteFile(path);
    if (!accessible) {
        ShowMessage(ids::OptionFileMissing, path);
        return false;
    }
    std::string text;
    if (!ReadFileContents(path, text)) {
        ShowMessage(ids::OptionFileCannotOpen, path);
        return false;
    }
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Section* section = FindSection(lines[i]);
        if (!section)
            continue;
        std::int32_t count = 0;
        // Moves on to the count line. When it has no leading number, the lines after it are again
        // searched for section titles, so the records of this section are skipped but later
        // sections are still read.
        if (++i >= lines.size() || ParseLeadingInt(lines[i], count) == 0) {
            ShowMessage(ids::OptionFileBroken, path);
            continue;
        }
        // A line that is not a record still counts toward the count.
        for (std::int32_t n = 0; n < count && i + 1 < lines.size(); ++n) {
            // Takes the next line as a record and leaves i on it, so the outer loop goes on after
            // the last record. A count of zero or less reads none, and one that is too large stops
            // at the end of the text.
            if (!section->add(lists, lines[++i]))
                ShowMessage(ids::OptionFileBroken, path);
        }
    }
    return true;
}

std::string OptionFileText(const OptionLists& lists) {
    // Converted on the first call and kept, since the lists hold CP932 and the source text is
    // UTF-8.
    static const std::string title = Utf8ToCp932("百葉記 Ver.3.0 オプション設定リスト");
    std::string out = title;
    out.append(kLineEnd).append(kLineEnd);
    for (const Section& section : kSections)
        section.append(out, section.title, lists);
    return out;
}

bool WriteOptionFile(const std::string& path, const OptionLists& lists) {
    try {
        return ReplaceFileContents(path, OptionFileText(lists));
    } catch (const FileError& error) {
        ShowMessage(ids::FileErrorMessage(error.Cause()), path);
        return false;
    }
}

} // namespace koyo
